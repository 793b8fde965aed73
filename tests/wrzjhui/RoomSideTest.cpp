// The Zha Jin Hua table's room side against the scripted game server: chat and voice both
// ways, the notice bar, a dismissal voted and refused, the final settlement of a private table,
// and the ways of leaving. The player's own actions are taps on the table's widgets.

#include "TableFixture.h"

#include "wrzjh/SoundManager.h"
#include "wrzjh/ui/Emotion.h"
#include "wrzjh/ui/GameEnd.h"

#include "engine/anim/ArmatureData.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <set>
#include "wrzjh/ui/Leave.h"
#include "wrzjh/ui/PlayerInfoDetail.h"
#include "wrzjh/ui/Setting.h"

#include "table/ChatPanel.h"
#include "table/DismissDialogs.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/HallRecords.h"
#include "core/PromptLayer.h"
#include "core/SoundRecordController.h"

#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "support/RoomRequests.h"
#include "support/TouchDriver.h"

#include <fstream>

namespace zjhui {
namespace {

using wrzjh::GameScene;

const RoomCommand kStandUp = ROOM_STAND_UP;

class RoomSide : public Table {
protected:
    // The table in a hand: everyone seated and playing, the cards dealt.
    void inAHand()
    {
        user->setEnterGameType(ENTER_GAME_CREATE_TABLE);
        user->setNewTableId(zjhtest::kTableNumber);
        openTable();
        seatEveryone(USER_STATUS_PLAYING);
        sendFriendScores();
        zjh::Start start;
        start.playing = {1, 1, 1, 1, 1};
        start.limits = {100, 200, 300, 400, 500};
        dealt(start);
    }

    // Text of the first bubble on the table, and the seat it stands at.
    engine::ui::Text* bubbleText() const
    {
        for (engine::Node* child : scene->getBg()->getChildren()) {
            if (child->getLocalZOrder() == 2998 && child->getChildByTag(1) != nullptr) {
                return dynamic_cast<engine::ui::Text*>(child->getChildByTag(1));
            }
        }
        return nullptr;
    }

    bool effectStarted(const std::string& path) const
    {
        for (const auto& e : engine::AudioEngine::getInstance()->effectsStarted()) {
            if (e.path == path) {
                return true;
            }
        }
        return false;
    }

    // Holds the voice button for `seconds`; the encoder then reports a file of `bytes` bytes.
    std::vector<PeerFrame> record(double seconds, std::size_t bytes)
    {
        return sentBy([&] { testsupport::holdToRecord(scene->getRecordButton(), seconds, bytes, advance); });
    }

