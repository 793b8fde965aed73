// The kit's voice messages through a small table of its own over the real game connection: the
// pieces a recording goes out in, the record button's rests, refusals and endings, and the queue
// of received clips.

#include "table/VoiceChat.h"

#include "ConnectedTable.h"
#include "support/FrameDriver.h"
#include "support/RoomRequests.h"

#include "core/DataManager.h"
#include "core/PromptLayer.h"
#include "core/UserInfo.h"

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pieces = std::vector<std::pair<int, int>>; // part code, bytes

// The temporary stream is closed at the end of its statement, so the whole file is on disk when
// the path is returned. A name used again is overwritten, and 0 bytes leaves an empty file.
std::string writeFile(const std::string& name, std::size_t bytes)
{
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'v');
    return path;
}

class VoiceChatTest : public kittest::ConnectedTable {
protected:
    // The base class sets up the connected table first; the user's ID is then set to the same 4242
    // that the tests pass as the sender.
    void SetUp() override
    {
        ConnectedTable::SetUp();
        UserInfo::instance()->m_dwUserID = 4242;
    }
};

// A file size and the pieces expected for it. The codes follow the place in the clip: 0 opens it,
// 1 is a middle piece, 2 closes it, and 3 is a clip that fits in one piece.
struct PieceCase {
    std::size_t bytes;
    Pieces pieces;
};

void PrintTo(const PieceCase& c, std::ostream* os)
{
    *os << c.bytes << " bytes";
}

class SendRecording : public VoiceChatTest, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(SendRecording, GoesOutInPiecesWithTheirPartCodes)
{
    const std::string path = writeFile("clip.mp3", GetParam().bytes);
    bool sent = false;
    const auto frames = sentBy([&] { sent = table::sendRecording(path, 4242); });
    EXPECT_TRUE(sent);
    // Compares codes and sizes in sending order, so a piece that is lost, doubled or out of turn
    // fails as well.
    EXPECT_EQ(testsupport::voicePiecesOf(frames), GetParam().pieces);
    for (const testsupport::PeerFrame& f : testsupport::framesOf(frames, ROOM_CHAT_OF_SOUND)) {
        // The payload opens with the sender's low 16 bits, low byte first: 4242 is 0x1092, so the
        // bytes are 0x92 and 0x10.
        EXPECT_EQ(f.payload.at(0) | (f.payload.at(1) << 8), 4242 & 0xFFFF) << "every piece names the sender";
    }
}

// The sizes sit around the piece limit of 10240 bytes. A file of exactly that size does not count
// as a single piece: it goes out as an opening piece and an empty closing one. 35000 bytes make
// three full pieces, 30720 in all, and a last one of 4280.
INSTANTIATE_TEST_SUITE_P(Sizes, SendRecording,
                         ::testing::Values(PieceCase{1, {{3, 1}}}, PieceCase{10239, {{3, 10239}}},
                                           PieceCase{10240, {{0, 10240}, {2, 0}}},
                                           PieceCase{10241, {{0, 10240}, {2, 1}}},
                                           PieceCase{20480, {{0, 10240}, {1, 10240}, {2, 0}}},
                                           PieceCase{35000, {{0, 10240}, {1, 10240}, {1, 10240}, {2, 4280}}}),
                         [](const ::testing::TestParamInfo<PieceCase>& info) { return std::to_string(info.param.bytes) + "Bytes"; });

// Both failures are told by the return value, and no piece goes out, not even an empty closing
// one.
TEST_F(VoiceChatTest, NoFileOrAnEmptyOneSendsNothing)
{
    const std::string empty = writeFile("empty.mp3", 0);
    const auto frames = sentBy([&] {
        EXPECT_FALSE(table::sendRecording(empty, 4242));
        EXPECT_FALSE(table::sendRecording(empty + ".missing", 4242));
    });
    EXPECT_TRUE(testsupport::voicePiecesOf(frames).empty());
}

