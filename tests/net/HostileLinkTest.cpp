// Servers that misbehave, at the real transport: a link that goes quiet or stops in the middle of
// a frame is lost, bursts of frames are spread over frames of the loop instead of freezing one,
// and a voice transfer that never ends or a flood of clips cannot fill the disk or the queue.

#include "NetFixture.h"

#include "core/DataManager.h"
#include "core/RoomRecords.h"
#include "core/VoicePieces.h"
#include "support/HostileServer.h"

#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

using nettest::NetFixture;
using nettest::runFrames;
using nettest::runFramesUntil;
using testsupport::HostileServer;
using testsupport::Peer;

namespace {

using std::chrono::milliseconds;

// What the slowest frame of a run did, so that a failure says why it was slow.
struct FrameWatch {
    // In seconds. The work record next to it belongs to this same slowest frame, not to the last
    // one.
    double longest = 0;
    NetworkManager::FrameWork work;
    int frames = 0;

    void frame(NetworkManager* net)
    {
        const auto began = std::chrono::steady_clock::now();
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        ++frames;
        if (took > longest) {
            longest = took;
            // Read straight after the loop ran, since the next frame replaces the record.
            work = net->lastFrameWork();
        }
    }
    // The condition is checked before each frame, so one that already holds runs none, and once
    // more after the deadline. The sleep lies outside the timed part and does not count towards
    // the longest frame.
    bool runUntil(NetworkManager* net, const std::function<bool()>& done, double timeoutSeconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            frame(net);
            std::this_thread::sleep_for(milliseconds(1));
        }
        return done();
    }
    std::string describe() const
    {
        std::ostringstream out;
        out << "longest frame " << longest * 1000 << " ms of " << frames << ": it dispatched " << work.dispatched
            << " messages in " << work.seconds * 1000 << " ms and left " << work.leftQueued << " queued";
        return out.str();
    }
};

// Does not wait for the writer, unlike voiceFilesOnDisk(), so it can be sampled in each loop frame
// without holding the loop up.
std::size_t voiceBytesOnDisk()
{
    std::size_t total = 0;
    std::error_code error;
    const std::filesystem::path folder(engine::FileUtils::getInstance()->getWritablePath());
    // The error code forms are used so that a folder that cannot be read ends the loop and does
    // not throw.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().rfind("soundchatfile", 0) == 0) {
            total += static_cast<std::size_t>(it->file_size(error));
        }
    }
    return total;
}

// What is on disk once the writer has landed every piece handed to it.
int voiceFilesOnDisk()
{
    engine::FileUtils::getInstance()->waitForWrites();
    int count = 0;
    std::error_code error;
    const std::filesystem::path folder(engine::FileUtils::getInstance()->getWritablePath());
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        count += it->path().filename().string().rfind("soundchatfile", 0) == 0 ? 1 : 0;
    }
    return count;
}

} // namespace

class HostileLinkTest : public NetFixture {
protected:
    void TearDown() override
    {
        NetFixture::TearDown();
        // These limits outlive a test, and the liveness cases cut them to a few hundred
        // milliseconds. Left like that, they could end a healthy link in a later test. The manager
        // is still used after the base teardown, so it has to outlive that.
        Socket::setIncompleteFrameLimit(milliseconds(10000));
        net->setSilenceLimit(1, std::chrono::seconds(NetworkManager::kGameSilenceSeconds));
    }

    // The game connection's messages go to the voice receiver as a game controller hands them.
    void receiveVoiceAs(std::uint16_t chair)
    {
        // The chair is captured by value because this function has returned long before the
        // handler runs.
        onDispatch = [chair](MsgBase* msg) {
            if (msg->getType() != MsgBase::TYPE_DATA) {
                return;
            }
            // The cast comes after the type check, since state messages pass through the same
            // handler and are of another class.
            auto* data = static_cast<NetworkMsg*>(msg);
            if (data->getMainId() == ROOM_CHAT_OF_SOUND.mainId && data->getSubId() == ROOM_CHAT_OF_SOUND.subId) {
                VoicePieces::storePiece("HostileLinkTest", chair, data->getBuffer(), data->getLen());
            }
        };
    }
};

struct LivenessCase {
    const char* name;
    // In the cases that expect a loss one limit is short and the other long, such as 300 and
    // 10000. Only the limit under test can then end the link in time.
    long long silenceMs;
    long long incompleteMs;
    // What the server does once the link is up.
    void (*behave)(HostileServer& server, Peer& peer);
    bool lost;
};