    table::DismissVote* vote() const
    {
        return dynamic_cast<table::DismissVote*>(scene->getBg()->getChildByTag(GameScene::kDismissTipTag));
    }
    table::DismissRefusal* refusal() const
    {
        return dynamic_cast<table::DismissRefusal*>(scene->getBg()->getChildByTag(GameScene::kNoDismissTipTag));
    }
    std::string prompt() const { return PromptLayer::getCurrent() != nullptr ? PromptLayer::getCurrent()->getText() : ""; }
    bool tableShown() const { return engine::Director::getInstance()->getRunningScene() == scene->getParent(); }
};

TEST_F(RoomSide, ChatGoesToTheServerInAHandAndTheOthersLinesShowAtTheirSeats)
{
    inAHand();
    // The chat button opens the panel; a phrase goes out as its number, the panel hides.
    tapped(scene->getChatButton());
    auto* panel = dynamic_cast<table::ChatPanel*>(scene->getBg()->getChildByTag(GameScene::kEmotionTag));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    tapped(panel->getTabImage(0));
    auto sent = tapped(panel->getPhraseItem(3));
    auto lines = framesOf(sent, ROOM_USER_CHAT);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(testsupport::readLE(lines[0].payload, 2, 4), 0u) << "a phrase, by its number";
    EXPECT_EQ(testsupport::readLE(lines[0].payload, 10, 2), static_cast<unsigned>('3'));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(bubbleText(), nullptr) << "the own line shows when the server sends it back";

    // An expression goes out by its index.
    tapped(scene->getChatButton());
    tapped(panel->getTabImage(1));
    sent = tapped(panel->getEmoticon(5));
    auto faces = framesOf(sent, ROOM_USER_EXPRESSION);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(testsupport::readLE(faces[0].payload, 0, 2), 5u);

    // The east player's typed line: a bubble right of his seat (views 3 and 4 look left).
    ASSERT_EQ(feedOne(TableScript::chat(1002, 1, "快点下注")), 1);
    engine::ui::Text* text = bubbleText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "快点下注");
    const engine::Vec2 bubbleAt = text->getParent()->getPosition();
    EXPECT_EQ(bubbleAt, engine::Vec2(640 + 440 - 270, 400 - 158 + 110));
    // The west player's phrase 6 speaks the woman's first line; his expression plays at his seat.
    ASSERT_EQ(feedOne(TableScript::chat(1004, 0, "6")), 1);
    EXPECT_TRUE(effectStarted("zmz/audio/speak/w1.mp3"));
    ASSERT_EQ(feedOne(TableScript::expression(1004, 2)), 1);
    advance(0.5);
    ASSERT_FALSE(testsupport::shootScreen("wrzjh-chat.png").empty());
    // Expression 2 shows nine frames once: gone after 2.7 s.
    advance(2.5);
    EXPECT_EQ(bubbleText(), nullptr) << "bubbles go after 3 s";
}

TEST_F(RoomSide, OutOfAHandPhrasesAndExpressionsStayAtTheOwnSeatAndTextIsRefused)
{
    atPrivateTable();
    data->m_cbSelfStatus = USER_STATUS_SEATED;
    user->m_cbGender = 1;
    scene->showEmotion();
    auto sent = sentBy([&] { scene->onEmotionEvent(0, 5, ""); });
    EXPECT_TRUE(framesOf(sent, ROOM_USER_CHAT).empty());
    ASSERT_NE(bubbleText(), nullptr);
    EXPECT_EQ(bubbleText()->getString(), wrzjh::kQuickPhrases[5]);
    EXPECT_TRUE(effectStarted("zmz/audio/speak/m6.mp3"));
    sent = sentBy([&] { scene->onEmotionEvent(2, 1, "你好"); });
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(prompt(), "当前状态不允许聊天");
    // Out-of-range numbers from anywhere are refused.
    const std::size_t children = scene->getBg()->getChildrenCount();
    scene->playBiaoQing(2, 18);
    scene->playChatSound(1, 2, 12);
    scene->playBiaoQing(9, 1);
    EXPECT_EQ(scene->getBg()->getChildrenCount(), children);
}

TEST_F(RoomSide, AVoiceMessageGoesOutInPiecesAndReceivedOnesPlayTenSecondsApart)
{
    inAHand();
    advance(5.0);
    auto sent = record(2.0, 10240);
    auto pieces = framesOf(sent, ROOM_CHAT_OF_SOUND);
    ASSERT_EQ(pieces.size(), 2u) << "a full first piece and an empty last one";
    EXPECT_EQ(testsupport::readLE(pieces[0].payload, 8, 4), 0u);
    EXPECT_EQ(testsupport::readLE(pieces[1].payload, 8, 4), 2u);
    EXPECT_FALSE(scene->isRecording());
    // Four seconds later the button refuses.
    advance(3.4);
    sent = record(0.5, 300);
    EXPECT_TRUE(framesOf(sent, ROOM_CHAT_OF_SOUND).empty());
    EXPECT_EQ(prompt(), "发言间隔时间必须大于5秒");

    // Two clips from the others: the second starts ten seconds after the first, whose file goes.
    for (const StandInReply& piece : TableScript::voice(1002, std::vector<std::uint8_t>(300, 1))) {
        ASSERT_EQ(feedOne(piece), 1);
    }
    for (const StandInReply& piece : TableScript::voice(1003, std::vector<std::uint8_t>(12000, 2))) {
        ASSERT_EQ(feedOne(piece), 1);
    }
    ASSERT_EQ(DataManager::getInstance()->m_vecRecordList.size(), 2u);
    const std::string first = DataManager::getInstance()->m_vecRecordList.front().strPath;
    auto speaking = [this](int chair) { return seatAt(chair)->getVoiceIcon()->isVisible(); };
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return speaking(3); }, 1.2, zjhtest::kFrame));
    // The indicator turns through its three pictures while the clip plays.
    std::set<std::string> frames;
    for (int step = 0; step < 4; ++step) {
        frames.insert(dynamic_cast<engine::ui::ImageView*>(seatAt(3)->getVoiceIcon())->getTextureFile());
        advance(0.3);
    }
    EXPECT_EQ(frames.size(), 3u);
    advance(8.3);
    EXPECT_FALSE(speaking(4)) << "the next clip waits its turn";
    advance(0.6);
    EXPECT_TRUE(speaking(4));
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(first)) << "a played clip is deleted";
}

