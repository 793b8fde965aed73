// The Pao De Kuai table around its hands: back from the background, leaving with its sounds, the
// private-table labels by entry, every seat's score and role mark, the chat from the menu, the
// trust button while the cards fly, and the seat's pictures (arrival, custom faces).

#include "TableFixture.h"

#include "zmz/SoundManager.h"
#include "zmz/ui/TopMenu.h"

#include "core/HallRecords.h"
#include "core/NetworkManager.h"
#include "core/UserInfo.h"
#include "core/Util.h"

#include "engine/platform/Audio.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <ctime>
#include <memory>

namespace zmzui {
namespace {

using zmz::LordScene;
using zmz::PlayerInfo;
using zmz::TopMenu;

// Most tests here start with sitDown, which pushes the real table scene. The label test builds
// scenes by hand instead, because entry and server rule must differ from case to case.
class TableLife : public TableFixture {
protected:
    // Compares whole strings, so a label that merely contains the wanted text does not count.
    static bool has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(TableLife, BackFromTheBackgroundTheTableListensAgainOneSecondLater)
{
    sitDown();
    NetworkManager* net = NetworkManager::getInstance();
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    // Either notice has to end the pause. Each pass ends with the network running again, so the
    // next one starts from the same state.
    for (const char* back : {"GAME_ENTER_FROEGROUND", "DELAY_REMUSE_MUSIC"}) {
        SCOPED_TRACE(back);
        notices->postNotification("GAME_ENTER_BACKGROUND");
        EXPECT_TRUE(net->isPause());
        notices->postNotification(back);
        // The two waits bracket the delay: still paused at 0.9 s, running again by 1.1 s.
        advance(0.9);
        EXPECT_TRUE(net->isPause()) << "not at once";
        advance(0.2);
        EXPECT_FALSE(net->isPause());
    }
    // and the table takes its messages again
    ASSERT_EQ(deliver(script::sendCard(kOwnChair, script::deal(7, 0), false)), 1);
}

TEST_F(TableLife, LeavingTheTableStopsItsMusicAndEffects)
{
    sitDown();
    zmz::SoundManager::instance()->playBgMusic(1);
    zmz::SoundManager::instance()->playGameSound(1);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Both must really be playing first, or the checks after leaving would pass without anything
    // having been stopped.
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    ASSERT_FALSE(audio->effectsPlaying().empty());
    engine::Director::getInstance()->popScene();
    // The scene change takes effect in the frames that follow popScene. They have zero length, so
    // no virtual time passes.
    testsupport::runFrames(2, 0.0f);
    EXPECT_EQ(table(), nullptr);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->effectsPlaying().empty());
}

// The room number and round with their titles hide at a table from the list and at a table the
// server seats; "/" and "局" stay at every table.
TEST_F(TableLife, ThePrivateTableLabelsFollowTheEntry)
{
    // The third case shows that the rule outweighs the entry: a created table would show its
    // numbers, but with server-assigned seats they are hidden.
    const struct {
        enterGameType entry;
        std::uint32_t rule;
        bool numbers;
    } cases[] = {{ENTER_GAME_TABLE_LIST, 0, false},
                 {ENTER_GAME_CREATE_TABLE, 0, true},
                 {ENTER_GAME_CREATE_TABLE, ROOM_RULE_AUTO_SEAT, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + " " + std::to_string(c.rule));
        UserInfo::instance()->setEnterGameType(c.entry);
        data->m_dwServerRule = c.rule;
        zmz::LordScene* scene = zmz::LordScene::create();
        // The data, with this case's rule already in it, has to be bound before initView builds
        // the labels. The scene is never run by the director, so the test releases it itself at
        // the end of the pass.
        scene->bindData(data);
        scene->initView();
        std::vector<std::string> texts;
        for (engine::Node* child : scene->getMainLayout()->getChildren()) {
            auto* text = dynamic_cast<engine::ui::Text*>(child);
            // Hidden labels are skipped, so below "not in the list" also covers a label that
            // exists but is not shown.
            if (text != nullptr && text->isVisible()) {
                texts.push_back(text->getString());
            }
        }
        EXPECT_EQ(has(texts, "房间号:"), c.numbers);
        EXPECT_EQ(has(texts, "第:"), c.numbers);
        EXPECT_TRUE(has(texts, "/"));
        EXPECT_TRUE(has(texts, "局"));
        scene->release();
    }
}

TEST_F(TableLife, EverySeatShowsItsScoreAndHidesItsRoleUntilAsked)
{
    sitDown();
    advance(0.5);
    shoot("zmz-seats.png");
    for (int pos = 0; pos < 3; ++pos) {
        SCOPED_TRACE(pos);
        PlayerInfo* panel = table()->getPlayerPanel(pos);
        ASSERT_NE(panel, nullptr);
        engine::Node* score = panel->getContent()->getChildByTag(table::SeatPanel::kScoreTag);
        ASSERT_NE(score, nullptr);
        EXPECT_TRUE(score->isVisible()) << "the gold text";
        panel->setGold(1500);
        // The expected text comes from the shared number formatter, so this checks that the seat
        // uses it and not how 1500 is written.
        EXPECT_EQ(panel->getScoreText(), numToShortStringWithUnit(1500));

        ASSERT_NE(panel->getRoleMark(), nullptr);
        EXPECT_FALSE(panel->getRoleMark()->isVisible());
        panel->setLord(true);
        EXPECT_TRUE(panel->getRoleMark()->isVisible());
        panel->hideLord();
        EXPECT_FALSE(panel->getRoleMark()->isVisible());
        panel->setLord(false);
        // Emptying the seat must hide the mark whatever role was set just before, and it leaves
        // the mark at its resting place: x = 73 for the right seat, 0 for the other two.
        panel->reset();
        EXPECT_FALSE(panel->getRoleMark()->isVisible()) << "an empty seat has no role";
        EXPECT_FLOAT_EQ(panel->getRoleMark()->getPositionX(), pos == 2 ? 73.0f : 0.0f);
    }
}

TEST_F(TableLife, ASeatTurnsItsFigureWhenAPlayerComesAndGoes)
{
    sitDown();
    PlayerInfo* right = table()->getPlayerPanel(2);
    // Lets the turn from the player's arrival finish, so that the action counts below belong to
    // showOut and showIn alone.
    advance(1.0);
    ASSERT_EQ(right->getFigure()->getNumberOfRunningActions(), 0u);
    right->showOut();
    EXPECT_EQ(right->getFigure()->getNumberOfRunningActions(), 1u);
    // The seat forgets its player at once, while the figure is still turning.
    EXPECT_EQ(right->getPlayerInfo(), nullptr);
    advance(0.5);
    EXPECT_EQ(right->getFigure()->getNumberOfRunningActions(), 0u);
    // The turn works on the horizontal scale, so anything other than 1 here would leave the figure
    // squeezed.
    EXPECT_FLOAT_EQ(right->getFigure()->getScaleX(), 1.0f) << "turned back";
    right->showIn(1);
    EXPECT_EQ(right->getFigure()->getNumberOfRunningActions(), 1u);
}

TEST_F(TableLife, TheMenusChatEventOpensTheChatPanel)
{
    sitDown();
    // The chat panel does not exist until it is first asked for. Menu event 0 makes it and shows
    // it under dialog tag 122.
    EXPECT_EQ(table()->getDialog(122), nullptr);
    table()->onMenuEvent(0);
    ASSERT_NE(table()->getDialog(122), nullptr);
    EXPECT_TRUE(table()->getDialog(122)->isVisible());
}

TEST_F(TableLife, TrustWaitsUntilTheCardsAreDealt)
{
    sitDown();
    engine::ui::Button* trust = table()->getTopMenu()->getButton(TopMenu::kTrustTag);
    ASSERT_NE(trust, nullptr);
    ASSERT_EQ(deliver(script::sendCard(kOwnChair, script::deal(7, 0), false)), 1);
    // The button is looked at twice during one deal: at 0.5 s the cards are still flying, at 1.7 s
    // all 16 are in the hand.
    advance(0.5);
    EXPECT_FALSE(trust->isEnabled()) << "while the cards fly";
    advance(1.2);
    EXPECT_EQ(hand()->getLeftHandCards().size(), 16u);
    EXPECT_TRUE(trust->isEnabled());
}

TEST_F(TableLife, TheNoticeBarIsBuiltHiddenAboveTheTable)
{
    sitDown();
    engine::ui::ImageView* bar = table()->getNoticeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    // The bar hangs on the scene itself and not on its main layout, so its order of 500 counts
    // among the scene's direct children.
    EXPECT_EQ(bar->getParent(), table());
    EXPECT_EQ(bar->getLocalZOrder(), 500);
    EXPECT_FLOAT_EQ(bar->getScale(), 0.677f);
}

// A custom face that arrives broken puts the default picture back instead of keeping whatever
// the seat showed before.
TEST_F(TableLife, ABrokenCustomFaceFallsBackToTheDefaultPicture)
{
    sitDown();
    PlayerInfo* left = table()->getPlayerPanel(0);
    ASSERT_NE(left->getPlayerInfo(), nullptr);
    auto record = std::make_unique<HallFaceImageRecord>();
    // The notice carries no seat, only a user ID. Taking it from the left seat's player makes the
    // face belong to that seat.
    record->dwUserID = left->getUserId();
    const std::vector<unsigned char> png = engine::FileUtils::getInstance()->getDataFromFile(
        engine::FileUtils::getInstance()->fullPathForFilename("zmz/genggaitouxiang/head/0.png"));
    ASSERT_FALSE(png.empty());
    // Guards the copy below, which would otherwise write past the record's fixed image buffer.
    ASSERT_LE(png.size(), sizeof record->cbImage);
    std::copy(png.begin(), png.end(), record->cbImage);
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    notices->postNotification("LOGON_CUSTOM_FACE_RESULT", record.get());
    // The type of the head node tells the pictures apart: a Sprite is a face that came in as data,
    // an ImageView a picture file. This good face has to arrive first, or the default picture
    // found at the end would prove nothing.
    ASSERT_NE(dynamic_cast<engine::Sprite*>(left->getHead()), nullptr) << "the face arrived";

    // Overwrites the whole buffer, PNG signature included, so the data can't be decoded. The user
    // ID stays, so the notice still reaches the same seat.
    std::fill(std::begin(record->cbImage), std::end(record->cbImage), 0x5A);
    notices->postNotification("LOGON_CUSTOM_FACE_RESULT", record.get());
    auto* head = dynamic_cast<engine::ui::ImageView*>(left->getHead());
    ASSERT_NE(head, nullptr) << "a picture file again";
    EXPECT_TRUE(head->isVisible());
}

TEST_F(TableLife, TheControllerNotesWhenTheServerLastSpoke)
{
    EXPECT_EQ(lord->getLastMessageTime(), 0);
    // The bounds are real time from std::time, not the fixture's virtual clock, which starts at a
    // fixed 1700000000. The last message of sitDown has to fall between the two readings, ends
    // included, since they count whole seconds.
    const std::time_t before = std::time(nullptr);
    sitDown();
    EXPECT_GE(lord->getLastMessageTime(), before);
    EXPECT_LE(lord->getLastMessageTime(), std::time(nullptr));
}

} // namespace
} // namespace zmzui
