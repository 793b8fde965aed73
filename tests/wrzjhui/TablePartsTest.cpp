// The Zha Jin Hua table's betting bar outside the own turn, the clock's digits, custom head
// pictures at the seats, the round result's share, rows and outcome, and the chat panel.

#include "TableFixture.h"

#include "wrzjh/ui/Clock.h"

#include "table/ChatPanel.h"

#include "support/GameServerStandIn.h"
#include "support/LogCapture.h"

#include "core/HallRecords.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <memory>

namespace zjhui {
namespace {

using wrzjh::Operate;

// Give up, follow, raise and compare: the buttons that spend or forfeit.
std::vector<engine::ui::Button*> spendingButtons(Operate* bar)
{
    return {bar->giveUpButton(), bar->followButton(), bar->addButton(), bar->compareButton()};
}

class Bar : public Table {
protected:
    // What a tap sends, whether or not the widget takes it.
    std::vector<PeerFrame> tapsSend(const engine::Node* widget)
    {
        return sentBy([&] {
            testsupport::tapWidget(widget);
            testsupport::runFrames(2, 0.0f);
        });
    }
};

TEST_F(Bar, OutsideTheOwnTurnTheBarSendsNothing)
{
    atPrivateTable();
    ASSERT_EQ(bar()->getState(), Operate::kIdle);
    for (engine::ui::Button* button : spendingButtons(bar())) {
        EXPECT_TRUE(only(tapsSend(button), wrzjh::SUB_C_GIVE_UP).empty()) << "no give-up before any hand";
        EXPECT_TRUE(only(tapsSend(button), wrzjh::SUB_C_ADD_SCORE).empty()) << "no bet before any hand";
    }

    // A hand the own player sat down too late for: the others play, the bar stays shut.
    zjh::Start start = startAll();
    start.playing[2] = 0;
    dealt(start);
    ASSERT_EQ(feedOne(zjh::addScore(2, 1, 10, 1)), 1);
    for (engine::ui::Button* button : spendingButtons(bar())) {
        const std::vector<PeerFrame> sent = tapsSend(button);
        EXPECT_TRUE(only(sent, wrzjh::SUB_C_ADD_SCORE).empty()) << "no bet for a hand he is not in";
        EXPECT_TRUE(only(sent, wrzjh::SUB_C_GIVE_UP).empty());
    }
    EXPECT_TRUE(only(tapsSend(bar()->lookButton()), wrzjh::SUB_C_LOOK_CARD).empty()) << "no cards to look at";
}

TEST_F(Table, TheClocksDigitsAreCellsOfItsPicture)
{
    atPrivateTable();
    auto* digits = dynamic_cast<engine::ui::TextAtlas*>(scene->getClock()->getChildByTag(wrzjh::Clock::kNumberTag));
    ASSERT_NE(digits, nullptr);
    digits->setString("0");
    const engine::Size glyph = digits->getContentSize();
    const engine::Size picture = engine::ui::ImageView::create(wrzjh::Clock::kDigits)->getContentSize();
    ASSERT_GT(glyph.width, 0);
    EXPECT_EQ(picture.height, glyph.height) << "one row of digits, as tall as a glyph";
    EXPECT_GE(picture.width, 10 * glyph.width) << "ten digits side by side";
    scene->getClock()->start(2, 15);
    testsupport::runFrames(1, 0.0f);
    ASSERT_FALSE(testsupport::shootScreen("wrzjh-clock.png").empty());
}


class Outcome : public Table {
protected:
    // A hand the own player wins, up to its round result.
    void playToTheResult()
    {
        dealt(startAll());
        const std::array<zjh::Cards, 5> hands{hand("9d 9c 4s"), hand("Kd Jc 9s"), hand("Ah Kh Qh"), hand("2d 3c 7s"),
                                              hand("5d 5c 3h")};
        ASSERT_EQ(feedOne(zjh::sendCard(hands)), 1);
        zjh::End end;
        end.results = {-10, -10, 40, -10, -10};
        end.cards = hands;
        end.users = {1004, 1005, zjhtest::kOwnID, 1002, 1003};
        ASSERT_EQ(feedOne(zjh::gameEnd(end)), 1);
        advance(2.5);
        ASSERT_TRUE(scene->isShowResult());
    }
};

TEST_F(Table, AnotherPlayersCustomFaceIsAskedForAndShownWhenItComes)
{
    atPrivateTable();
    // Chair 3 comes back with a custom picture of his own.
    RoomUserHeadRecord head = testsupport::GameServerStandIn::head(1002, zjhtest::kTable, 3, USER_STATUS_SEATED);
    head.m_customFaceId = 77;
    head.cbGender = 1;
    const std::size_t asked = login.requests(HALL_FACE_IMAGE_QUERY).size();
    ASSERT_EQ(feedOne(StandInReply{ROOM_USER_ENTER.mainId, ROOM_USER_ENTER.subId, testsupport::GameServerStandIn::userEnter(head, "东家")}), 1);
    ASSERT_TRUE(login.waitForRequests({HALL_FACE_IMAGE_QUERY.mainId, HALL_FACE_IMAGE_QUERY.subId}, asked + 1));
    EXPECT_EQ(testsupport::readLE(login.requests(HALL_FACE_IMAGE_QUERY).back().payload, 0, 4), 77u);
    EXPECT_NE(dynamic_cast<engine::ui::ImageView*>(seatAt(3)->getHead()), nullptr) << "the fallback meanwhile";

    const std::vector<unsigned char> picture = engine::FileUtils::getInstance()->getDataFromFile("head/head_border.png");
    auto face = std::make_unique<HallFaceImageRecord>();
    ASSERT_LE(picture.size(), sizeof face->cbImage);
    std::copy(picture.begin(), picture.end(), face->cbImage);
    // Somebody else's picture changes nothing.
    face->dwUserID = 4242;
    engine::NotificationCenter::getInstance()->postNotification("LOGON_CUSTOM_FACE_RESULT", face.get());
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(seatAt(3)->getHead()), nullptr);
    face->dwUserID = 1002;
    engine::NotificationCenter::getInstance()->postNotification("LOGON_CUSTOM_FACE_RESULT", face.get());
    auto* shown = dynamic_cast<engine::Sprite*>(seatAt(3)->getHead());
    ASSERT_NE(shown, nullptr) << "the custom picture";
    EXPECT_NEAR(shown->getContentSize().width * shown->getScaleX(), 96.0f, 0.5f) << "in the head's size";
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(seatAt(4)->getHead()), nullptr) << "only at his seat";
}