TEST_F(RoomSide, TheTablesMusicPlaysOnUnderTheRecordingCountdown)
{
    inAHand();
    advance(5.0);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->playBackgroundMusic("wrzjh/audio/bg.mp3", true);
    const engine::Vec2 at = testsupport::worldCentre(scene->getRecordButton());
    testsupport::TouchDriver finger;
    finger.began(at);
    ASSERT_TRUE(scene->isRecording());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "this table does not pause its sounds for a recording";
    auto seconds = [this]() -> std::string {
        engine::Node* overlay = scene->getBg()->getChildByTag(GameScene::kRecordTag);
        auto* label = overlay != nullptr ? overlay->getChildByTag<engine::ui::Text*>(1) : nullptr;
        return label != nullptr ? label->getString() : "";
    };
    EXPECT_EQ(seconds(), "10");
    // The countdown asks for the recording armature in the common animation folder.
    const char* const armature = "animation/common/yuyinanniu.ExportJson";
    const std::vector<std::string> added = engine::ArmatureDataManager::getInstance()->addedFiles();
    EXPECT_TRUE(std::find(added.begin(), added.end(), armature) != added.end() || logs.contains(armature));
    advance(3.05);
    EXPECT_EQ(seconds(), "7");
    finger.ended(at);
    EXPECT_EQ(scene->getBg()->getChildByTag(GameScene::kRecordTag), nullptr);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(RoomSide, TheNoticeBarScrollsANoticeAndAsksForMoreWhenThereIsNone)
{
    atPrivateTable();
    MSG_GP_SendMessage notice{};
    const std::u16string text = u"欢迎来到扎金花";
    std::copy(text.begin(), text.end(), notice.szContent);
    DataManager::getInstance()->insertMessage(notice);
    advance(3.05);
    ASSERT_TRUE(scene->getNoticeBar()->isVisible());
    EXPECT_EQ(scene->getNoticeLabel()->getString(), "欢迎来到扎金花");
    const float startX = scene->getNoticeLabel()->getPositionX();
    // One step of the marquee a tick, a tick every 0.01 s.
    const auto ticks = [](double seconds) { testsupport::advanceClock(seconds, 0.01f); };
    ticks(0.5);
    EXPECT_LT(scene->getNoticeLabel()->getPositionX(), startX) << "the text moves left";
    // Once the text has left and held 100 ticks the bar goes; 200 empty ticks later it asks.
    const auto asked = [this] { return login.requests(HALL_NOTICE_QUERY).size(); };
    for (int i = 0; i < 3000 && scene->getNoticeBar()->isVisible(); ++i) {
        ticks(0.01);
    }
    ASSERT_FALSE(scene->getNoticeBar()->isVisible());
    EXPECT_EQ(scene->getNoticeLabel()->getString(), "");
    ticks(1.9);
    EXPECT_EQ(asked(), 0u);
    ticks(0.2);
    EXPECT_TRUE(testsupport::runFramesUntil([&] { return asked() == 1u; }, 2.0, 0.0f));
}

TEST_F(RoomSide, ADismissalIsVotedAndRefused)
{
    inAHand();
    // The dismiss button while in a hand: the request, then the rest with its seconds.
    auto sent = tapped(scene->getDismissButton());
    EXPECT_EQ(framesOf(sent, ROOM_DISMISS_TABLE).size(), 1u);
    EXPECT_FALSE(scene->getDismissButton()->isTouchEnabled()) << "no second request before an answer";

    // The west player asks: every seated chair has a row below his, the own buttons vote.
    ASSERT_EQ(feedOne(TableScript::dismissAsk(1004)), 1);
    ASSERT_NE(vote(), nullptr);
    EXPECT_EQ(vote()->chairInRow(0), 0);
    EXPECT_EQ(vote()->getStatus(0)->getString(), "申请解散房间，是否同意?");
    EXPECT_EQ(vote()->getName(3)->getString(), "玩家[东家]");
    ASSERT_FALSE(testsupport::shootScreen("wrzjh-dismiss.png").empty());
    ASSERT_EQ(feedOne(TableScript::dismissVote(1, 1)), 1);
    EXPECT_EQ(vote()->getStatus(1)->getString(), "同意");
    sent = tapped(vote()->getPanel()->getChildByTag(table::DismissVote::kAgreeTag));
    auto votes = framesOf(sent, ROOM_DISMISS_OK);
    ASSERT_EQ(votes.size(), 1u);
    EXPECT_EQ(testsupport::readLE(votes[0].payload, 0, 2), 0u) << "the applicant's chair";
    EXPECT_EQ(testsupport::readLE(votes[0].payload, 2, 1), 1u);

    // The east player refuses: the notice names him, the vote goes, the button works again.
    ASSERT_EQ(feedOne(TableScript::dismissVote(3, 0)), 1);
    advance(0.2);
    ASSERT_NE(refusal(), nullptr);
    EXPECT_EQ(refusal()->getName()->getString(), "东家");
    EXPECT_EQ(vote(), nullptr);
    EXPECT_TRUE(scene->getDismissButton()->isTouchEnabled());
    tapped(refusal()->getPanel()->getChildByTag(table::DismissRefusal::kConfirmTag));
    advance(0.2);
    EXPECT_EQ(refusal(), nullptr);
    // Ten seconds after the first request the rest still has ten to go.
    advance(9.6);
    sent = tapped(scene->getDismissButton());
    EXPECT_TRUE(framesOf(sent, ROOM_DISMISS_TABLE).empty());
    EXPECT_EQ(prompt(), "无法申请解散，剩余时间10秒");
    // A chair out of range is refused by the controller.
    EXPECT_EQ(feedOne(TableScript::dismissVote(7, 0)), 0);
}

TEST_F(RoomSide, TheVoteLeavesTheRowsOfEmptyChairsEmpty)
{
    atPrivateTable();
    // Only chairs 0, 1 and 3 stay; chair 1 asks.
    data->removePlayerInfo(1003);
    data->removePlayerInfo(zjhtest::kOwnID);
    user->setSeatId(3);
    data->setDismissUser(1005);
    scene->showDismiss(true);
    advance(0.1);
    ASSERT_NE(vote(), nullptr);
    EXPECT_NE(vote()->getName(1), nullptr);
    EXPECT_EQ(vote()->getName(2), nullptr) << "an empty chair has no row";
    EXPECT_EQ(vote()->getName(4), nullptr);
    const float row0 = vote()->getName(1)->getPositionY();
    EXPECT_FLOAT_EQ(vote()->getName(3)->getPositionY(), row0 - 80) << "chair 3 keeps row 2";
    EXPECT_FLOAT_EQ(vote()->getName(0)->getPositionY(), row0 - 160) << "chair 0 keeps row 4";
    // A vote for the empty chair changes nothing; the countdown votes by itself at the end.
    vote()->updateUserDismissInfo(2, 1);
    const auto sent = sentBy([&] { advance(181.5); });
    const auto votes = framesOf(sent, ROOM_DISMISS_OK);
    ASSERT_EQ(votes.size(), 1u);
    EXPECT_EQ(testsupport::readLE(votes[0].payload, 2, 1), 1u);
}

TEST_F(RoomSide, ThePrivateTableEndsWithTheFinalSettlementAndItsExitLeaves)
{
    inAHand();
    // The last hand ends while the dismissal vote is up; the records arrive, the own one last.
    ASSERT_EQ(feedOne(TableScript::dismissAsk(1004)), 1);
    ASSERT_EQ(feedOne(zjhtest::finalRecord(1002, 3, 300, 520)), 1);
    ASSERT_EQ(feedOne(zjhtest::finalRecord(1003, 1, 50, -200)), 1);
    ASSERT_EQ(feedOne(zjhtest::finalRecord(1004, 2, 120, 520)), 1);
    ASSERT_EQ(feedOne(zjhtest::finalRecord(1005, 0, 0, -400)), 1);
    ASSERT_EQ(feedOne(zjhtest::finalRecord(zjhtest::kOwnID, 4, 260, -440)), 1);
    EXPECT_EQ(vote()->getChildrenCount(), 0u) << "the vote is emptied";
    advance(2.1);
    auto* end = dynamic_cast<wrzjh::GameEnd*>(scene->getBg()->getChildByTag(GameScene::kGameEndTag));
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->isVisible());
    EXPECT_EQ(end->getList()->getItems().size(), 5u);
    // The tie of 520 goes to the lower chair (0, the west player); the owner is the own player.
    EXPECT_NE(end->panelOf(0)->getChildByTag(wrzjh::GameEnd::kPanelTag)->getChildByTag(wrzjh::GameEnd::kWinnerTag), nullptr);
    EXPECT_EQ(end->panelOf(3)->getChildByTag(wrzjh::GameEnd::kPanelTag)->getChildByTag(wrzjh::GameEnd::kWinnerTag), nullptr);
    EXPECT_NE(end->panelOf(2)->getChildByTag(wrzjh::GameEnd::kPanelTag)->getChildByTag(wrzjh::GameEnd::kOwnerTag), nullptr);
    auto* total = dynamic_cast<engine::ui::Text*>(
        end->panelOf(2)->getChildByTag(wrzjh::GameEnd::kPanelTag)->getChildByTag(wrzjh::GameEnd::kTotalTag));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getString(), "-440");
    EXPECT_EQ(end->ownScore(), -440);
    // The list and the exit button lie inside the frame: the list scrolls the panels it cannot hold.
    engine::Node* frame = end->getChildByTag(wrzjh::GameEnd::kBackgroundTag);
    const engine::Rect inside{{0, 0}, frame->getContentSize()};
    for (const engine::Node* part : {static_cast<engine::Node*>(end->getList()), frame->getChildByTag(table::FinalSettlement::kExitTag)}) {
        const engine::Rect box = part->getBoundingBox();
        EXPECT_TRUE(inside.containsPoint({box.getMinX(), box.getMinY()}) && inside.containsPoint({box.getMaxX(), box.getMaxY()}));
    }
    EXPECT_GT(end->getList()->getInnerContainerSize().width, end->getList()->getContentSize().width);
    // The fallback head follows the shown player's gender, as at the seat: 东家 is a woman whose
    // face number would be a man's.
    auto* head = dynamic_cast<engine::ui::ImageView*>(end->headOf(3)->getChildByTag(wrzjh::GameEnd::kHeadTag));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getTextureFile(), "head/head_50.png");
    ASSERT_FALSE(testsupport::shootScreen("wrzjh-settlement.png").empty());

    // Exit between hands: stand up at once, the link closes and the table goes.
    data->m_cbSelfStatus = USER_STATUS_SEATED;
    user->m_cbUserStatus = USER_STATUS_SEATED;
    scene->retain();
    // The link closes as the table goes: what was sent is read from the server afterwards.
    testsupport::tapWidget(end->getChildByTag(wrzjh::GameEnd::kBackgroundTag)->getChildByTag(table::FinalSettlement::kExitTag));
    advance(0.3);
    ASSERT_TRUE(server.waitForRequests(kStandUp, 1));
    const auto ups = server.requests(kStandUp);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(testsupport::readLE(ups[0].payload, 4, 1), 1u) << "forced";
    EXPECT_FALSE(tableShown());
    EXPECT_EQ(zjh->m_Scene, nullptr);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING", 9), 0);
    scene->release();
}

