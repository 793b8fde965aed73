// A recorded Pao De Kuai hand played back by the hall's replay player in its round list: the real
// table inside the player, every hand shown open and following the plays, and the replay bar's
// faster, slower, pause and leave (with its prompt) reaching the player.

#include "hall/ui/Self_RecordLayer.h"

#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/ReplayRecording.h"
#include "support/ScreenFixture.h"
#include "support/UiHelpers.h"
#include "support/zmz/LordReplay.h"

#include "table/ReplayBar.h"
#include "zmz/LordData.h"
#include "zmz/LordMessageController.h"
#include "zmz/ui/LordScene.h"
#include "zmz/ui/CardsCount.h"
#include "zmz/ui/Clock.h"
#include "zmz/ui/HandCards.h"
#include "zmz/ui/PlayerInfo.h"
#include "zmz/ui/Takeout.h"
#include "zmz/ui/TakeoutCards.h"
#include "engine/ui/Button.h"

#include "core/UserInfo.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

namespace script = testsupport::lordscript;
using table::ReplayBar;

constexpr std::uint32_t kTableNumber = 515001;
constexpr std::uint16_t kKind = 151;

class ZmzReplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::openDesignScreen();
        engine::clock::setNow(1700000000.0);
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        testsupport::runFrames(1);
        Self_RecordLayer::createObject(kTableNumber, 4242, testsupport::systemTime(2026, 12, 27));
        dialog = Self_RecordLayer::s_pInstance;
        ASSERT_NE(dialog, nullptr);
    }

    void TearDown() override
    {
        Self_RecordLayer::hideModal();
        testsupport::runFrames(2);
        engine::clock::useSystemClock();
    }

    static std::vector<std::uint8_t> recordedHand() { return script::recordedRound(kTableNumber, false); }

    static void deliver(std::vector<std::uint8_t> data)
    {
        UserInfo::instance()->m_dwReplyCount = static_cast<std::uint32_t>(data.size());
        engine::NotificationCenter::getInstance()->postNotification("LOGON_REQ_REPLAYDATA_RESULT", data.data());
    }

    static zmz::LordScene* table() { return zmz::LordMessageController::instance()->m_Scene; }
    static engine::Node* bar(int tag) { return table()->getMainLayout()->getChildByTag(tag); }
    static std::size_t shown(int tag) { return table()->getReplayHandCards().at(tag).size(); }

    static void shoot(const std::string& name)
    {
        testsupport::shoot("zmz", name);
    }

    // A node's box in world coordinates.
    static engine::Rect worldBox(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace({0, 0});
        const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
        return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    }

    // The boxes of the visible cards under a hand or played row.
    static void cardBoxes(const engine::Node* node, std::vector<engine::Rect>& boxes)
    {
        for (const engine::Node* child : node->getChildren()) {
            if (!child->isVisible()) {
                continue;
            }
            if (dynamic_cast<const engine::ui::ImageView*>(child) != nullptr) {
                boxes.push_back(worldBox(child));
            }
            cardBoxes(child, boxes);
        }
    }

    Self_RecordLayer* dialog = nullptr;
};

// The chat button stays during a replay, but no open hand or played row may lie under it, from the
// deal to the end of the hand.
TEST_F(ZmzReplay, TheChatButtonCoversNoCardOfTheReplay)
{
    deliver(recordedHand());
    ASSERT_NE(table(), nullptr);
    engine::ui::Button* chat = table()->getTalkButton();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->isVisible());
    const engine::Rect button = worldBox(chat);
    const engine::Rect screen(0, 0, 1280, 800);
    EXPECT_TRUE(screen.containsPoint(button.origin) &&
                screen.containsPoint({button.getMaxX(), button.getMaxY()})) << "the button stays on the screen";
    for (int step = 0; step < 40 && table() != nullptr && dialog->getReplayKind() != 0; ++step) {
        testsupport::runSeconds(0.5, 0.05f);
        std::vector<engine::Rect> cards;
        for (int pos = 0; pos < 3; ++pos) {
            if (table()->getReplayHandWidget(pos)->isVisible()) {
                cardBoxes(table()->getReplayHandWidget(pos), cards);
            }
            if (table()->getTakeoutCardsWidget(pos)->isVisible()) {
                cardBoxes(table()->getTakeoutCardsWidget(pos), cards);
            }
        }
        for (const engine::Rect& card : cards) {
            EXPECT_FALSE(card.intersectsRect(button))
                << "at step " << step << " a card at (" << card.origin.x << ", " << card.origin.y << ") "
                << card.size.width << " x " << card.size.height << " lies under the chat button";
        }
        if (step == 4) {
            shoot("zmz-replay-chat.png");
        }
    }
}

