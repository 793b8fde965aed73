// The Hua Shui mahjong table's small views: the settings dialog (two volume sliders, the
// dismissal request with its rest, closing only hides it), the player card beside a head, the
// waiting overlay, and the replay bar inside a replay player.

#include "MahjongTableFixture.h"

#include "zzmj/PokerData.h"
#include "zzmj/SoundManager.h"
#include "zzmj/ui/PlayerInfoDetail.h"
#include "zzmj/ui/Setting.h"
#include "zzmj/ui/Wait.h"

#include "support/TableTalk.h"
#include "table/ReplayBar.h"

#include "core/PromptLayer.h"

#include "engine/ui/CheckBox.h"

namespace zzmjui {
namespace {

using zzmj::Setting;
using zzmj::SparrowScene;

using SmallDialogs = MahjongTable;

// The dismissal button is tapped three times on one running clock, at 0, 19 and 21 seconds, so the
// order and length of the advances carry the meaning of the later checks.
TEST_F(SmallDialogs, SettingsOpenAtFiftyWhileMutedSetBothVolumesAndRestTheDismissal)
{
    // The sound manager is a shared instance, so its values are set before the dialog opens and
    // reads them. Music is given 0.8 as well as the mute: a slider that overlooked the mute would
    // show 80, not 50. The effects slider simply shows 0.3 as 30.
    zzmj::SoundManager* sound = zzmj::SoundManager::instance();
    sound->setVolumValue(0.8f);
    sound->setBgMusicMute(true);
    sound->setEffectSoundVolume(0.3f);
    sound->setSoundConfig(false);
    enterPrivateTable();
    ASSERT_TRUE(testsupport::tapWidget(scene()->getSettingButton()));
    auto* dialog = dynamic_cast<table::SettingsDialog*>(scene()->getChildByTag(SparrowScene::kSettingTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getSlider(Setting::kMusicTag)->getPercent(), 50) << "muted music opens at 50";
    EXPECT_EQ(dialog->getSlider(Setting::kEffectTag)->getPercent(), 30);
    advance(0.1);
    shoot("zzmj-settings.png");
    // Slider events carry a percentage and the manager keeps a fraction, so 70 becomes 0.7.
    dialog->sliderEvent(Setting::kEffectTag, 70);
    EXPECT_FLOAT_EQ(sound->getEffectSoundVolume(), 0.7f);
    dialog->sliderEvent(Setting::kMusicTag, 20);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.2f);

    engine::Node* dismiss = dialog->getPanel()->getChildByTag(table::SettingsDialog::kDismissTag);
    // Taps the button and counts the dismissal frames sent during that tap. The ASSERT sits in the
    // inner lambda because a fatal assertion can only return from a void function, while the outer
    // lambda returns a count.
    auto dismissals = [&] {
        return testsupport::framesOf(sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(dismiss)); }), ROOM_DISMISS_TABLE.mainId,
                                     ROOM_DISMISS_TABLE.subId)
            .size();
    };
    EXPECT_EQ(dismissals(), 1u);
    advance(19.0);
    EXPECT_EQ(dismissals(), 0u);
    // The rest is 20 seconds: 19 have passed since the request that went out, which leaves 1.
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "无法申请解散，剩余时间1秒");

    // A touch outside hides the dialog; its rest goes on, and it opens again as it was.
    ASSERT_TRUE(testsupport::tapAt({20, 20}));
    EXPECT_FALSE(dialog->isVisible());
    // This brings the clock to 21 seconds, past the rest. The refused tap at 19 must not have
    // started the rest anew, or it would last until 39 and the tap below would send nothing.
    advance(2.0);
    ASSERT_TRUE(testsupport::tapWidget(scene()->getSettingButton()));
    EXPECT_EQ(scene()->getChildByTag(SparrowScene::kSettingTag), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dismissals(), 1u) << "21 s after the first";
}

TEST_F(SmallDialogs, AHeadOpensTheCardBesideItAndAnAnonymousRoomShowsNone)
{
    enterPrivateTable();
    zzmj::PlayerInfo* right = panel(2);
    const engine::Size head{100, 100};
    scene()->showPlayerInfoDetail(2, 7004, head);
    auto* card = dynamic_cast<table::PlayerCard*>(scene()->getChildByTag(SparrowScene::kDetailTag + 2));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->textOf(table::PlayerCard::kNicknameTag), "西家");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with the prefix.
    EXPECT_EQ(card->textOf(table::PlayerCard::kIdTag).rfind("ID：", 0), 0u);
    EXPECT_LE(card->getBoundingBox().getMaxX(), right->getPositionX()) << "the right seat's card opens to its left";
    shoot("zzmj-player-card.png");
    // The call works as a toggle for one head. The card pointer must not be used after this, as
    // the card has left the scene.
    scene()->showPlayerInfoDetail(2, 7004, head);
    EXPECT_EQ(scene()->getChildByTag(SparrowScene::kDetailTag + 2), nullptr) << "the same head again closes it";
    EXPECT_EQ(scene()->getDetailTag(), 0);

    // The rule bit is added to those already set. The earlier card is closed by now, so the
    // missing card below comes from the rule and not from the toggle.
    data->m_dwServerRule |= ROOM_RULE_AUTO_SEAT;
    scene()->showPlayerInfoDetail(0, 7002, head);
    EXPECT_EQ(scene()->getChildByTag(SparrowScene::kDetailTag + 0), nullptr);
}