TEST_F(RoomSide, LeavingMidHandWarnsAndLeavesTwoSecondsLater)
{
    inAHand();
    scene->retain();
    auto sent = sentBy([&] { zjh->clearMainScene(false); });
    EXPECT_TRUE(framesOf(sent, kStandUp).empty());
    EXPECT_EQ(prompt(), "您正在游戏中，强行退出将被系统托管代打!");
    EXPECT_TRUE(tableShown());
    advance(2.1);
    EXPECT_TRUE(server.waitForRequests(kStandUp, 1));
    EXPECT_FALSE(tableShown());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING", 9), 0);
    scene->release();
}

TEST_F(RoomSide, ALostLinkLeavesAfterThreeSecondsWithoutStandingUp)
{
    inAHand();
    scene->retain();
    engine::NotificationCenter::getInstance()->postNotification("GAME_DISCONNECT");
    EXPECT_EQ(prompt(), "与服务器断开连接，3秒后自动退出游戏");
    advance(2.9);
    EXPECT_TRUE(tableShown());
    advance(0.2);
    EXPECT_FALSE(tableShown());
    EXPECT_TRUE(server.requests(kStandUp).empty());
    EXPECT_EQ(user->m_nCurrentServerID, 0);
    scene->release();
}

TEST_F(RoomSide, TheTableLabelsAndTheInvitationFollowThePrivateTable)
{
    atPrivateTable();
    EXPECT_EQ(scene->getRoomNumLabel()->getString(), std::to_string(zjhtest::kTableNumber));
    EXPECT_EQ(scene->getGameCountLabel()->getString(), "第0/8局");
    EXPECT_TRUE(scene->getInviteButton()->isVisible());
    EXPECT_TRUE(scene->getDismissButton()->isVisible());
    tapped(scene->getInviteButton());
    EXPECT_FALSE(scene->getInviteButton()->isTouchEnabled()) << "resting after an invitation";
    advance(5.1);
    EXPECT_TRUE(scene->getInviteButton()->isTouchEnabled());
    // The hand starts: the invitation goes.
    zjh::Start start;
    start.playing = {1, 1, 1, 1, 1};
    dealt(start);
    EXPECT_FALSE(scene->getInviteButton()->isVisible());
}

