// The settings dialog and the player card at the table, with taps: sound switches and the volume
// slider reach the sound settings, the dialog's dismissal button rests 20 s, and the card shows a
// seated player's nickname, ID and address until the next touch.

#include "EndToEndFixture.h"

#include "ddz/SoundManager.h"
#include "ddz/ui/Setting.h"
#include "table/SettingsDialog.h"
#include "table/Toast.h"

#include "core/PromptLayer.h"

#include "engine/ui/CheckBox.h"

#include <cmath>

namespace ddzui {
namespace {

using ddz::Setting;
using table::SettingsDialog;

class Settings : public EndToEnd {
protected:
    SettingsDialog* dialog() const
    {
        return dynamic_cast<SettingsDialog*>(table()->getRoot()->getChildByTag(LordScene::kTagSetting));
    }

    SettingsDialog* openSettings()
    {
        advance(0.1);
        engine::Node* root = table()->getRoot();
        engine::Node* open = root->getChildByTag(LordScene::kTagSettingsOpen);
        // The opener is tapped only while it shows, so the helper also works when the settings
        // button is already within reach on a second call.
        if (open->isVisible()) {
            EXPECT_TRUE(testsupport::tapWidget(open));
        }
        engine::Node* button = nullptr;
        // The settings button is not a direct child of the root but sits one level deeper, so each
        // child is asked for it.
        for (engine::Node* child : root->getChildren()) {
            if (engine::Node* found = child->getChildByTag(LordScene::kTagSettingButton)) {
                button = found;
            }
        }
        // ASSERT_ macros need a function returning void, so this helper records failures with
        // EXPECT_ and hands back whatever dialog() finds, null included.
        EXPECT_NE(button, nullptr);
        EXPECT_TRUE(testsupport::tapWidget(button));
        return dialog();
    }
};

TEST_F(Settings, SwitchesAndTheSliderReachTheSoundSettings)
{
    seatedAtTable(0);
    ddz::SoundManager* sound = ddz::SoundManager::instance();
    advance(0.1);   // the table enters the screen and applies its first-use sound settings
    // Both flags mean "off" when true, so the test starts with sound and music on, whatever was
    // set before.
    sound->setSoundConfig(false);
    sound->setBgMusicMute(false);
    // Rounding rather than truncating keeps a product just under a whole number from losing a
    // step. The volume must be above 0, or the muted slider could not be told from the restored
    // one.
    const int stored = static_cast<int>(std::lround(sound->getVolumValue() * 100));
    ASSERT_GT(stored, 0);
    SettingsDialog* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getProgress(), stored);

    ASSERT_TRUE(testsupport::tapWidget(settings->getSwitch(Setting::kMuteTag)));
    EXPECT_TRUE(sound->getSoundConfig());
    EXPECT_EQ(settings->getProgress(), 0) << "sound off puts the slider at 0";
    ASSERT_TRUE(testsupport::tapWidget(settings->getSwitch(Setting::kMuteTag)));
    EXPECT_FALSE(sound->getSoundConfig());
    EXPECT_EQ(settings->getProgress(), stored) << "and back to the stored volume";

    ASSERT_TRUE(testsupport::tapWidget(settings->getSwitch(Setting::kMusicTag)));
    EXPECT_TRUE(sound->getBgMusicMute());
    ASSERT_TRUE(testsupport::tapWidget(settings->getSwitch(Setting::kChatTag)));
    EXPECT_TRUE(sound->getChatMute());

    // The slider dragged to its left end stores no volume.
    engine::ui::Slider* slider = settings->getSlider();
    const engine::Vec2 mid = testsupport::worldCentre(slider);
    // The drag starts at the centre and goes a full width left, ending half a width past the
    // slider's end: with a width of 400, from 200 to -200. The progress must stop at 0.
    ASSERT_TRUE(testsupport::dragFromTo(mid, {mid.x - slider->getContentSize().width, mid.y}));
    EXPECT_EQ(settings->getProgress(), 0);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.0f);
    shoot("ddz-settings.png");

    ASSERT_TRUE(testsupport::tapAt({5, 5}));
    EXPECT_EQ(dialog(), nullptr) << "a touch outside the panel closes it";
}

TEST_F(Settings, TheDialogsDismissalButtonRestsUntilTheDialogIsOpenedAgain)
{
    seatedAtTable(0);
    SettingsDialog* settings = openSettings();
    engine::Node* dismiss = settings->getPanel()->getChildByTag(SettingsDialog::kDismissTag);
    auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(dismiss)); });
    EXPECT_EQ(framesOf(sent, ROOM_DISMISS_TABLE).size(), 1u);
    advance(3.0);
    sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(dismiss)); });
    EXPECT_TRUE(framesOf(sent, ROOM_DISMISS_TABLE).empty());
    // Three seconds of the 20 have passed, so 17 remain, and the refusal is a prompt on the client
    // with no frame sent.
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "无法申请解散，剩余时间17秒");

    // The clock is not moved on to the end of the 20 s, so the request sent below shows that the
    // rest belongs to the dialog object and goes with it.
    settings->removeFromParent();
    settings = openSettings();
    ASSERT_NE(settings, nullptr);
    sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(settings->getPanel()->getChildByTag(SettingsDialog::kDismissTag))); });
    EXPECT_EQ(framesOf(sent, ROOM_DISMISS_TABLE).size(), 1u) << "a new dialog has no rest";
}

TEST_F(Settings, ThePlayerCardShowsNicknameIdAndAddressUntilTheNextTouch)
{
    seatedAtTable(0);
    advance(0.1);
    LordScene* scene = table();
    ddz::LordPlayerInfoPtr left = data->getPlayerInfo(ddztest::kLeft);
    ASSERT_NE(left, nullptr);
    left->m_userHead.gameID = 880012;
    // On a little-endian machine the bytes lie as C0 A8 00 01, which read 192, 168, 0 and 1.
    left->m_userHead.dwClientAddr = 0x0100A8C0; // 192.168.0.1 in memory order
    // Event 1 comes first and must open nothing; counting the cards afterwards, rather than
    // finding one, would reveal a second card.
    scene->onClickPlayerInfo(2, static_cast<int>(ddztest::kLeft), 1);
    scene->onClickPlayerInfo(2, static_cast<int>(ddztest::kLeft), 0);
    table::PlayerCard* card = nullptr;
    int cards = 0;
    for (engine::Node* child : scene->getRoot()->getChildren()) {
        if (auto* c = dynamic_cast<table::PlayerCard*>(child)) {
            card = c;
            ++cards;
        }
    }
    ASSERT_EQ(cards, 1) << "only event 0 opens the card";
    EXPECT_EQ(card->textOf(table::PlayerCard::kNicknameTag), "左手");
    EXPECT_EQ(card->textOf(table::PlayerCard::kIdTag), "ID：880012");
    EXPECT_EQ(card->textOf(table::PlayerCard::kIpTag), "IP：192.168.0.1");
    const engine::Rect box = card->getBoundingBox();
    EXPECT_LE(box.getMaxX(), VisibleRect::right().x) << "the card stays on the screen";
    // This is the middle of the 1280 x 800 screen; the advance after it gives the card time to go
    // before the children are searched.
    testsupport::tapAt({640, 400});
    advance(0.1);
    for (engine::Node* child : scene->getRoot()->getChildren()) {
        EXPECT_EQ(dynamic_cast<table::PlayerCard*>(child), nullptr);
    }
}

} // namespace
} // namespace ddzui
