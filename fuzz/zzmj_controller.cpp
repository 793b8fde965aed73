// Feeds arbitrary game-server messages to the Hua Shui mahjong controller, with and without a
// table open, live and replaying. The input is a list of messages, each a main-command selector
// byte, a sub-command (u16), a length (u16) and that many payload bytes (fewer at the end of the
// input). Every message must be handled without a crash, a read past its payload or a hang; the
// table state must stay inside its bounds afterwards.

#include "core/NetworkManager.h"
#include "core/UserInfo.h"
#include "zzmj/PokerData.h"
#include "zzmj/PokerMessageController.h"
#include "zzmj/GameRecords.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr std::uint16_t kMains[] = {0, 1, 2, 3, 4, 5, 6, 100, 200, 200, 200, 200};

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// No scene runs: prompts and tips have nowhere to go, so the run stays with the controller and
// the table state rather than the overlays' layout files.
// What the controller writes (settings, voice clips) goes to a folder of its own in memory, so
// the run neither litters the working folder nor waits on the disk.
void useScratchFolder()
{
    static std::string folder;
    char pattern[] = "/dev/shm/zzmj-fuzz-XXXXXX";
    char fallback[] = "/tmp/zzmj-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) {
        made = ::mkdtemp(fallback);
    }
    require(made != nullptr);
    folder = made;
    engine::FileUtils::getInstance()->setWritablePath(folder + "/");
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    });
}

void setUp()
{
    engine::log::setQuiet(true);
    useScratchFolder();
    engine::GLView* view = engine::GLView::create("fuzz");
    view->setFrameSize(1280, 800);
    engine::Director::getInstance()->setOpenGLView(view);
}

// The table the input asks for: none, a live one, or a replay.
void prepare(std::uint8_t mode)
{
    zzmj::PokerMessageController* controller = zzmj::PokerMessageController::instance();
    // Leaving pops what the last input pushed, so the scene stack stays short.
    controller->clearMainScene(false);
    UserInfo* user = UserInfo::instance();
    user->m_dwUserID = 9001;
    user->m_wTableID = 1;
    user->setSeatId(static_cast<std::uint16_t>(mode >> 4 & 3));
    if ((mode & 3) == 1) {
        // A seated own status builds the live table.
        const CMD_GR_UserStatus status{9001, 1, static_cast<std::uint16_t>(mode >> 4 & 3), USER_STATUS_SEATED};
        RoomUserHeadRecord head{};
        head.dwUserID = 9001;
        head.wTableID = 1;
        head.wChairID = status.wChairID;
        head.cbUserStatus = USER_STATUS_SEATED;
        std::vector<std::uint8_t> enter(sizeof(head) + 4, 0);
        std::memcpy(enter.data(), &head, sizeof(head));
        controller->handleMessage(ROOM_MAIN_USER, ROOM_USER_ENTER.subId, enter.data(),
                                  static_cast<std::uint16_t>(enter.size()));
        controller->handleMessage(ROOM_MAIN_USER, ROOM_USER_STATUS.subId, &status, sizeof(status));
    } else if ((mode & 3) == 2) {
        static engine::Node* parent = [] {
            engine::Node* node = engine::Node::create();
            node->retain();
            return node;
        }();
        std::vector<CMD_C_ReplayTableInfo> seats(4);
        std::vector<CMD_C_ReplayTableInfo*> players;
        for (std::uint16_t chair = 0; chair < 4; ++chair) {
            seats[chair] = CMD_C_ReplayTableInfo{};
            seats[chair].dwUserID = 9001u + chair;
            seats[chair].wChairID = chair;
            seats[chair].wTableID = 1;
            players.push_back(&seats[chair]);
        }
        controller->InitReplayDataByScene(parent, zzmj::PokerMessageController::kKindID, 1, 9001, 8, 0, 4, players);
    }
}

// Sends on the unconnected game slot report a loss each; with no frame running they would pile
// up in the inbound queue.
void drainNetwork()
{
    NetworkManager* net = NetworkManager::getInstance();
    net->setPause(false);
    for (int i = 0; i < 10000 && (net->queuedCount() > 0); ++i) {
        net->update(0);
    }
}

void checkBounds()
{
    zzmj::PokerData* data = zzmj::PokerData::instance();
    for (const auto& [userID, record] : data->getPlayers()) {
        require(record != nullptr);
        require(record->m_cbWeaveCount <= zzmj::kMaxWeaves);
        require(record->m_handCards.size() <= 64);
    }
}

} // namespace

// The controller keeps its table between inputs by design, so an input's allocations need not be
// freed by its end: the per-input leak hunt would only rescan the heap (the scan at exit stays).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static std::vector<char*> args;
    static char noLeakHunt[] = "-detect_leaks=0";
    args.assign(*argv, *argv + *argc);
    // The flag goes before the corpus folders, among libFuzzer's own flags.
    args.insert(args.begin() + 1, noLeakHunt);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size() - 1);
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    static const bool ready = (setUp(), true);
    (void)ready;
    if (size == 0) {
        return 0;
    }
    prepare(bytes[0]);
    zzmj::PokerMessageController* controller = zzmj::PokerMessageController::instance();
    std::size_t at = 1;
    while (at + 5 <= size) {
        const std::uint16_t mainId = kMains[bytes[at] % (sizeof(kMains) / sizeof(kMains[0]))];
        const std::uint16_t subId = static_cast<std::uint16_t>(bytes[at + 1] | bytes[at + 2] << 8);
        std::size_t length = static_cast<std::size_t>(bytes[at + 3] | bytes[at + 4] << 8);
        at += 5;
        length = std::min(length, size - at);
        // An exact copy, so that the sanitizer sees any read past what the handler was given.
        std::vector<std::uint8_t> payload(bytes + at, bytes + at + length);
        at += length;
        controller->m_wReplayChair = static_cast<std::uint16_t>(subId >> 8 & 7);
        controller->handleMessage(mainId, subId, payload.empty() ? nullptr : payload.data(),
                                  static_cast<std::uint16_t>(payload.size()));
        checkBounds();
    }
    // No frame runs here: what the input autoreleased goes now, as at the end of a frame.
    drainNetwork();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
