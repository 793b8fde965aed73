// What the seats and the top of a live table show: the landlord's crown over the head at each
// seat, the game-count caption with its digits, and the table's sounds stopping when it is left.

#include "TableFixture.h"

#include "ddz/ui/PlayerInfo.h"

#include "engine/platform/Audio.h"
#include "engine/scene/Sprite.h"

namespace ddzui {
namespace {

// Opens the table scene with all three seats taken, changes the landlord, the game state or the
// running scene directly, and reads the resulting nodes and sounds back. Each test builds on the
// scene, data and seats its fixture prepared, and positions are compared in world space because
// the nodes may hang under different parents.
engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

class Seats : public SceneFixture {
protected:
    void SetUp() override
    {
        // Texts measured as they are drawn, for the screenshots.
        engine::installPangoTextMeasure();
        // The base set-up fills the game data that openTable binds, and seating passes each player
        // to the scene, so this order is needed.
        SceneFixture::SetUp();
        openTable();
        seatEveryone();
        testsupport::runFrames(2);
    }
};

TEST_F(Seats, TheCrownSitsAboveTheHeadAtEverySeat)
{
    for (std::uint16_t chair = 0; chair < 3; ++chair) {
        SCOPED_TRACE(chair);
        scene->setLord(chair);
        ddz::PlayerInfo* panel = scene->getPlayerPanel(scene->posOf(chair));
        ASSERT_NE(panel, nullptr);
        engine::Node* head = panel->getHead();
        ASSERT_NE(head, nullptr);
        ASSERT_TRUE(head->isVisible());
        const float headHeight = head->getContentSize().height * head->getScaleY();
        ASSERT_GT(headHeight, 40.0f);
        const engine::Vec2 headAt = head->getParent()->convertToWorldSpace(head->getPosition());
        engine::ui::ImageView* crown = panel->getCrown();
        ASSERT_TRUE(crown->isVisible());
        const engine::Vec2 crownAt = panel->convertToWorldSpace(crown->getPosition());
        EXPECT_NEAR(crownAt.x, headAt.x, 0.5f);
        // The expected crown point lies one scaled head height less 33 above the head's point: a
        // height of 100 gives 67. The check for more than 40 keeps that offset above 7.
        EXPECT_NEAR(crownAt.y, headAt.y + headHeight - 33, 0.5f);
        EXPECT_GT(crownAt.y, headAt.y) << "the crown leaves the face free";
    }
}

TEST_F(Seats, TheGameCountShowsWithItsCaption)
{
    data->setCurrentGameCount(3);
    scene->updateGameCount();
    bool caption = false;
    // A missing caption and a hidden one both leave the flag false.
    for (engine::Node* child : scene->getRoot()->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite != nullptr && sprite->getTextureFile() == "ddz/lord/jushu.png") {
            caption = sprite->isVisible();
        }
    }
    EXPECT_TRUE(caption);
    shoot("ddz-gamecount.png");
}

TEST_F(Seats, LeavingTheTableStopsItsEffectsAndMusic)
{
    audio()->playBackgroundMusic("ddz/audio/bg.mp3", true);
    const unsigned effect = audio()->playEffect("ddz/audio/speak/m1.mp3", true);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The frames let the scene change take effect before the sounds are checked.
    testsupport::runFrames(2);
    EXPECT_EQ(audio()->effect(effect).state, engine::AudioEngine::EffectState::Stopped);
    EXPECT_TRUE(audio()->effectsPlaying().empty());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(Seats, ALandlordsTwentyCardsAndHisMarkFitTheScreen)
{
    const ddz::CardList twenty = cards("3 3 4 5 5 6 7 7 8 9 T T J Q Q K A A 2 2");
    data->setHandCards(twenty.data(), static_cast<int>(twenty.size()));
    // Chair 1 is the player's own, so this hand of 17 dealt and 3 extra cards is the landlord's.
    scene->setLord(1);
    scene->setHandCards(data->getHandCards());
    testsupport::runFrames(2);
    ddz::HandCards* hand = scene->getHandCardsWidget();
    ASSERT_EQ(hand->getLeftHandCards().size(), 20u);
    engine::Node* last = hand->cardAt(19);
    // The card's right edge, taken in its own space and converted, is what must stay on the
    // screen.
    const engine::Vec2 right = last->convertToWorldSpace({last->getContentSize().width, 0});
    EXPECT_LE(right.x, VisibleRect::right().x);
    EXPECT_EQ(last->getChildrenCount(), 2u) << "the landlord's mark on the last card";
    shoot("ddz-hand20.png");
}

} // namespace
} // namespace ddzui
