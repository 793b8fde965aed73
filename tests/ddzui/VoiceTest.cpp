// Voice messages at the table against the stand-in: the voice button records (the recorder's
// bridge answers as the device would), the recording goes out in pieces, and the clips the
// server relays play one after another, marking their senders' seats.

#include "EndToEndFixture.h"

#include "core/DataManager.h"
#include "core/PromptLayer.h"
#include "core/SoundRecordController.h"

#include <fstream>

namespace ddzui {
namespace {

using testsupport::TableScript;

class Voice : public EndToEnd {
protected:
    // Holds the voice button for `seconds` and lets go; the encoder then reports a file of
    // `bytes` bytes.
    std::vector<testsupport::PeerFrame> record(double seconds, std::size_t bytes)
    {
        LordScene* scene = table();
        const engine::Vec2 at = testsupport::worldCentre(scene->getVoiceButton());
        return sentBy([&] { testsupport::recordVoice(at, seconds, bytes, [this](double s) { advance(s); }); });
    }

    // The part code and the data length of each voice piece sent.
    static std::vector<std::pair<int, int>> pieces(const std::vector<testsupport::PeerFrame>& sent)
    {
        std::vector<std::pair<int, int>> out;
        for (const testsupport::PeerFrame& f : framesOf(sent, ROOM_CHAT_OF_SOUND)) {
            const auto u32 = [&f](std::size_t at) {
                return f.payload.at(at) | (f.payload.at(at + 1) << 8) | (f.payload.at(at + 2) << 16) | (f.payload.at(at + 3) << 24);
            };
            out.emplace_back(u32(8), u32(4));
        }
        return out;
    }
};

TEST_F(Voice, ARecordingGoesOutInPiecesAndTheNextWaitsFiveSeconds)
{
    seatedAtTable(0);
    advance(0.1);
    auto sent = record(2.0, 25000);
    EXPECT_EQ(pieces(sent), (std::vector<std::pair<int, int>>{{0, 10240}, {1, 10240}, {2, 4520}}));
    EXPECT_FALSE(table()->isRecording());

    // Four seconds after the last one went out the button refuses; at five it records again.
    advance(4.0);
    sent = record(0.5, 10239);
    EXPECT_TRUE(pieces(sent).empty());
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "发言间隔时间必须大于5秒");
    sent = record(0.5, 10240);
    EXPECT_EQ(pieces(sent), (std::vector<std::pair<int, int>>{{0, 10240}, {2, 0}}));
    advance(6.0);
    sent = record(0.5, 10239);
    EXPECT_EQ(pieces(sent), (std::vector<std::pair<int, int>>{{3, 10239}}));
}

TEST_F(Voice, TheRecordingStopsByItselfAfterTenSecondsAndASpectatorCannotSpeak)
{
    seatedAtTable(0);
    advance(0.1);
    LordScene* scene = table();
    const engine::Vec2 at = testsupport::worldCentre(scene->getVoiceButton());
    testsupport::TouchDriver finger;
    finger.began(at);
    advance(0.1);
    ASSERT_NE(scene->getRoot()->getChildByTag(LordScene::kTagRecordBubble), nullptr);
    advance(10.0);
    EXPECT_EQ(scene->getRoot()->getChildByTag(LordScene::kTagRecordBubble), nullptr) << "the countdown ended it";
    advance(0.6);
    EXPECT_NE(SoundRecordController::getInstance()->getWaitingTarget(), nullptr) << "the recorder was asked to finish";
    finger.ended(at);
    SoundRecordController::getInstance()->encodeEndAndroid("/nonexistent/voice.mp3");
    EXPECT_FALSE(scene->isRecording()) << "a file that cannot be read ends the recording";

    data->m_cbUserStatus = USER_STATUS_WATCHING;
    const auto sent = record(1.0, 500);
    EXPECT_TRUE(pieces(sent).empty());
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "您现在处于旁观状态，不能发言");
}

TEST_F(Voice, ReceivedClipsPlayInTurnAtLeastSixSecondsApart)
{
    seatedAtTable(0);
    advance(0.1);
    deliver(TableScript::voice(ddztest::kLeft, std::vector<std::uint8_t>(12000, 1)));
    deliver(TableScript::voice(ddztest::kRight, std::vector<std::uint8_t>(300, 2)));
    ASSERT_EQ(DataManager::getInstance()->m_vecRecordList.size(), 2u);
    LordScene* scene = table();
    auto speaking = [scene](int pos) { return scene->getPlayerPanel(pos)->getSpeaking()->isVisible(); };

    advance(5.1);
    EXPECT_TRUE(speaking(2)) << "the first clip is the next seat's";
    EXPECT_FALSE(speaking(0));
    EXPECT_EQ(DataManager::getInstance()->m_vecRecordList.size(), 1u);
    advance(4.0);
    EXPECT_FALSE(speaking(0)) << "the next clip waits for the window";
    advance(2.0);
    EXPECT_TRUE(speaking(0));
    EXPECT_TRUE(DataManager::getInstance()->m_vecRecordList.empty());
}

} // namespace
} // namespace ddzui