TEST_F(RoomSide, BackFromTheBackgroundMessagesFlowAgainOneSecondLater)
{
    atPrivateTable();
    MainController::getInstance()->pauseMsg(true);
    engine::NotificationCenter::getInstance()->postNotification("DELAY_REMUSE_MUSIC");
    advance(0.9);
    EXPECT_TRUE(net->isPause());
    advance(0.2);
    EXPECT_FALSE(net->isPause());
}

TEST_F(RoomSide, AnOrdinaryRoomsTableHasNoDismissalAndNoShare)
{
    user->setEnterGameType(ENTER_GAME_TABLE_LIST);
    openTable();
    seatEveryone();
    EXPECT_FALSE(scene->getDismissButton()->isVisible());
    // The invitation stays as it was made, whatever the table asks.
    scene->showInvite(false);
    EXPECT_TRUE(scene->getInviteButton()->isVisible());
    scene->showGameEndInfo();
    testsupport::runFrames(1, 0.0f);
    auto* end = dynamic_cast<wrzjh::GameEnd*>(scene->getBg()->getChildByTag(GameScene::kGameEndTag));
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->getShareButton()->isVisible());
    EXPECT_TRUE(end->getList()->getItems().empty()) << "no final records, no panels";
}

// ---- the settings dialog ----

