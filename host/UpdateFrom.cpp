/*
 * Starts a hot update from a package address and prints its progress. One manager is held in
 * g_manager from the start until the error or success callback, both of which hand it to letGo.
 */
#include "UpdateFrom.h"

#include "core/GameClientManager.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <cstdio>

namespace host {

namespace {

// Owns one reference while an update is under way; null means that a new one may start.
GameClientManager* g_manager = nullptr;

// After the last report: let go of the manager once the frame that delivered it is over (its
// worker, if any, holds it until it has finished).
void letGo()
{
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
        // A second queued call finds null here and doesn't release twice.
        if (g_manager != nullptr) {
            g_manager->release();
            g_manager = nullptr;
        }
    });
}

} // namespace

void startUpdateFrom(const std::string& packageUrl)
{
    // Keeps everything up to the last slash: "pkg/client.zip" gives "pkg/version.txt", and a name
    // without a slash gives plain "version.txt".
    const std::size_t slash = packageUrl.rfind('/');
    const std::string versionUrl = (slash == std::string::npos ? std::string() : packageUrl.substr(0, slash + 1)) +
                                   "version.txt";
    const std::string storage = engine::FileUtils::getInstance()->getWritablePath() + "update/";
    GameClientManager* manager = GameClientManager::create(
        packageUrl, versionUrl, storage,
        [](int code) {
            std::printf("appshell-host: update ended with error %d\n", code);
            std::fflush(stdout);
            letGo();
        },
        [](int percent) {
            std::printf("appshell-host: update %d%%\n", percent);
            std::fflush(stdout);
        },
        [storage] {
            std::printf("appshell-host: update installed in %s\n", storage.c_str());
            std::fflush(stdout);
            letGo();
        });
    if (manager == nullptr || g_manager != nullptr) {
        return;
    }
    // Pairs with the release in letGo. The reference and g_manager are in place before update
    // runs, so an early final report finds them.
    manager->retain();
    g_manager = manager;
    manager->createStoragePath();
    std::printf("appshell-host: checking for an update\n");
    std::fflush(stdout);
    manager->update();
}

} // namespace host