// A game's record button: what the kit asks of it, written down; the recorder's file is handed
// back by the test as the device would.
class RecordButton : public VoiceChatTest {
protected:
    void SetUp() override
    {
        VoiceChatTest::SetUp();
        table::VoiceRecorder::Hooks hooks;
        hooks.logTag = "FakeTable";
        hooks.owner = m_scene;
        // Reads the member on each call, so a test can turn a player into an onlooker in the
        // middle of a recording.
        hooks.watching = [this] { return m_watching; };
        hooks.showCountdown = [this](int seconds) { m_countdown.push_back(seconds); };
        hooks.hideCountdown = [this] { ++m_hidden; };
        hooks.endRecord = [this] { ++m_fileAsked; };
        hooks.pausesSounds = false;
        m_recorder = std::make_unique<table::VoiceRecorder>(std::move(hooks));
    }
    // The recorder is stopped before the base class takes the table down, because its hooks point
    // into this fixture and its owner is the table's scene.
    void TearDown() override
    {
        m_recorder->stop();
        VoiceChatTest::TearDown();
    }
    void press() { m_recorder->onTouch(engine::ui::TouchEventType::BEGAN); }
    void release() { m_recorder->onTouch(engine::ui::TouchEventType::ENDED); }
    // Plays the device's part: it writes the file, hands it to the recorder and returns the pieces
    // sent during that call. Nothing else calls fileReady, so a recording stays open until a test
    // uses this.
    Pieces handBackFile(std::size_t bytes)
    {
        const std::string path = writeFile("record.mp3", bytes);
        return testsupport::voicePiecesOf(sentBy([&] { m_recorder->fileReady(path); }));
    }
    std::unique_ptr<table::VoiceRecorder> m_recorder;
    bool m_watching = false;
    std::vector<int> m_countdown;
    int m_hidden = 0;
    int m_fileAsked = 0;
};

TEST_F(RecordButton, TheFileIsAskedForHalfASecondAfterTheReleaseAndGoesOut)
{
    press();
    EXPECT_TRUE(m_recorder->isRecording());
    advance(2);
    // The first number is shown at the press itself, so two seconds give three entries.
    EXPECT_EQ(m_countdown, (std::vector<int>{10, 9, 8}));
    release();
    EXPECT_EQ(m_hidden, 1);
    // The two steps bracket the half second: 0.4375 s is short of it, and 0.125 s more makes
    // 0.5625 s, just past it.
    advance(0.4375);
    EXPECT_EQ(m_fileAsked, 0);
    advance(0.125);
    EXPECT_EQ(m_fileAsked, 1);
    EXPECT_TRUE(m_recorder->isRecording()) << "the recording lasts until its file is handled";
    EXPECT_EQ(handBackFile(12000), (Pieces{{0, 10240}, {2, 1760}}));
    EXPECT_FALSE(m_recorder->isRecording());
    advance(3);
    EXPECT_EQ(m_countdown.size(), 3u) << "the countdown stopped with the release";
}

// Ten seconds show the eleven numbers from 10 to 0. Zero does the work of a release, hiding the
// countdown and asking for the file, so the real release that follows must not start that over.
TEST_F(RecordButton, TheCountdownEndsTheRecordingAtZeroAndALateReleaseAsksNoSecondFile)
{
    press();
    advance(10);
    EXPECT_EQ(m_countdown.back(), 0);
    EXPECT_EQ(m_countdown.size(), 11u);
    EXPECT_EQ(m_hidden, 1);
    advance(0.5625);
    EXPECT_EQ(m_fileAsked, 1);
    // The device is still encoding when the finger lets go.
    release();
    advance(1);
    EXPECT_EQ(m_fileAsked, 1) << "one recording, one file";
    EXPECT_EQ(handBackFile(500), (Pieces{{3, 500}}));
    EXPECT_FALSE(m_recorder->isRecording());
}

// The rest is counted from the file going out, not from the press. Four seconds later a press is
// refused with a prompt; one more second and it is accepted.
TEST_F(RecordButton, FiveSecondsRestAfterARecordingWentOut)
{
    press();
    release();
    advance(0.5625);
    handBackFile(100);
    advance(4);
    press();
    EXPECT_FALSE(m_recorder->isRecording());
    EXPECT_EQ(prompt(), "发言间隔时间必须大于5秒");
    EXPECT_EQ(m_countdown.size(), 1u) << "a refused press shows no countdown";
    release();
    advance(1);
    press();
    EXPECT_TRUE(m_recorder->isRecording()) << "five seconds after the last one the button records again";
}

// An empty file sends nothing, so the rest does not begin and the next press records at once.
TEST_F(RecordButton, AnUnsentRecordingLeavesNoRest)
{
    press();
    release();
    advance(0.5625);
    handBackFile(0);
    EXPECT_FALSE(m_recorder->isRecording()) << "an empty file ends the recording too";
    press();
    EXPECT_TRUE(m_recorder->isRecording());
}

