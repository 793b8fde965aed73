// Feeds arbitrary messages to the Pao De Kuai controller with a table open: each input is a run
// of records "selector (1 byte), sub (2 bytes), length (2 bytes), body". The selector's low
// nibble picks the main command among those the controller routes; its top bit makes a main-200
// record a replay step, fed for the chair in bits 4-5. Whatever arrives, nothing may read past a body, crash
// or hang; the state is put back after every input so that runs stay independent.

#include "core/UserInfo.h"
#include "zmz/LordData.h"
#include "zmz/LordMessageController.h"
#include "zmz/ui/LordScene.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class FuzzTable : public zmz::LordScene {
public:
    static FuzzTable* make() { return new FuzzTable(); }
};

struct Harness {
    zmz::LordMessageController* controller = nullptr;
    FuzzTable* table = nullptr;

    Harness()
    {
        engine::log::setQuiet(true);
        std::string pattern = (std::filesystem::temp_directory_path() / "appshell-fuzz-XXXXXX").string();
        if (const char* dir = mkdtemp(pattern.data())) {
            engine::FileUtils::getInstance()->setWritablePath(std::string(dir) + "/");
        }
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* root = engine::Scene::create();
        director->runWithScene(root);
        director->mainLoop(0);
        table = FuzzTable::make();
        root->addChild(table);
        controller = zmz::LordMessageController::instance();
    }

    void reset()
    {
        controller->onTableSceneQuit();
        controller->m_Scene = table;
        zmz::LordData* data = zmz::LordData::instance();
        data->init();
        data->resetPlayerInfo();
        data->setReplaying(false);
        UserInfo* own = UserInfo::instance();
        own->m_dwUserID = 1001;
        own->m_wTableID = 5;
        own->m_wChairID = 1;
    }
};

constexpr std::uint16_t kMains[] = {0, 1, 2, 3, 4, 5, 6, 100, 200, 201};

std::uint16_t read16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    harness.reset();
    std::size_t at = 0;
    while (at + 5 <= size) {
        const std::uint8_t selector = data[at];
        const std::uint16_t mainId = kMains[(selector & 0x0F) % std::size(kMains)];
        const bool replayStep = (selector & 0x80) != 0;
        const std::uint16_t subId = read16(data + at + 1);
        std::size_t length = read16(data + at + 3);
        at += 5;
        if (length > size - at) {
            length = size - at;
        }
        // an exact-sized copy, so that reading past the body is caught
        std::uint8_t* body = static_cast<std::uint8_t*>(std::malloc(length == 0 ? 1 : length));
        std::copy(data + at, data + at + length, body);
        if (replayStep && mainId == 200) {
            zmz::LordData::instance()->setReplaying(true);
            harness.controller->m_wReplayChair = (selector >> 4) & 3;
        }
        harness.controller->handleMessage(mainId, subId, length == 0 ? nullptr : body,
                                          static_cast<std::uint16_t>(length));
        zmz::LordData::instance()->setReplaying(false);
        std::free(body);
        at += length;
    }
    // scene changes and timers the messages started
    engine::Director::getInstance()->mainLoop(2.5f);
    engine::Director::getInstance()->popToRootScene();
    engine::Director::getInstance()->mainLoop(0);
    return 0;
}
