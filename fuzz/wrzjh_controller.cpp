// Feeds arbitrary game-server messages to the Zha Jin Hua controller while the own player sits
// at a table of five with a table scene open, its seat widgets bound to the five players, so
// that every amount reaches the widgets' arithmetic. An input is a list of messages, each a main command
// choice, a sub command and a payload; every one must be handled without a crash, a read past its
// body or an overflow, and whatever it changes must leave the state consistent.

#include "core/DataManager.h"
#include "core/NetworkManager.h"
#include "core/RoomRecords.h"
#include "core/SceneBase.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "wrzjh/GameData.h"
#include "wrzjh/GameMessageController.h"
#include "wrzjh/GameRecords.h"
#include "wrzjh/ui/GameScene.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

namespace {

wrzjh::GameScene* g_scene = nullptr;
constexpr std::uint32_t kOwnID = 1001;
constexpr std::uint16_t kTable = 7;
constexpr int kMains[] = {0, 1, 2, 3, 4, 5, 6, 100, 200, 200, 200, 3, 100};
// Sub commands worth hitting often, by main command.
constexpr std::uint16_t kGameSubs[] = {100, 101, 102, 103, 104, 105, 106, 107, 109, 110, 111, 112, 113, 160, 161, 162};
constexpr std::uint16_t kUserSubs[] = {100, 101, 102, 103, 360, 361, 362, 363, 364, 365, 366, 367};
constexpr std::uint16_t kFrameSubs[] = {1, 10, 11, 12, 100, 101, 200};
constexpr std::uint16_t kLoginSubs[] = {100, 101, 102, 200};

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

template <std::size_t N>
std::uint16_t pick(const std::uint16_t (&subs)[N], std::uint16_t raw)
{
    return subs[raw % N];
}

void setUp()
{
    engine::log::setQuiet(std::getenv("APPSHELL_FUZZ_LOG") == nullptr);
    // The settings store and received voice files go to a folder of this run, removed at exit.
    static char folder[] = "/tmp/fuzz_wrzjh_XXXXXX";
    if (mkdtemp(folder) != nullptr) {
        engine::FileUtils::getInstance()->setWritablePath(std::string(folder) + "/");
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        });
    }
    engine::GLView* view = engine::GLView::create("fuzz");
    view->setFrameSize(1280, 800);
    engine::Director::getInstance()->setOpenGLView(view);
    VisibleRect::lazyInit_1280();
    wrzjh::GameMessageController* controller = wrzjh::GameMessageController::instance();
    wrzjh::GameScene* scene = wrzjh::GameScene::create();
    scene->retain(); // held for the whole run: the table stays open
    g_scene = scene;
    controller->m_Scene = scene;
    scene->bindData(controller->m_pGameData);
    // Built as the controller builds it before the table is pushed: the widgets exist.
    engine::Scene* holder = SceneBase::createScene(scene);
    holder->retain();
}

// The own player and four others at table 7, before every input.
void seatTable()
{
    UserInfo* user = UserInfo::instance();
    user->m_dwUserID = kOwnID;
    user->m_wTableID = kTable;
    user->setSeatId(2);
    user->m_cbUserStatus = USER_STATUS_PLAYING;
    wrzjh::GameData* data = wrzjh::GameData::instance();
    data->resetPlayerInfo();
    data->init();
    data->m_cbSelfStatus = USER_STATUS_PLAYING;
    for (std::uint16_t chair = 0; chair < 5; ++chair) {
        auto record = std::make_shared<wrzjh::GamePlayerInfo>();
        record->m_userHead.dwUserID = chair == 2 ? kOwnID : 2000u + chair;
        record->m_userHead.wTableID = kTable;
        record->m_userHead.wChairID = chair;
        record->m_wFaceID = static_cast<std::uint16_t>(chair * 20);
        data->setPlayerInfo(record->m_userHead.dwUserID, record);
    }
    // An input that left the table (a stand-up, the final settlement's exit) took the scene from
    // the controller: every input starts at the open table again, its seats showing the players.
    wrzjh::GameMessageController* controller = wrzjh::GameMessageController::instance();
    controller->m_Scene = g_scene;
    g_scene->reset();
    for (std::uint16_t chair = 0; chair < 5; ++chair) {
        g_scene->showPlayer(data->getPlayerInfoBySeatId(chair));
    }
}

void checkState()
{
    const wrzjh::GameData* data = wrzjh::GameData::instance();
    require(data->m_wCurrentUser < 5 || data->m_wCurrentUser == 0xFFFF);
    for (const auto& [id, record] : data->getPlayers()) {
        require(record != nullptr && record->m_userHead.dwUserID == id);
        require(record->m_handCards.size() == 0 || record->m_handCards.size() == 3);
    }
    for (int winner : data->m_vecWinners) {
        require(winner >= 0 && winner < 5);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = (setUp(), true);
    (void)ready;
    seatTable();
    wrzjh::GameMessageController* controller = wrzjh::GameMessageController::instance();
    std::size_t at = 0;
    int messages = 0;
    while (at + 5 <= size && messages < 64) {
        const int main = kMains[data[at] % (sizeof kMains / sizeof kMains[0])];
        std::uint16_t sub = static_cast<std::uint16_t>(data[at + 1] | (data[at + 2] << 8));
        if ((data[at] & 0x80) == 0) {
            if (main == 200) sub = pick(kGameSubs, sub);
            if (main == 3) sub = pick(kUserSubs, sub);
            if (main == 100) sub = pick(kFrameSubs, sub);
            if (main == 1) sub = pick(kLoginSubs, sub);
        }
        std::size_t length = static_cast<std::size_t>(data[at + 3] | (data[at + 4] << 8));
        at += 5;
        length = std::min(length, size - at);
        // The body is copied so that a read past it is a read past a heap block of its own size.
        std::vector<std::uint8_t> body(data + at, data + at + length);
        at += length;
        const int result = controller->handleMessage(main, sub, body.empty() ? nullptr : body.data(),
                                                     static_cast<std::uint16_t>(body.size()));
        require(result == 0 || result == 1);
        checkState();
        ++messages;
    }
    // What the messages left behind: refused sends' state reports, received voice files, and
    // objects of this frame.
    NetworkManager* net = NetworkManager::getInstance();
    for (int i = 0; i < 2 * messages + 2; ++i) {
        net->update(0);
    }
    DataManager::getInstance()->clearVoiceRecords();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
