#include "Runner.h"

#include "HostOptions.h"
#include "UpdateFrom.h"

#include "core/AppDelegate.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Plist.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace host {

namespace {

std::atomic<bool> g_stop{false};

extern "C" void onStopSignal(int)
{
    g_stop.store(true);
}

std::string screenshotName(size_t index, double seconds)
{
    char name[64];
    std::snprintf(name, sizeof name, "shot-%02zu-%06.0fms.png", index + 1, seconds * 1000.0);
    return name;
}

} // namespace

int runHost(int argc, char** argv)
{
    Options options;
    std::string error;
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!parseOptions(args, options, error)) {
        std::fprintf(stderr, "appshell-host: %s\n%s", error.c_str(), usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!options.resources.empty())
        files->setResourceRoot(options.resources);
    if (!options.writable.empty())
        files->setWritablePath(options.writable);
    if (!files->isDirectoryExist(files->getResourceRoot()))
        std::fprintf(stderr, "appshell-host: resources folder %s does not exist\n", files->getResourceRoot().c_str());
    std::string shotDir = options.screenshotDir.empty() ? files->getWritablePath() + "screenshots" : options.screenshotDir;
    while (shotDir.size() > 1 && shotDir.back() == '/')
        shotDir.pop_back();
    if (!options.screenshotTimes.empty())
        files->createDirectory(shotDir);
    std::printf("appshell-host: screenshots go to %s/ (take them with --screenshot SECONDS)\n", shotDir.c_str());
    std::printf("appshell-host: resources %s, writable %s, frame %dx%d\n", files->getResourceRoot().c_str(),
                files->getWritablePath().c_str(), options.frameWidth, options.frameHeight);
    std::fflush(stdout);

    engine::installPangoTextMeasure();
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    // The device creates the screen before the application is told that launching finished.
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::create(engine::plist::getStringForKey("configure.xml", "title"));
    view->setFrameSize(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight));
    director->setOpenGLView(view);

    std::unique_ptr<AppDelegate> app(appshellNativeInit());
    if (!app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "appshell-host: the application did not start\n");
        return 1;
    }
    if (!options.updateFrom.empty())
        startUpdateFrom(options.updateFrom);

    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration<double>(director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 60);
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    long long frame = 0;
    size_t nextShot = 0;
    int failedShots = 0;
    while (!g_stop.load() && !director->isEnded()) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (options.frames >= 0 && frame >= options.frames)
            break;
        if (options.seconds >= 0 && elapsed >= options.seconds)
            break;
        // Screenshots due by now show the frame drawn last.
        while (nextShot < options.screenshotTimes.size() && elapsed >= options.screenshotTimes[nextShot]) {
            const std::string path = engine::captureScreenNow(shotDir + "/" + screenshotName(nextShot, options.screenshotTimes[nextShot]));
            if (path.empty()) {
                ++failedShots;
                std::printf("appshell-host: screenshot at %.3f s failed\n", options.screenshotTimes[nextShot]);
            } else {
                std::printf("appshell-host: screenshot %s\n", path.c_str());
            }
            std::fflush(stdout);
            ++nextShot;
        }
        const Clock::time_point now = Clock::now();
        director->mainLoop(static_cast<float>(std::chrono::duration<double>(now - last).count()));
        last = now;
        ++frame;
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(interval * static_cast<double>(frame)));
    }
    // Shots asked for after the end of the run are taken of the last frame.
    for (; nextShot < options.screenshotTimes.size(); ++nextShot) {
        const std::string path = engine::captureScreenNow(shotDir + "/" + screenshotName(nextShot, options.screenshotTimes[nextShot]));
        if (path.empty())
            ++failedShots;
        else
            std::printf("appshell-host: screenshot %s (after the run ended)\n", path.c_str());
    }
    const double ran = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("appshell-host: %lld frames in %.2f s\n", frame, ran);
    return failedShots == 0 ? 0 : 1;
}

} // namespace host
