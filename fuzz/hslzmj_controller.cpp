// Feeds arbitrary game-server messages to the red-dragon-wild mahjong controller while the own
// player sits at a table of four with a table scene open. An input is a list of messages, each a
// main command choice, a sub command and a payload; every one must be handled without a crash, a
// read past its body or an overflow, and whatever it changes must leave the state consistent.

#include "core/DataManager.h"
#include "core/NetworkManager.h"
#include "core/RoomRecords.h"
#include "core/UserInfo.h"
#include "hslzmj/PokerData.h"
#include "hslzmj/PokerMessageController.h"
#include "hslzmj/ui/SparrowScene.h"
#include "support/FuzzSupport.h"

#include "engine/base/AutoreleasePool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kOwnID = 2001;
constexpr std::uint16_t kTable = 5;
constexpr int kMains[] = {0, 1, 2, 3, 4, 5, 6, 100, 200, 200, 200, 3, 100};
// Sub commands worth hitting often, by main command.
constexpr std::uint16_t kGameSubs[] = {100, 101, 102, 103, 104, 105, 106, 107};
constexpr std::uint16_t kUserSubs[] = {100, 101, 102, 103, 104, 360, 361, 362, 363, 364, 365, 366, 367};
constexpr std::uint16_t kFrameSubs[] = {1, 10, 11, 12, 100, 101, 200};
constexpr std::uint16_t kLoginSubs[] = {100, 101, 102, 200};

hslzmj::SparrowScene* g_scene = nullptr;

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
    fuzzsupport::initProcess();
    g_scene = hslzmj::SparrowScene::createScene();
    g_scene->retain(); // held for the whole run: the table stays open
}

// The own player and three others at table 5, the table open, before every input.
void seatTable()
{
    hslzmj::PokerMessageController* controller = hslzmj::PokerMessageController::instance();
    controller->m_Scene = g_scene;
    controller->m_GameStart = hslzmj::CMD_S_GameStart{};
    UserInfo* user = UserInfo::instance();
    user->m_dwUserID = kOwnID;
    user->m_wTableID = kTable;
    user->setSeatId(2);
    user->m_cbUserStatus = USER_STATUS_PLAYING;
    hslzmj::PokerData* data = hslzmj::PokerData::instance();
    data->resetPlayerInfo();
    data->init();
    data->m_cbUserStatus = USER_STATUS_PLAYING;
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        auto record = std::make_shared<hslzmj::PokerPlayerInfo>();
        record->m_userHead.dwUserID = chair == 2 ? kOwnID : 2000u + chair;
        record->m_userHead.wTableID = kTable;
        record->m_userHead.wChairID = chair;
        data->setPlayerInfo(static_cast<std::int32_t>(record->m_userHead.dwUserID), record);
    }
}

void checkState()
{
    const hslzmj::PokerData* data = hslzmj::PokerData::instance();
    require(data->m_wCurUserSeatId < 4 || data->m_wCurUserSeatId == 0xFFFF);
    for (const auto& [id, record] : data->players()) {
        require(record != nullptr && static_cast<std::int32_t>(record->m_userHead.dwUserID) == id);
        require(record->m_vecHandCards.size() <= 14);
        require(record->m_cbWeaveCount <= 4);
        require(record->m_vecOutCards.size() <= 60);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = (setUp(), true);
    (void)ready;
    seatTable();
    hslzmj::PokerMessageController* controller = hslzmj::PokerMessageController::instance();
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
