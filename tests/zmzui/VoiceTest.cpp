// Voice messages at the Pao De Kuai table against the stand-in: the record button records (the
// recorder's bridge answers as the device would), the recording goes out in pieces, and the clips
// the server relays play one after another, marking their senders' seats.

#include "TalkFixture.h"

#include "core/DataManager.h"
#include "core/PromptLayer.h"
#include "core/SoundRecordController.h"

#include <fstream>

namespace zmzui {
namespace {

using testsupport::TableScript;

class Voice : public TalkFixture {
protected:
    // Holds the record button for `seconds` and lets go; the encoder then reports a file of
    // `bytes` bytes. The voice pieces sent, as (part code, data length).
    std::vector<std::pair<int, int>> record(double seconds, std::size_t bytes)
    {
        const engine::Vec2 at = testsupport::worldCentre(table()->getRecordButton());
        const auto sent = sentWhile([&] {
            testsupport::recordByHand(at, seconds, bytes, [&](double t) { advance(t); });
        });
        return testsupport::voicePiecesOf(sent);
    }

    static std::string prompt() { return PromptLayer::getCurrent() != nullptr ? PromptLayer::getCurrent()->getText() : ""; }
};

TEST_F(Voice, ARecordingGoesOutInPiecesAndTheNextWaitsFiveSeconds)
{
    sitDown(USER_STATUS_PLAYING);
    advance(0.1);
    using Pieces = std::vector<std::pair<int, int>>;
    EXPECT_EQ(record(2.0, 25000), (Pieces{{0, 10240}, {1, 10240}, {2, 4520}}));
    EXPECT_FALSE(table()->isRecording());

    // Four seconds after the last one went out the button refuses; at five it records again.
    advance(4.0);
    EXPECT_TRUE(record(0.5, 10239).empty());
    EXPECT_EQ(prompt(), "发言间隔时间必须大于5秒");
    EXPECT_EQ(record(0.5, 10240), (Pieces{{0, 10240}, {2, 0}})) << "a full first piece, then an empty last one";
    advance(6.0);
    EXPECT_EQ(record(0.5, 10239), (Pieces{{3, 10239}}));
}

TEST_F(Voice, TheCountdownEndsARecordingAtTenSecondsAndOneLookingOnCannotSpeak)
{
    sitDown(USER_STATUS_PLAYING);
    advance(0.1);
    zmz::LordScene* scene = table();
    const engine::Vec2 at = testsupport::worldCentre(scene->getRecordButton());
    testsupport::TouchDriver finger;
    finger.began(at);
    advance(0.1);
    engine::Node* countdown = scene->getMainLayout()->getChildByTag(135);
    ASSERT_NE(countdown, nullptr);
    advance(3.0);
    EXPECT_EQ(countdown->getChildByTag<engine::ui::Text*>(1)->getString(), "7");
    advance(7.0);
    EXPECT_EQ(scene->getMainLayout()->getChildByTag(135), nullptr) << "the countdown ended it";
    advance(0.6);
    EXPECT_NE(SoundRecordController::getInstance()->getWaitingTarget(), nullptr) << "the recorder was asked for the file";
    finger.ended(at);
    SoundRecordController::getInstance()->encodeEndAndroid("/nonexistent/voice.mp3");
    EXPECT_FALSE(scene->isRecording()) << "a file that cannot be read ends the recording";

    data->m_cbUserStatus = USER_STATUS_WATCHING;
    advance(6.0);
    EXPECT_TRUE(record(1.0, 500).empty());
    EXPECT_EQ(prompt(), "您现在处于旁观状态，不能发言");
    EXPECT_FALSE(scene->isRecording());
}

TEST_F(Voice, ReceivedClipsPlayInTurnAndEachFileGoesOncePlayed)
{
    sitDown(USER_STATUS_PLAYING);
    advance(0.1);
    deliverAll(TableScript::voice(2000, std::vector<std::uint8_t>(12000, 1)));
    deliverAll(TableScript::voice(2002, std::vector<std::uint8_t>(300, 2)));
    DataManager* store = DataManager::getInstance();
    ASSERT_EQ(store->m_vecRecordList.size(), 2u);
    const std::string first = store->m_vecRecordList[0].strPath;
    zmz::LordScene* scene = table();
    auto speaking = [scene](int pos) { return scene->getPlayerPanel(pos)->getSpeaking()->isVisible(); };

    advance(5.1);
    EXPECT_TRUE(speaking(0)) << "the first clip is the left player's";
    EXPECT_FALSE(speaking(2));
    EXPECT_EQ(store->m_vecRecordList.size(), 1u);
    advance(4.0);
    EXPECT_FALSE(speaking(2)) << "the next clip waits";
    advance(1.0);
    EXPECT_TRUE(speaking(2));
    EXPECT_FALSE(speaking(0)) << "the first seat's icon went after its 5 s";
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(first)) << "a played clip is deleted";
    EXPECT_TRUE(store->m_vecRecordList.empty());
}

} // namespace
} // namespace zmzui