TEST_F(RoomSide, SettingsBarsHoldTheThumbInsideAndTheButtonsSetTheVolume)
{
    atPrivateTable();
    tapped(scene->getSettingButton());
    auto* setting = dynamic_cast<wrzjh::Setting*>(scene->getBg()->getChildByTag(GameScene::kSettingTag));
    ASSERT_NE(setting, nullptr);
    ASSERT_FALSE(testsupport::shootScreen("wrzjh-settings.png").empty());
    wrzjh::SoundManager* sound = wrzjh::SoundManager::instance();
    // Drags past either end stop at the end.
    const engine::Vec2 thumb = testsupport::worldCentre(setting->musicThumb());
    testsupport::dragFromTo(thumb, thumb + engine::Vec2{900, 0});
    EXPECT_FLOAT_EQ(setting->musicPercent(), 100);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 1.0f);
    testsupport::dragFromTo(testsupport::worldCentre(setting->musicThumb()), thumb - engine::Vec2{900, 0});
    EXPECT_FLOAT_EQ(setting->musicPercent(), 0);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.0f);
    // The on button sets the volume but leaves the thumb.
    const float x = setting->musicThumb()->getPositionX();
    setting->onTouchButton(wrzjh::Setting::kMusicOnTag);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 1.0f);
    EXPECT_FLOAT_EQ(setting->musicThumb()->getPositionX(), x);
    setting->onTouchButton(wrzjh::Setting::kEffectOffTag);
    EXPECT_FLOAT_EQ(sound->getEffectValue(), 0.0f);

    // Outside a hand every tap asks; in a hand the second within 20 s shows the rest.
    data->m_cbSelfStatus = USER_STATUS_SEATED;
    auto sent = sentBy([&] {
        tapped(setting->dismissButton());
        tapped(setting->dismissButton());
    });
    EXPECT_EQ(framesOf(sent, ROOM_DISMISS_TABLE).size(), 2u);
    data->m_cbSelfStatus = USER_STATUS_PLAYING;
    sent = sentBy([&] {
        tapped(setting->dismissButton());
        tapped(setting->dismissButton());
    });
    EXPECT_EQ(framesOf(sent, ROOM_DISMISS_TABLE).size(), 1u);
    EXPECT_EQ(prompt(), "无法申请解散，剩余时间20秒");
    // A tap beside the dialog hides it; the next opening shows the same one.
    ASSERT_TRUE(testsupport::tapAt({20, 20}));
    EXPECT_FALSE(setting->isVisible());
    scene->showSetting();
    EXPECT_EQ(scene->getBg()->getChildByTag(GameScene::kSettingTag), setting);
    EXPECT_TRUE(setting->isVisible());
}

} // namespace
} // namespace zjhui

