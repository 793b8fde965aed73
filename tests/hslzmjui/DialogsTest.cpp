// The mahjong table's dialogs as widgets: the chat panel's wait between choices, the settings'
// two volumes and its dismissal rest kept while hidden, the four-chair dismissal vote and
// refusal, and the player card that only its scene closes.

#include "DialogFixture.h"

#include "hslzmj/SoundManager.h"
#include "hslzmj/ui/DismissTip.h"
#include "hslzmj/ui/Emotion.h"
#include "hslzmj/ui/NoDismissTip.h"
#include "hslzmj/ui/PlayerInfoDetail.h"
#include "hslzmj/ui/Setting.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace hslui {
namespace {

using hslzmj::Emotion;
using hslzmj::Setting;
using table::ChatPanel;
using table::DismissVote;

// Keeps every reported choice as one "kind:index:text" string in order of arrival, so a test can
// compare the whole history at once. An expression or phrase comes with an empty text and ends in
// a bare colon, as in "1:4:".
struct Chosen : table::ChatListener {
    std::vector<std::string> events;
    void onEmotionEvent(int kind, int index, std::string text) override
    {
        events.push_back(std::to_string(kind) + ":" + std::to_string(index) + ":" + text);
    }
};

class Dialogs : public DialogFixture {};

// Phrases, expressions and typed text share a single wait, started by a choice that goes through.
// On the virtual clock the expression goes at 0 s, both refusals come at 1 s, and the next phrase
// goes at 3 s.
TEST_F(Dialogs, OneWaitOfThreeSecondsServesPhrasesExpressionsAndText)
{
    Chosen chosen;
    ChatPanel* panel = Emotion::create(&chosen);
    show(panel);
    panel->changeState(1);
    ASSERT_TRUE(testsupport::tapWidget(panel->getEmoticon(4)));
    EXPECT_EQ(chosen.events, std::vector<std::string>{"1:4:"}) << "expression tags start at 32";
    EXPECT_FALSE(panel->isVisible());

    // One of the three seconds passes, so both refusals below must quote 3 - 1 = 2.
    advance(1);
    // The accepted choice hid the panel, so it has to be shown again before the phrase can be
    // tapped.
    panel->setVisible(true);
    panel->changeState(0);
    ASSERT_TRUE(testsupport::tapWidget(panel->getPhraseItem(0)));
    EXPECT_EQ(prompt(), "您暂时无法发送语音消息，剩余时间2秒");
    EXPECT_EQ(chosen.events.size(), 1u);
    EXPECT_TRUE(panel->isVisible()) << "a refused choice leaves the panel open";
    // The panel still stands on its phrases, so the expression is chosen by its tag instead of a
    // tap. The wait is the same; the prompt's wording follows the kind of choice.
    panel->onTouch(Emotion::kExpressionTag);
    EXPECT_EQ(prompt(), "您暂时无法发送表情，剩余时间2秒");

    // 1 + 2 = 3 s since the accepted choice. Had the refusals at 1 s restarted the wait, a second
    // would still be left here.
    advance(2);
    panel->changeState(0);
    ASSERT_TRUE(testsupport::tapWidget(panel->getPhraseItem(2)));
    EXPECT_EQ(chosen.events.back(), "0:2:");
}

// The empty send at 0 s reports nothing to the listener yet starts the wait: the real text is
// refused at 1 s with 2 s left and goes at 3 s.
TEST_F(Dialogs, AnEmptyTextStartsTheWaitAsASentOneDoes)
{
    Chosen chosen;
    ChatPanel* panel = Emotion::create(&chosen);
    show(panel);
    panel->changeState(2);
    ASSERT_TRUE(testsupport::tapWidget(panel->getSendButton()));
    EXPECT_EQ(prompt(), "您输入的内容是空的");
    // Set once and never again: the text must survive the refused send, because the last tap
    // relies on it.
    panel->getEditBox()->setText("快点");
    advance(1);
    ASSERT_TRUE(testsupport::tapWidget(panel->getSendButton()));
    EXPECT_EQ(prompt(), "您暂时无法发送消息，剩余时间2秒");
    EXPECT_TRUE(chosen.events.empty());
    advance(2);
    ASSERT_TRUE(testsupport::tapWidget(panel->getSendButton()));
    EXPECT_EQ(chosen.events, std::vector<std::string>{"2:1:快点"});
}

// The slider marks at 10 and 90 are silence and full volume; the values beside them stay.
TEST_F(Dialogs, TheVolumesSnapOnlyAtTheirMarks)
{
    hslzmj::SoundManager* sound = hslzmj::SoundManager::instance();
    struct Case {
        int tag;
        int percent;
        float stored;
    };
    // Away from the marks the stored volume is percent / 100. So 9 stores 0.09 and is louder than
    // 10, which stores 0, and 91 stores 0.91, less than the 1.0 of 90.
    const Case cases[] = {{Setting::kMusicTag, 10, 0.0f},  {Setting::kMusicTag, 9, 0.09f},  {Setting::kMusicTag, 90, 1.0f},
                          {Setting::kMusicTag, 91, 0.91f}, {Setting::kEffectTag, 10, 0.0f}, {Setting::kEffectTag, 90, 1.0f},
                          {Setting::kEffectTag, 55, 0.55f}};
    for (const Case& c : cases) {
        Setting::setVolume(c.tag, c.percent);
        const float stored = c.tag == Setting::kMusicTag ? sound->getVolumValue() : sound->getEffectSoundVolume();
        // Compared with a tolerance, as fractions such as 0.55 have no exact float form.
        EXPECT_NEAR(stored, c.stored, 1e-6) << "tag " << c.tag << " at " << c.percent;
    }
}

TEST_F(Dialogs, SettingsOpenMutedChannelsAtTheMiddleAndKeepTheDismissalRestWhileHidden)
{
    hslzmj::SoundManager* sound = hslzmj::SoundManager::instance();
    // Both channels get a stored volume, but only the music is muted: its slider opens at 50 in
    // spite of the stored 0.2, while the effects slider shows its own 0.3 as 30.
    sound->setBgMusicMute(true);
    sound->setVolumValue(0.2f);
    sound->setSoundConfig(false);
    sound->setEffectSoundVolume(0.3f);
    table::SettingsDialog* dialog = Setting::create();
    show(dialog);
    EXPECT_EQ(dialog->getSlider(Setting::kMusicTag)->getPercent(), 50);
    EXPECT_EQ(dialog->getSlider(Setting::kEffectTag)->getPercent(), 30);

    engine::Node* dismiss = dialog->getPanel()->getChildByTag(table::SettingsDialog::kDismissTag);
    // A failed ASSERT inside a lambda returns from the lambda alone, so the count of frames below
    // has to catch a tap that missed.
    auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(dismiss)); });
    EXPECT_EQ(framesOf(sent, ROOM_DISMISS_TABLE).size(), 1u);
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_NE(dialog->getParent(), nullptr) << "closing hides the dialog";
    // Five seconds pass with the dialog hidden. The rest is 20 s, so the prompt must say 20 - 5 =
    // 15; a rest that paused while hidden would still say 20.
    advance(5);
    dialog->setVisible(true);
    sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(dismiss)); });
    EXPECT_TRUE(framesOf(sent, ROOM_DISMISS_TABLE).empty());
    EXPECT_EQ(prompt(), "无法申请解散，剩余时间15秒");
}