TEST_F(SmallDialogs, TheWaitingOverlaysExitGivesUpTheSeatAndClosesTheLink)
{
    connect();
    zzmj::Wait* wait = zzmj::Wait::create();
    engine::Director::getInstance()->getRunningScene()->addChild(wait, 1, 10000);
    advance(0.1);
    ASSERT_NE(wait->getBackground()->getChildByTag(zzmj::Wait::kAnimationTag), nullptr);
    // The picture covers the screen: a touch on it leaves the overlay and the request alone.
    auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapAt({20, 20})); });
    EXPECT_TRUE(wait->isVisible());
    EXPECT_TRUE(testsupport::framesOf(sent, ROOM_STAND_UP.mainId, ROOM_STAND_UP.subId).empty());
    EXPECT_TRUE(net->m_bConnected[1].load());

    // The overlay hides at once, but the request and the closing of the link are seen only after
    // some delay, so those two are waited for instead of being read straight away.
    ASSERT_TRUE(testsupport::tapWidget(wait->getPanel()->getChildByTag(zzmj::Wait::kExitTag)));
    EXPECT_FALSE(wait->isVisible());
    EXPECT_TRUE(server.waitForRequests(ROOM_STAND_UP, 1));
    EXPECT_TRUE(deliverUntil([&] { return !net->m_bConnected[1].load(); })) << "the game link closes";
}

using FakePlayer = testsupport::FakeReplayPlayer;


TEST_F(SmallDialogs, TheReplayBarHidesTheRoomsButtonsAndReachesThePlayer)
{
    connect();
    FakePlayer* player = FakePlayer::create();
    engine::Director::getInstance()->getRunningScene()->addChild(player);
    // Replay is switched on before the table is created and given its replay data, and the table
    // then goes under the player, whose fake records the calls that the bar makes.
    data->setReplaying(true);
    SparrowScene* table = SparrowScene::createScene();
    table->initReplayData(0, 0, 0, 0);
    player->addChild(table, 10000);
    testsupport::runFrames(1);
    // The casts give the braced list one element type, which the loop needs to deduce it from
    // different button classes.
    for (engine::Node* hidden : {static_cast<engine::Node*>(table->getSettingButton()), static_cast<engine::Node*>(table->getChatButton()),
                                 static_cast<engine::Node*>(table->getVoiceButton()), static_cast<engine::Node*>(table->getInviteButton())}) {
        EXPECT_FALSE(hidden->isVisible());
    }
    engine::ui::Layout* bar = table->getReplayLayer();
    for (int tag : {table::ReplayBar::kSlowerTag, table::ReplayBar::kPauseTag, table::ReplayBar::kFasterTag}) {
        ASSERT_TRUE(testsupport::tapWidget(bar->getChildByTag(tag))) << tag;
    }
    // Comparing the whole list checks the order of the taps and also that no tap reached the
    // player twice.
    EXPECT_EQ(player->calls, (std::vector<std::string>{"slower", "pause", "faster"}));
    EXPECT_FLOAT_EQ(bar->getChildByTag(table::ReplayBar::kPauseTag)->getPositionY(), VisibleRect::center().y - 120);
    // The exit button only brings up the prompt; the player hears "close" after the OK button is
    // tapped.
    ASSERT_TRUE(testsupport::tapWidget(bar->getChildByTag(table::ReplayBar::kExitTag)));
    engine::Node* prompt = bar->getChildByTag(table::ReplayBar::kPromptTag);
    ASSERT_TRUE(prompt != nullptr && prompt->isVisible());
    ASSERT_TRUE(testsupport::tapWidget(prompt->getChildByTag(table::ReplayBar::kPromptOkTag)));
    testsupport::runFrames(2);
    EXPECT_EQ(player->calls.back(), "close");

    // Leaving while replaying asks the player to close instead of standing up.
    const auto sent = sentBy([&] { table->autoExit(); });
    // Three bar buttons and the confirmed exit made four calls, so leaving adds exactly one more.
    EXPECT_EQ(player->calls.size(), 5u);
    EXPECT_TRUE(testsupport::framesOf(sent, ROOM_STAND_UP.mainId, ROOM_STAND_UP.subId).empty());
    data->setReplaying(false);
}

} // namespace
} // namespace zzmjui