TEST_F(RecordButton, OneLookingOnMayNotRecord)
{
    m_watching = true;
    press();
    EXPECT_FALSE(m_recorder->isRecording());
    EXPECT_EQ(prompt(), "您现在处于旁观状态，不能发言");
    EXPECT_TRUE(m_countdown.empty());
    release();
    advance(1);
    // The release after a refused press has no recording to end, so even a full second later no
    // file has been asked for.
    EXPECT_EQ(m_fileAsked, 0);

    // A player who starts to look on while recording ends it without a file.
    m_watching = false;
    press();
    m_watching = true;
    // The capture covers the release and a second after it, longer than the half second in which a
    // file would be requested, so a late send would show up too.
    const auto frames = sentBy([&] {
        release();
        advance(1);
    });
    EXPECT_FALSE(m_recorder->isRecording());
    EXPECT_EQ(m_fileAsked, 0);
    EXPECT_TRUE(testsupport::voicePiecesOf(frames).empty());
}

// A restarted countdown would read 10, 9, 10. The release still ends the one recording and asks
// for one file.
TEST_F(RecordButton, ASecondPressWhileRecordingChangesNothing)
{
    press();
    advance(1);
    press();
    EXPECT_EQ(m_countdown, (std::vector<int>{10, 9})) << "the countdown does not start again";
    release();
    advance(0.5625);
    EXPECT_EQ(m_fileAsked, 1);
}

// The clips the core's voice-piece receiver queued, played through a small table.
class VoiceQueue : public VoiceChatTest {
protected:
    // The queue belongs to the DataManager singleton and not to a player, so clips can be queued
    // before the player is made.
    void queue(std::uint16_t chair, const std::string& name)
    {
        DataManager::getInstance()->queueVoiceRecord(chair, writeFile(name, 10));
    }
    table::VoicePlayer::Hooks hooks()
    {
        table::VoicePlayer::Hooks h;
        h.recording = [this] { return m_recording; };
        // The chairs noted here are how the tests see that a clip began, and in which order.
        h.showSpeaking = [this](std::uint16_t chair) { m_speaking.push_back(chair); };
        return h;
    }
    bool m_recording = false;
    std::vector<int> m_speaking;
};

TEST_F(VoiceQueue, ClipsPlayAtLeastTheWindowApartAndNotWhileRecording)
{
    // The same steps run with the default window and with one of 10, so the wait has to follow the
    // constructor's argument.
    for (const int window : {table::VoicePlayer::kWindow, 10}) {
        SCOPED_TRACE(window);
        m_speaking.clear();
        queue(1, "a.mp3");
        queue(3, "b.mp3");
        table::VoicePlayer player(hooks(), window);
        player.tick();
        ASSERT_EQ(m_speaking, (std::vector<int>{1}));
        int ticks = 0;
        // The limit of 30 ends the loop if the second clip does not come. A window above 31 would
        // need a higher limit.
        while (m_speaking.size() < 2 && ticks < 30) {
            player.tick();
            ++ticks;
        }
        // The tick that starts a clip counts as the first of its window: with 10, the second clip
        // starts on the ninth tick after it.
        EXPECT_EQ(ticks, window - 1) << "the next clip waits out the window";
        EXPECT_EQ(m_speaking, (std::vector<int>{1, 3}));
        // Runs out the second clip's window before this player goes, since the next round writes
        // a.mp3 and b.mp3 again.
        for (int i = 0; i < window; ++i) {
            player.tick();
        }
    }

    m_speaking.clear();
    m_recording = true;
    queue(2, "c.mp3");
    table::VoicePlayer player(hooks());
    // A tick during a recording leaves the clip in the queue; the tick after the recording ends
    // plays it.
    player.tick();
    EXPECT_TRUE(m_speaking.empty()) << "no clip plays over the own recording";
    m_recording = false;
    player.tick();
    EXPECT_EQ(m_speaking, (std::vector<int>{2}));
}

// The first tick uses up the missing clip without showing a speaker or opening a window, so the
// second tick can already play the next one.
TEST_F(VoiceQueue, AMissingClipIsPassedOverAndAPlayedOneGoesLater)
{
    DataManager::getInstance()->queueVoiceRecord(0, engine::FileUtils::getInstance()->getWritablePath() + "gone.mp3");
    queue(2, "kept.mp3");
    table::VoicePlayer player(hooks());
    player.tick();
    EXPECT_TRUE(m_speaking.empty());
    EXPECT_EQ(player.window(), 0) << "a missing clip holds nothing up";
    player.tick();
    EXPECT_EQ(m_speaking, (std::vector<int>{2}));
    const std::string played = engine::FileUtils::getInstance()->getWritablePath() + "kept.mp3";
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(played)) << "the audio engine may still read it";
    // The played file is removed once its window has run out, not when playback starts.
    for (int i = 0; i < table::VoicePlayer::kWindow; ++i) {
        player.tick();
    }
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(played));
}

} // namespace