TEST_F(ZmzReplay, ARecordedHandPlaysOnItsTableWithEveryControl)
{
    deliver(recordedHand());
    ASSERT_EQ(dialog->getReplayKind(), kKind);
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table()->getParent(), dialog);
    EXPECT_FALSE(table()->getRecordButton()->isVisible()) << "no recording in a replay";
    EXPECT_FALSE(table()->getHandCardsWidget()->isVisible());

    // The first tick deals to every chair and plays the first card. The viewer sits in chair 2:
    // chair 2 is the own view (136), chair 0 the right (137), chair 1 the left (138).
    testsupport::runSeconds(1.25, 0.05f);
    EXPECT_EQ(shown(136), 16u);
    EXPECT_EQ(shown(137), 15u) << "chair 0 played its 3";
    EXPECT_EQ(shown(138), 16u);
    for (int pos = 0; pos < 3; ++pos) {
        EXPECT_TRUE(table()->getReplayHandWidget(pos)->isVisible());
    }
    EXPECT_EQ(table()->getReplayHandWidget(2)->cardCount(), 15);

    // Faster and slower change the step by half a second each.
    ASSERT_TRUE(testsupport::tapWidget(bar(ReplayBar::kFasterTag)));
    EXPECT_NEAR(dialog->getInterval(), 0.7f, 1e-5);
    ASSERT_TRUE(testsupport::tapWidget(bar(ReplayBar::kSlowerTag)));
    ASSERT_TRUE(testsupport::tapWidget(bar(ReplayBar::kSlowerTag)));
    EXPECT_NEAR(dialog->getInterval(), 1.7f, 1e-5);
    ASSERT_TRUE(testsupport::tapWidget(bar(ReplayBar::kFasterTag)));

    // Pause holds the hand where it is; the same button goes on.
    ASSERT_TRUE(testsupport::tapWidget(bar(ReplayBar::kPauseTag)));
    EXPECT_TRUE(dialog->isPaused());
    const std::size_t at = dialog->getFeeder().position();
    testsupport::runSeconds(4.0, 0.05f);
    EXPECT_EQ(dialog->getFeeder().position(), at);
    ASSERT_TRUE(testsupport::tapWidget(bar(ReplayBar::kPauseTag)));
    EXPECT_FALSE(dialog->isPaused());
    testsupport::runSeconds(6.8, 0.05f);
    EXPECT_EQ(shown(138), 15u) << "chair 1 played its 9";
    EXPECT_EQ(shown(136), 10u) << "chair 2 played its 2 and the straight";
    shoot("zmz-replay-controls.png");

    // Leave asks first; cancel and the close button keep the replay, OK ends it at the next frame.
    ASSERT_TRUE(testsupport::tapWidget(bar(ReplayBar::kExitTag)));
    engine::Node* prompt = bar(ReplayBar::kPromptTag);
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(prompt->isVisible());
    ASSERT_TRUE(testsupport::tapWidget(prompt->getChildByTag(ReplayBar::kPromptCancelTag)));
    EXPECT_FALSE(prompt->isVisible());
    ASSERT_TRUE(testsupport::tapWidget(bar(ReplayBar::kExitTag)));
    EXPECT_EQ(bar(ReplayBar::kPromptTag), prompt) << "the prompt is made once";
    ASSERT_TRUE(testsupport::tapWidget(prompt->getChildByTag(ReplayBar::kPromptCloseTag)));
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_EQ(dialog->getReplayKind(), kKind);
    ASSERT_TRUE(testsupport::tapWidget(bar(ReplayBar::kExitTag)));
    ASSERT_TRUE(testsupport::tapWidget(prompt->getChildByTag(ReplayBar::kPromptOkTag)));
    EXPECT_EQ(dialog->getReplayKind(), kKind);
    testsupport::runFrames(2);
    EXPECT_EQ(dialog->getReplayKind(), 0);
    EXPECT_FALSE(dialog->isTimerRunning());
}

// The open hands leave out the bytes that stand for no card, ignore cards not in the hand, and a
// chair without a view position has none.
TEST_F(ZmzReplay, OpenHandsKeepOnlyRealCards)
{
    deliver(recordedHand());
    zmz::LordScene* scene = table();
    ASSERT_NE(scene, nullptr);
    std::vector<unsigned char> cards{0x03, 0x00, 0x14, 0xFF, 0x25};
    scene->setTakoutReplayingCards(1, cards.data(), static_cast<int>(cards.size()), true);
    EXPECT_EQ(scene->getReplayHandCards().at(138), (zmz::CardList{0x03, 0x14, 0x25}));
    std::vector<unsigned char> played{0x14, 0x3A, 0x00};
    scene->removeHandReplayingCards(1, played.data(), 3);
    EXPECT_EQ(scene->getReplayHandCards().at(138), (zmz::CardList{0x03, 0x25})) << "0x3A was not in the hand";
    EXPECT_EQ(scene->getReplayHandWidget(0)->cardCount(), 2);

    testsupport::LogCapture logs;
    scene->setTakoutReplayingCards(7, cards.data(), 5, true);
    scene->removeHandReplayingCards(7, played.data(), 3);
    EXPECT_TRUE(logs.contains("setTakoutReplayingCards, tag == 0"));
    EXPECT_TRUE(logs.contains("removeHandReplayingCards, tag == 0"));
    EXPECT_EQ(scene->getReplayHandCards().size(), 1u);
}

} // namespace