namespace zjhui {
namespace {

// ---- the views no live path opens ----

class Dormant : public RoomSide, public wrzjh::LeaveListener {
protected:
    void onLeaveEvent(int event) override { answers.push_back(event); }
    std::vector<int> answers;
};

TEST_F(Dormant, ThePlayerCardShowsTheRecordAndItsRate)
{
    atPrivateTable();
    struct Case {
        int wins;
        int losses;
        const char* record;
        const char* rate;
    };
    const Case cases[] = {{0, 0, "战绩：0胜/0负", "胜率： 0.00%"}, {3, 1, "战绩：3胜/1负", "胜率：75.00%"}, {1, 2, "战绩：1胜/2负", "胜率：33.33%"}};
    for (const Case& c : cases) {
        table::PlayerCard* card = wrzjh::PlayerInfoDetail::create();
        wrzjh::PlayerInfoDetail::setSuccesses(card, c.wins, c.losses);
        wrzjh::PlayerInfoDetail::setGold(card, 12345678901LL);
        EXPECT_EQ(card->textOf(wrzjh::PlayerInfoDetail::kRecordTag), c.record);
        EXPECT_EQ(card->textOf(wrzjh::PlayerInfoDetail::kRateTag), c.rate);
        EXPECT_EQ(card->textOf(wrzjh::PlayerInfoDetail::kGoldTag), "Torvel币：12345678901");
        EXPECT_EQ(card->getChildByTag(table::PlayerCard::kIdTag), nullptr) << "no ID line at this table";
    }
    // Shown beside a seat, the next touch anywhere takes it away.
    scene->showPlayerInfoDetail({300, 300}, 1002);
    ASSERT_TRUE(testsupport::tapAt({1200, 50}));
    testsupport::runFrames(2, 0.0f);
    for (engine::Node* child : scene->getChildren()) {
        EXPECT_EQ(dynamic_cast<table::PlayerCard*>(child), nullptr);
    }
}

TEST_F(Dormant, TheLeaveDialogAnswersItsListenerAndAToastReplacesTheLastOne)
{
    atPrivateTable();
    wrzjh::Leave* leave = wrzjh::Leave::create(this);
    leave->retain();
    scene->addChild(leave, 5000);
    testsupport::runFrames(1, 0.0f);
    tapped(leave->getBackground()->getChildByTag(wrzjh::Leave::kNextTag));
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_FALSE(leave->isVisible());
    leave->setVisible(true);
    tapped(leave->getBackground()->getChildByTag(wrzjh::Leave::kLeaveTag));
    EXPECT_EQ(answers, (std::vector<int>{1, 0}));
    leave->setVisible(true);
    ASSERT_TRUE(testsupport::tapAt({10, 10}));
    EXPECT_EQ(leave->getParent(), nullptr) << "a touch beside it removes it";
    leave->release();

    scene->showToast("一");
    scene->showToast("二");
    auto* toast = dynamic_cast<table::Toast*>(scene->getChildByTag(GameScene::kToastTag));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getText(), "二");
    int toasts = 0;
    for (engine::Node* child : scene->getChildren()) {
        toasts += dynamic_cast<table::Toast*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(toasts, 1);
    advance(2.1);
    EXPECT_EQ(scene->getChildByTag(GameScene::kToastTag), nullptr);
}

} // namespace
} // namespace zjhui