class Dismissal : public DialogFixture {
protected:
    // The base has to run first, as this edits the seats it leaves behind. The chair is removed
    // before seatEveryone, which would otherwise fill it.
    void SetUp() override
    {
        DialogFixture::SetUp();
        // Chair 0 stays empty.
        seats.erase(std::remove_if(seats.begin(), seats.end(), [](const testsupport::TablePlayer& p) { return p.chair == 0; }), seats.end());
        seatEveryone(USER_STATUS_PLAYING);
    }
};

TEST_F(Dismissal, TheVoteListsFourChairsFromTheApplicantAndAgreesByItself)
{
    data->setDismissUser(2004);   // chair 1
    DismissVote* vote = hslzmj::DismissTip::create();
    show(vote);
    // Rows begin at the applicant's chair and wrap after chair 3, so applicant 1 gives 1, 2, 3, 0.
    // Names and states below are asked for by chair, not by row.
    EXPECT_EQ((std::vector<int>{vote->chairInRow(0), vote->chairInRow(1), vote->chairInRow(2), vote->chairInRow(3)}),
              (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(vote->getName(1)->getString(), "玩家[西家]");
    EXPECT_EQ(vote->getStatus(1)->getString(), "申请解散房间，是否同意?");
    EXPECT_EQ(vote->getName(0)->getString(), "玩家[0]") << "an empty chair shows its number";
    vote->updateUserDismissInfo(3, 1);
    // Chair 4 does not exist and must change nothing. Wrapped round to chair 0 it would mark that
    // chair as agreed, which the check on chair 0 would catch.
    vote->updateUserDismissInfo(4, 1);
    EXPECT_EQ(vote->getStatus(3)->getString(), "同意");
    EXPECT_EQ(vote->getStatus(0)->getString(), "等待同意");
    shoot("hslzmj-dismiss.png");

    // The count starts at 180 and the vote goes a moment after it runs out: nothing by 180.5 s,
    // exactly one frame by 181.5 s.
    EXPECT_TRUE(framesOf(sentBy([&] { advance(180.5); }), ROOM_DISMISS_OK).empty());
    const auto sent = framesOf(sentBy([&] { advance(1); }), ROOM_DISMISS_OK);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload.at(0), mjtest::kOwnChair) << "the countdown votes for the own chair";
    EXPECT_EQ(sent[0].payload.at(2), 1);
}

TEST_F(Dismissal, OnlyAnAgreeingButtonClearsTheReconnectMarkAndTheTitleHangsFromTheTop)
{
    struct Case {
        int button;
        int mark;
    };
    // The mark is set back to 1 for each button, so the second pass does not depend on the first.
    for (const Case c : {Case{DismissVote::kRefuseTag, 1}, Case{DismissVote::kAgreeTag, 0}}) {
        SCOPED_TRACE(c.button);
        data->setDismissUser(2002);
        user->m_cbReconnect = 1;
        DismissVote* vote = hslzmj::DismissTip::create();
        show(vote);
        engine::Node* title = vote->getPanel()->getChildByTag(DismissVote::kTitleTag);
        ASSERT_NE(title, nullptr);
        // Positions count upwards from the panel's bottom edge, so a title hung from the top is
        // checked against the height, 30 below it.
        EXPECT_FLOAT_EQ(title->getPositionY(), vote->getPanel()->getContentSize().height - 30);
        ASSERT_TRUE(testsupport::tapWidget(vote->getPanel()->getChildByTag(c.button)));
        EXPECT_EQ(user->m_cbReconnect, c.mark);
        advance(0.2);
    }
}

// A tapped button sends the applicant's chair in byte 0, here 3, where the countdown sends the own
// chair. Byte 2 is the vote, 0 for a refusal.
TEST_F(Dismissal, AButtonVotesWithTheApplicantsChairAndTheRefusalNamesWhoRefused)
{
    data->setDismissUser(2002);   // chair 3
    DismissVote* vote = hslzmj::DismissTip::create();
    show(vote);
    const auto sent = framesOf(sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(vote->getPanel()->getChildByTag(DismissVote::kRefuseTag))); }),
                               ROOM_DISMISS_OK);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload.at(0), 3);
    EXPECT_EQ(sent[0].payload.at(2), 0);

    table::DismissRefusal* refusal = hslzmj::NoDismissTip::create();
    show(refusal);
    refusal->updateUserDismissInfo(3);
    // Chair 5 is outside 0 to 3, so the name must remain that of chair 3.
    refusal->updateUserDismissInfo(5);
    EXPECT_EQ(refusal->getName()->getString(), "东家");
}

TEST_F(Dialogs, ThePlayerCardStaysUntilItsSceneTakesItAway)
{
    table::PlayerCard* card = hslzmj::PlayerInfoDetail::create();
    show(card);
    card->setNickName("东家");
    // The address is read from its lowest byte up: 0xC0, 0xA8, 0x00, 0x01 give 192.168.0.1.
    card->setIdAndIp("12345", table::PlayerCard::ipText(0x0100A8C0).c_str());
    EXPECT_EQ(card->textOf(table::PlayerCard::kIdTag), "ID：12345");
    EXPECT_EQ(card->textOf(table::PlayerCard::kIpTag), "IP：192.168.0.1");
    testsupport::tapAt({900, 700});
    // The frames give a removal set off by the tap time to happen before the parent is checked.
    testsupport::runFrames(2, 0.0f);
    EXPECT_NE(card->getParent(), nullptr);
}

} // namespace
} // namespace hslui