// The lambdas capture nothing, which lets them be stored as plain function pointers. Whatever they
// need comes in through the server and the peer.
const LivenessCase kLiveness[] = {
    {"accepted and never answered", 300, 10000, [](HostileServer&, Peer&) {}, true},
    // Keep-alives alone, for well over the silence limit.
    {"keep-alives and nothing else", 500, 10000,
     [](HostileServer&, Peer& peer) {
         // 30 rounds of 50 ms make 1.5 seconds, three times the silence limit, while each gap is a
         // tenth of it. No loop frame runs meanwhile; a wrong loss would show in the frames run
         // afterwards.
         for (int i = 0; i < 30; ++i) {
             peer.sendKeepAlive();
             std::this_thread::sleep_for(milliseconds(50));
         }
     },
     false},
    {"half a frame, then silence", 30000, 300,
     [](HostileServer& server, Peer&) { server.sendHalfFrame(200, 100, 100); }, true},
    {"a header without its body", 30000, 300, [](HostileServer&, Peer& peer) { peer.sendHeaderDeclaring(108); },
     true},
};

TEST_F(HostileLinkTest, ALinkThatGoesQuietOrStopsInAFrameIsLost)
{
    for (const LivenessCase& c : kLiveness) {
        SCOPED_TRACE(c.name);
        // The log is shared by all cases. A LOST left from the case before would satisfy the wait
        // at once.
        log.clear();
        Peer peer;
        HostileServer server(peer);
        // Both limits are set before the link is opened, so they are in place when the connection
        // starts.
        net->setSilenceLimit(1, milliseconds(c.silenceMs));
        Socket::setIncompleteFrameLimit(milliseconds(c.incompleteMs));
        connectUp(1, peer);
        const auto began = std::chrono::steady_clock::now();
        c.behave(server, peer);
        if (c.lost) {
            ASSERT_TRUE(waitState(1, NET_STATE_LOST, 30.0)) << "the dead link went unnoticed";
            const double after = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            // Slightly under the 300 ms limit, because the clock here starts only after
            // connectUp() returned and part of the limit may have passed by then.
            EXPECT_GE(after, 0.25) << "lost before its limit";
            EXPECT_TRUE(peer.waitForClosed(0));
        } else {
            runFrames(3);
            EXPECT_FALSE(hasState(1, NET_STATE_LOST)) << "a link that keeps talking was dropped";
            EXPECT_TRUE(net->m_bConnect[1].load());
        }
        net->disconnect(1);
        // Waits until the worker is gone, so that no thread of this case runs on into the next one
        // with its new peer and limits.
        ASSERT_TRUE(runFramesUntil([] { return Socket::liveWorkers() == 0; }));
    }
}

struct BurstCase {
    const char* name;
    std::uint16_t mainId;
    std::uint16_t subId;
    std::vector<std::uint8_t> payload;
    // Whether the frames reach the main thread (keep-alives end in the connection's thread).
    bool dispatched;
    // Whether they pile up while the dispatch is held (the application in the background) and
    // arrive all at once when it resumes.
    bool held;
};

TEST_F(HostileLinkTest, TenThousandSmallFramesNeverHoldAFrameOfTheLoopOver50Ms)
{
    const BurstCase cases[] = {
        {"expressions as they arrive", ROOM_USER_EXPRESSION.mainId, ROOM_USER_EXPRESSION.subId,
         std::vector<std::uint8_t>(sizeof(RoomExpressionRecord), 1), true, false},
        {"expressions held in the background", ROOM_USER_EXPRESSION.mainId, ROOM_USER_EXPRESSION.subId,
         std::vector<std::uint8_t>(sizeof(RoomExpressionRecord), 1), true, true},
        {"keep-alives", MDM_KN_COMMAND, KERNEL_KEEP_ALIVE, {}, false, false},
    };
    constexpr int kFrames = 10000;
    // The ids of one extra frame sent after the burst. Its arrival shows that everything before it
    // was processed, which is the only visible sign in the keep-alive case.
    constexpr std::uint16_t kMarker = 999;
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Peer peer;
        HostileServer server(peer);
        connectUp(1, peer);
        // Set after the connection is up, since the states that report it are dispatched too.
        net->setPause(c.held);
        ASSERT_TRUE(server.flood(kFrames, c.mainId, c.subId, c.payload));
        ASSERT_TRUE(peer.send(kMarker, kMarker));
        if (c.held) {
            // The burst and the marker make 10001 queued messages, all present before the dispatch
            // resumes. This is the worst case for a single loop frame.
            ASSERT_TRUE(runFramesUntil([&] { return net->queuedCount() == kFrames + 1u; }, 30.0));
            net->setPause(false);
        }
        FrameWatch watch;
        // 10001 messages when the burst is dispatched, and the marker alone when it ends in the
        // connection's thread.
        const std::size_t expected = c.dispatched ? kFrames + 1u : 1u;
        ASSERT_TRUE(watch.runUntil(net, [&] { return data(1).size() >= expected; }, 60.0)) << watch.describe();
        // The wait above stops at or above the number; this also catches messages that should not
        // have come through.
        EXPECT_EQ(data(1).size(), expected);
        EXPECT_EQ(data(1).back().mainId, kMarker) << "the burst kept its order";
        EXPECT_LT(watch.longest, 0.050) << watch.describe();
        // Checks the slowest frame, whose work was kept, against the limit on messages per frame.
        EXPECT_LE(watch.work.dispatched, NetworkManager::kMaxDispatchPerFrame) << watch.describe();
        net->disconnect(1);
        ASSERT_TRUE(runFramesUntil([] { return Socket::liveWorkers() == 0; }));
    }
}