TEST_F(Outcome, TheRoundResultSharesItsPictureAndPlaysTheOutcome)
{
    atPrivateTable();
    testsupport::LogCapture built;
    playToTheResult();
    auto* result = static_cast<wrzjh::Result*>(scene->getBg()->getChildByTag(wrzjh::GameScene::kResultTag));
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->ownWon());

    // The outcome's armature is asked for by its file and played by name when it is there.
    const std::vector<std::string> files = engine::ArmatureDataManager::getInstance()->addedFiles();
    const char* const file = "wrzjh/gameEnd/VictoryShark3.ExportJson";
    EXPECT_TRUE(std::find(files.begin(), files.end(), file) != files.end() || built.contains(file)) << "asked for, found or not";
    auto* shark = findTagged<engine::Armature>(result, wrzjh::Result::kAnimationTag);
    if (shark != nullptr) {
        EXPECT_EQ(shark->getAnimation()->getCurrentMovementID(), "victory");
        EXPECT_TRUE(shark->getAnimation()->isLooping());
    }
    advance(0.5);
    ASSERT_FALSE(testsupport::shootScreen("anim-zjh-victory.png").empty());

    // Five rows and their margins are taller than the list, which scrolls.
    engine::ui::ListView* rows = result->getRows();
    ASSERT_EQ(rows->getItems().size(), 5u);
    EXPECT_EQ(rows->getContentSize().height, 500.0f);
    EXPECT_GT(rows->getInnerContainerSize().height, rows->getContentSize().height);

    // Share: the screen goes to WeChat as "ScreenShot.jpg"; the dialog stays.
    testsupport::LogCapture shares;
    engine::ui::Button* share = findTagged<engine::ui::Button>(result, wrzjh::Result::kShareTag);
    ASSERT_NE(share, nullptr);
    tapped(share);
    advance(0.2);
    ASSERT_EQ(shares.count("afterCapture, path="), 1u);
    EXPECT_EQ(shares.count("ScreenShot.jpg"), 1u);
    EXPECT_TRUE(scene->isShowResult());
}

// The Pao De Kuai panel: the line of typed text under every page, and no tab for typing.
TEST_F(Table, TheChatPanelKeepsItsTextLineUnderEveryPage)
{
    atPrivateTable();
    testsupport::tapWidget(scene->getChatButton());
    auto* panel = dynamic_cast<table::ChatPanel*>(scene->getBg()->getChildByTag(wrzjh::GameScene::kEmotionTag));
    ASSERT_NE(panel, nullptr);
    for (int tab : {0, 1}) {
        testsupport::tapWidget(panel->getTabImage(tab));
        testsupport::runFrames(1, 0.0f);
        EXPECT_TRUE(panel->getWordBar()->isVisible()) << "tab " << tab;
        EXPECT_TRUE(panel->getEditBox()->isVisible()) << "tab " << tab;
    }
    engine::Node* typing = panel->getTabImage(2);
    EXPECT_TRUE(typing == nullptr || !typing->isVisible()) << "no 文字 tab";
    ASSERT_FALSE(testsupport::shootScreen("wrzjh-chat-panel.png").empty());
}

} // namespace
} // namespace zjhui