TEST_F(HostileLinkTest, AVoiceTransferThatNeverEndsIsGivenUpAtOneMebibyte)
{
    Peer peer;
    HostileServer server(peer);
    connectUp(1, peer);
    receiveVoiceAs(1);
    server.streamVoiceForever(77);
    std::size_t largest = 0;
    // Goes on well past the limit: for one mebibyte this is 1048576 / 10240 = 102, plus 60, so 162
    // messages. The extra ones show that a transfer once given up does not start filling the disk
    // again.
    const std::size_t pieces = DataManager::kVoiceTransferMaxBytes / 10240 + 60;
    ASSERT_TRUE(runFramesUntil(
        [&] {
            // Sampled in each round, so a file that grew too large and was deleted later would
            // still be noticed.
            largest = std::max(largest, voiceBytesOnDisk());
            return data(1).size() >= pieces;
        },
        60.0));
    server.stopStreaming();
    EXPECT_LE(largest, DataManager::kVoiceTransferMaxBytes);
    EXPECT_LE(voiceBytesOnDisk(), DataManager::kVoiceTransferMaxBytes);
    // Index 1 is the chair passed to receiveVoiceAs(). An empty name means that no transfer is
    // open for it.
    EXPECT_TRUE(DataManager::getInstance()->m_strRecvVoiceFile[1].empty()) << "the endless transfer is still open";
    EXPECT_EQ(voiceFilesOnDisk(), 0) << "the given-up transfer left its file";
    EXPECT_TRUE(DataManager::getInstance()->m_vecRecordList.empty());
}

TEST_F(HostileLinkTest, AFloodOfClipsKeepsEightPerChairAndDeletesTheDroppedOnes)
{
    Peer peer;
    HostileServer server(peer);
    connectUp(1, peer);
    std::uint16_t chair = 1;
    // The chair is captured by reference here, so the same handler can file the second flood under
    // another chair.
    onDispatch = [&chair](MsgBase* msg) {
        auto* data = static_cast<NetworkMsg*>(msg);
        if (msg->getType() == MsgBase::TYPE_DATA && data->getMainId() == ROOM_CHAT_OF_SOUND.mainId) {
            VoicePieces::storePiece("HostileLinkTest", chair, data->getBuffer(), data->getLen());
        }
    };
    // The part code marks a piece that is a whole clip by itself, so each frame of the flood adds
    // one clip.
    const std::vector<std::uint8_t> clip = HostileServer::voicePiece(77, ROOM_SOUND_PART_ONLY, 500);
    ASSERT_TRUE(server.flood(20, ROOM_CHAT_OF_SOUND.mainId, ROOM_CHAT_OF_SOUND.subId, clip));
    // All twenty must be handled before the chair changes below, or late clips of the first flood
    // would be filed under chair 2.
    ASSERT_TRUE(waitData(1, 20));
    // A copy, because the live list grows with the second flood.
    const std::vector<RecordInfo> firstChair = DataManager::getInstance()->m_vecRecordList;
    chair = 2;
    ASSERT_TRUE(server.flood(3, ROOM_CHAT_OF_SOUND.mainId, ROOM_CHAT_OF_SOUND.subId, clip));
    ASSERT_TRUE(waitData(1, 23));

    const std::vector<RecordInfo>& queue = DataManager::getInstance()->m_vecRecordList;
    ASSERT_EQ(firstChair.size(), DataManager::kVoiceClipsPerChair);
    // Of 20 clips 8 stay and 12 are dropped. The limit counts per chair, so the three clips of
    // chair 2 push none of these out.
    EXPECT_EQ(std::count_if(queue.begin(), queue.end(), [](const RecordInfo& r) { return r.wChairID == 1; }), 8);
    EXPECT_EQ(std::count_if(queue.begin(), queue.end(), [](const RecordInfo& r) { return r.wChairID == 2; }), 3);
    // 8 + 3 = 11: each clip still queued has its file, and the 12 dropped ones have left none.
    EXPECT_EQ(voiceFilesOnDisk(), 11) << "a dropped clip's file stayed";
    for (const RecordInfo& kept : queue) { // the writer has landed them: voiceFilesOnDisk waited
        EXPECT_TRUE(std::filesystem::exists(kept.strPath)) << kept.strPath;
    }
}
