// The daily draw: opened from the lobby, drawn against the login server, the spin's schedule and
// where it stops, the prize or the consolation, refusals, and the list of past prizes.
#include "HallFixture.h"
#include "Screenshot.h"

#include "hall/ui/DailyLotteryLayer.h"
#include "hall/ui/DailyLotteryRecord.h"

#include "core/PromptLayer.h"
#include "core/Util.h"

#include "engine/anim/Armature.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstring>

using halltest::HallFixture;
using halltest::ScreenFixture;
using testsupport::LoginServerStandIn;

namespace {

// The lottery state as the login server sends it. The braces zero the whole record first, so
// fields that are not set here go out as 0 and not as leftover memory.
HallLotteryConfigRecord lotteryState(std::uint32_t result, std::uint8_t drawsLeft, const std::string& text = "")
{
    HallLotteryConfigRecord record{};
    record.dwResult = result;
    Util::createTCHARWithString(text, record.szText);
    record.cbDrawsLeft = drawsLeft;
    return record;
}

// A draw's answer. Result 0 means the draw took place; the refusal test uses 3 with a text. The
// slot counts from 1, and cards is the player's new total, not the gain: a player with 4 cards who
// gets 9 here ends with 9, whatever the prize count says.
HallLotteryResultRecord drawResult(std::int32_t result, std::int32_t slot, std::uint8_t drawsLeft, std::uint32_t cards,
                                   const std::string& text = "")
{
    HallLotteryResultRecord record{};
    record.lResult = result;
    Util::createTCHARWithString(text, record.szText);
    record.nPrizeSlot = slot;
    record.cbDrawsLeft = drawsLeft;
    record.dwOpenGameCount = cards;
    return record;
}

// One record of the history. The whole-road test sends mode 0 first, mode 1 for each prize and
// mode 2 last, and only the mode 1 records become rows.
CMD_GP_DailyLotteryRecordResult pastPrize(std::uint8_t mode, const std::string& prize, std::uint16_t year,
                                          std::uint16_t month, std::uint16_t day, std::uint16_t hour,
                                          std::uint16_t minute)
{
    CMD_GP_DailyLotteryRecordResult record{};
    record.cbMode = mode;
    Util::createTCHARWithString(prize, record.szPrize);
    record.stTime.wYear = year;
    record.stTime.wMonth = month;
    record.stTime.wDay = day;
    record.stTime.wHour = hour;
    record.stTime.wMinute = minute;
    return record;
}

// Looks the dialog up anew on each call, because it can be hidden and created again during a test.
// A closed dialog, a missing root and an unknown tag all give null.
engine::ui::Widget* lotteryWidget(int tag)
{
    DailyLotteryLayer* dialog = DailyLotteryLayer::s_pInstance;
    return dialog != nullptr && dialog->getRoot() != nullptr ? engine::ui::seekWidgetByTag(dialog->getRoot(), tag)
                                                             : nullptr;
}

// The marker keeps a missing text apart from one that is there but empty.
std::string lotteryText(int tag)
{
    auto* text = dynamic_cast<engine::ui::Text*>(lotteryWidget(tag));
    return text != nullptr ? text->getString() : "<none>";
}

// A widget that does not exist counts as not shown, so an EXPECT_FALSE on this passes for a closed
// dialog too.
bool shown(int tag)
{
    engine::ui::Widget* node = lotteryWidget(tag);
    return node != nullptr && node->isVisible();
}

// The highlights lit now (shown and not faded out), as slot numbers.
std::vector<int> litSlots()
{
    // Slots count from 1 and tags from the first highlight, so slot 3 has the tag
    // kFirstHighlightTag + 2. The opacity matters because a light that has faded out can still be
    // flagged visible.
    std::vector<int> lit;
    for (int k = 1; k <= DailyLotteryLayer::kSlotCount; ++k) {
        engine::ui::Widget* light = lotteryWidget(DailyLotteryLayer::kFirstHighlightTag + k - 1);
        if (light != nullptr && light->isVisible() && light->getOpacity() > 0) {
            lit.push_back(k);
        }
    }
    return lit;
}

// Counts the covers on show: 8 from the moment a draw is accepted, 0 when the dialog is ready for
// the next draw.
int coversShown()
{
    int n = 0;
    for (int k = 0; k < DailyLotteryLayer::kSlotCount; ++k) {
        n += shown(DailyLotteryLayer::kFirstCoverTag + k) ? 1 : 0;
    }
    return n;
}

// Without a prompt on screen this is an empty string, so a comparison with a text simply fails.
std::string promptText()
{
    return PromptLayer::getCurrent() != nullptr ? PromptLayer::getCurrent()->getText() : "";
}

// The dialog alone over a running scene, answers handed to it as the notifications carry them.
class Lottery : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The scene has to be running before the dialog is created, since createObject() is given
        // no parent to attach to.
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        testsupport::runFrames(1);
        DailyLotteryLayer::createObject();
        ASSERT_NE(DailyLotteryLayer::s_pInstance, nullptr);
    }

    // Posts the answer without a server. The notification carries a plain void pointer, hence the
    // const_cast. Observers run during the call, so the record only has to live that long, and
    // tests can check the dialog straight after it.
    static void answer(const HallLotteryResultRecord& record)
    {
        engine::NotificationCenter::getInstance()->postNotification("LOGON_DAILY_LOTTERY_RESULT",
                                                                    const_cast<HallLotteryResultRecord*>(&record));
    }
};

} // namespace

TEST(LotterySchedule, StartsSlowRunsAtAStepAndSlowsDownOverTheLastFive)
{
    // The counts are the slot plus 24 steps: slots 1, 3 and 8 give 25, 27 and 32. The first two
    // get one entry more than they have steps, the last none, so buffers must be sized with
    // scheduleLength() and not with the step count.
    EXPECT_EQ(DailyLotteryLayer::scheduleLength(25), 26);
    EXPECT_EQ(DailyLotteryLayer::scheduleLength(27), 28);
    EXPECT_EQ(DailyLotteryLayer::scheduleLength(32), 32);

    // Slot 1: 25 steps, filled to 26; the arrays are exactly that long (a sanitizer would catch
    // a write past them).
    std::vector<float> times(26), durations(26);
    DailyLotteryLayer::calculateTime(times.data(), durations.data(), 25);
    // The first gaps are 0.36, 0.30 and 0.24 s, each 0.06 shorter than the one before, until the
    // steady 0.06 s of the middle is reached.
    EXPECT_FLOAT_EQ(times[0], 0.0f);
    EXPECT_NEAR(times[1], 0.36, 1e-5);
    EXPECT_NEAR(times[2], 0.66, 1e-5);
    EXPECT_NEAR(times[3], 0.90, 1e-5);
    // A light lasts for its gap plus 0.2 s: 0.36 + 0.2 = 0.56.
    EXPECT_NEAR(durations[1], 0.56, 1e-5);
    for (int i = 6; i <= 20; ++i) {
        EXPECT_NEAR(times[i] - times[i - 1], 0.06, 1e-5) << "middle step " << i;
    }
    for (int i = 21; i < 26; ++i) {
        // The gap grows again towards the end: step 21 gives 0.06 * 2 = 0.12 s and step 25 gives
        // 0.06 * 6 = 0.36 s, the length of the first gap.
        EXPECT_NEAR(times[i] - times[i - 1], 0.06 * (i - 26 + 7), 1e-5) << "slowing step " << i;
        EXPECT_NEAR(durations[i], times[i] - times[i - 1] + 0.2, 1e-5);
    }
}

TEST_F(Lottery, ASpinStopsOnTheChosenSlotAndShowsItsPrize)
{
    struct Case {
        int slot;
        const char* count;
        bool wins;
    };
    // Slot 8 is a blank between two winning slots, so the last round also shows that a prize still
    // comes out properly after a consolation.
    const Case cases[] = {{3, "2", true}, {8, "0", false}, {1, "1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Clears what the round before left: its light, its covers and its panel. The prompt is
        // hidden separately, or the consolation of slot 8 could still be up in the next round.
        DailyLotteryLayer::s_pInstance->resetLottery(0);
        PromptLayer::hideModal();
        UserInfo::instance()->m_dwOpenGameCount = 4;
        int refreshes = 0;
        // The lambda refers to a counter that lives for one round only, so the observer is removed
        // at the end of the round.
        engine::NotificationCenter::getInstance()->addObserver(
            this, [&](void*) { ++refreshes; }, "LOGON_REFRESH_USER_INFO");

        answer(drawResult(0, c.slot, 2, 9));
        // Checked without running a frame: the covers come up while the answer is being delivered.
        EXPECT_EQ(coversShown(), 8);
        EXPECT_FALSE(shown(DailyLotteryLayer::kResultPanelTag));

        // The same sum the dialog has to arrive at: slot 3 takes 27 steps. The 24 steps in front
        // are three rounds of eight, so step 27 falls on slot 3 again.
        const int count = c.slot + DailyLotteryLayer::kStepsBeforeSlot;
        std::vector<float> times(static_cast<std::size_t>(DailyLotteryLayer::scheduleLength(count)));
        std::vector<float> durations(times.size());
        DailyLotteryLayer::calculateTime(times.data(), durations.data(), count);
        // The end is taken from the last real step, index count - 1. For slot 3 that is entry 26,
        // while the array goes on to 27; using the filler entry would put the end too late.
        const double end = times[static_cast<std::size_t>(count - 1)] + durations[static_cast<std::size_t>(count - 1)];
        // Just before the end the light has settled on the slot and the result is not out yet.
        testsupport::runSeconds(end - 0.05, 0.01f);
        EXPECT_EQ(litSlots(), std::vector<int>{c.slot});
        EXPECT_FALSE(shown(DailyLotteryLayer::kResultPanelTag));
        // Starting 0.05 s before the end, this stops 0.05 s after it, so the result has to appear
        // within that window.
        testsupport::runSeconds(0.1, 0.01f);

        EXPECT_EQ(litSlots(), std::vector<int>{c.slot}) << "the last light stays on";
        EXPECT_EQ(lotteryText(DailyLotteryLayer::kPrizeCountTag), c.count);
        EXPECT_EQ(shown(DailyLotteryLayer::kResultPanelTag), c.wins);
        engine::Armature* prize = DailyLotteryLayer::s_pInstance->getPrizeArmature();
        ASSERT_NE(prize, nullptr);
        // The armature is set to this movement for a blank slot as well; what tells the cases
        // apart is the panel.
        EXPECT_EQ(prize->getAnimation()->getCurrentMovementID(), "Animation1");
        if (c.wins) {
            // The total is replaced by the 9 from the answer, and the refresh is posted exactly
            // once.
            EXPECT_EQ(UserInfo::instance()->m_dwOpenGameCount, 9u);
            EXPECT_EQ(refreshes, 1);
            EXPECT_EQ(lotteryText(DailyLotteryLayer::kDrawsLeftTag), "2");
        } else {
            EXPECT_EQ(promptText(), "谢谢参与");
            // The answer carried 9 here too, but for a blank slot it must be ignored.
            EXPECT_EQ(UserInfo::instance()->m_dwOpenGameCount, 4u) << "a blank slot changes no room cards";
            EXPECT_EQ(refreshes, 0);
        }
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
    }
}

TEST_F(Lottery, ARefusalOrASlotOutOfTheRingLeavesNoSpin)
{
    engine::ui::Widget* draw = lotteryWidget(DailyLotteryLayer::kDrawTag);
    ASSERT_NE(draw, nullptr);
    testsupport::tapWidget(draw);
    // The button is locked as soon as it is tapped, so a second draw cannot be sent while the
    // first has no answer.
    EXPECT_FALSE(draw->isBright());
    EXPECT_FALSE(draw->isTouchEnabled());

    answer(drawResult(3, 2, 0, 0, "今日抽奖次数已用完"));
    EXPECT_EQ(promptText(), "今日抽奖次数已用完");
    EXPECT_TRUE(draw->isBright()) << "a refused draw can be tried again";
    EXPECT_TRUE(draw->isTouchEnabled());
    EXPECT_EQ(coversShown(), 0);

    // One below the ring, one above it and a negative one. The draw counts as accepted, so the
    // covers come up, but there is no slot to run to and therefore no light and no result.
    for (int slot : {0, 9, -1}) {
        SCOPED_TRACE(slot);
        answer(drawResult(0, slot, 1, 7));
        EXPECT_EQ(coversShown(), 8);
        // Six seconds are more than a full spin takes, so a spin that started by mistake would
        // have shown by now.
        testsupport::runSeconds(6.0, 0.05f);
        EXPECT_TRUE(litSlots().empty());
        EXPECT_FALSE(shown(DailyLotteryLayer::kResultPanelTag));
        DailyLotteryLayer::s_pInstance->resetLottery(0);
    }
    // The answers carried 7 cards each; none of them may have reached the user.
    EXPECT_EQ(UserInfo::instance()->m_dwOpenGameCount, 0u);
}

TEST_F(Lottery, ConfirmingThePrizeMakesTheDialogReadyForTheNextDraw)
{
    answer(drawResult(0, 5, 1, 3));
    // Lets the spin run to its end; the confirm button belongs to the result panel and can be
    // tapped only then.
    testsupport::runSeconds(6.0, 0.05f);
    ASSERT_TRUE(shown(DailyLotteryLayer::kResultPanelTag));
    testsupport::tapWidget(lotteryWidget(DailyLotteryLayer::kConfirmTag));
    EXPECT_FALSE(shown(DailyLotteryLayer::kResultPanelTag));
    EXPECT_TRUE(litSlots().empty());
    EXPECT_EQ(coversShown(), 0);
    EXPECT_TRUE(lotteryWidget(DailyLotteryLayer::kDrawTag)->isTouchEnabled());
}

TEST_F(Lottery, TheDialogTakesEveryTouchAndComesBackWholeAfterItsSceneWasCovered)
{
    // A touch far from every widget of the dialog is still the dialog's.
    EXPECT_TRUE(testsupport::tapAt(engine::Vec2(5, 5)));

    engine::Director* director = engine::Director::getInstance();
    // Covering the scene makes it leave the stage and popping brings it back. The dialog must keep
    // its widgets through that, and must still be listening for notifications afterwards.
    director->pushScene(engine::Scene::create());
    testsupport::runFrames(2);
    director->popScene();
    testsupport::runFrames(2);
    ASSERT_NE(DailyLotteryLayer::s_pInstance, nullptr);
    EXPECT_NE(lotteryWidget(DailyLotteryLayer::kDrawTag), nullptr);
    engine::NotificationCenter::getInstance()->postNotification(
        "LOGON_DAILY_LOTTERY_LEFT_TIME", std::make_unique<HallLotteryConfigRecord>(lotteryState(0, 4)).get());
    EXPECT_EQ(lotteryText(DailyLotteryLayer::kDrawsLeftTag), "4");

    DailyLotteryLayer::hideModal();
    EXPECT_EQ(DailyLotteryLayer::s_pInstance, nullptr);
}

// The whole road: the lobby's button, the state query, the draw on the wire, the spin, the
// prize in the lobby, the history, and an answer of the wrong size.
TEST_F(HallFixture, TheDailyDrawFromTheLobbyToThePrizeAndItsHistory)
{
    // The connection has to be up before the sign-in, and the sign-in must be finished before the
    // lottery, since the draw sends the user's ID.
    startApp();
    signIn(6);
    // The answers are laid down before anything is tapped, so each request finds its reply
    // waiting.
    login.on(HALL_LOTTERY_CONFIG_QUERY, {LoginServerStandIn::reply(HALL_LOTTERY_CONFIG, lotteryState(0, 3))});
    login.on(HALL_LOTTERY_DRAW, {LoginServerStandIn::reply(HALL_LOTTERY_RESULT, drawResult(0, 3, 2, 8))});
    login.on(HALL_LOTTERY_RECORDS_QUERY,
             {LoginServerStandIn::reply(HALL_LOTTERY_RECORD, pastPrize(0, "", 0, 0, 0, 0, 0)),
              LoginServerStandIn::reply(HALL_LOTTERY_RECORD, pastPrize(1, "  房卡x2 ", 2026, 12, 27, 9, 5)),
              LoginServerStandIn::reply(HALL_LOTTERY_RECORD, pastPrize(1, "房卡x1", 2026, 12, 26, 21, 40)),
              LoginServerStandIn::reply(HALL_LOTTERY_RECORD, pastPrize(2, "", 0, 0, 0, 0, 0))});

    MainLayer* lobby = runningLobby();
    ASSERT_NE(lobby, nullptr);
    testsupport::tapWidget(widget(lobby->getRoot(), MainLayer::kLotteryTag));
    ASSERT_TRUE(testsupport::runFramesUntil([] { return DailyLotteryLayer::s_pInstance != nullptr; }));
    // Read as soon as the dialog exists, so it must come up with the 3 draws of the state query
    // already in it.
    EXPECT_EQ(lotteryText(DailyLotteryLayer::kDrawsLeftTag), "3");
    halltest::shootScreen("hall-lottery.png");

    testsupport::tapWidget(lotteryWidget(DailyLotteryLayer::kDrawTag));
    ASSERT_TRUE(login.waitForRequests(HALL_LOTTERY_DRAW, 1));
    const std::vector<std::uint8_t> sent = login.requests(HALL_LOTTERY_DRAW).front().payload;
    // The size is checked before the fields are read. The user ID takes the first four bytes,
    // little-endian, and the two bytes after it have to be 0.
    ASSERT_EQ(sent.size(), sizeof(HallLotteryDrawRecord));
    EXPECT_EQ(testsupport::readLE(sent, 0, 4), 4242u);
    EXPECT_EQ(testsupport::readLE(sent, 4, 2), 0u);
    ASSERT_TRUE(testsupport::runFramesUntil([] { return coversShown() == 8; }));
    testsupport::runSeconds(6.0, 0.05f);
    EXPECT_EQ(litSlots(), std::vector<int>{3});
    EXPECT_EQ(lotteryText(DailyLotteryLayer::kPrizeCountTag), "2");
    // Signed in with 6 cards, the user now has the 8 of the answer. That is a total, not 6 + 8.
    EXPECT_EQ(UserInfo::instance()->m_dwOpenGameCount, 8u);
    auto* cards = dynamic_cast<engine::Label*>(lobby->getRoot()->getChildByTag(MainLayer::kRoomCardLabelTag));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->getString(), "8") << "the lobby shows the new room cards";
    EXPECT_EQ(lotteryText(DailyLotteryLayer::kDrawsLeftTag), "2");

    testsupport::tapWidget(lotteryWidget(DailyLotteryLayer::kRecordsTag));
    ASSERT_TRUE(login.waitForRequests(HALL_LOTTERY_RECORDS_QUERY, 1));
    auto* list = dynamic_cast<engine::ui::ScrollView*>(
        DailyLotteryRecord::s_pInstance != nullptr ? widget(DailyLotteryRecord::s_pInstance->getRoot(),
                                                            DailyLotteryRecord::kScrollTag)
                                                   : nullptr);
    ASSERT_NE(list, nullptr);
    // Four records arrive but only two carry a prize, so the list must settle at exactly two rows.
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return list->getChildren().size() == 2; }));
    // Reads one text of one row. The list's children are taken in the order in which the rows were
    // added, which is also the order of the answers.
    const auto rowText = [&](std::size_t row, int tag) {
        auto* text = dynamic_cast<engine::ui::Text*>(
            engine::ui::seekWidgetByTag(dynamic_cast<engine::ui::Widget*>(list->getChildren()[row]), tag));
        return text != nullptr ? text->getString() : "<none>";
    };
    EXPECT_EQ(rowText(0, DailyLotteryRecord::kIndexTag), "1");
    // The prize was sent with blanks around it; they have to be trimmed.
    EXPECT_EQ(rowText(0, DailyLotteryRecord::kPrizeTag), "房卡x2");
    // Single digits are padded, so hour 9 and minute 5 read 09:05.
    EXPECT_EQ(rowText(0, DailyLotteryRecord::kTimeTag), "2026-12-27 09:05");
    EXPECT_EQ(rowText(1, DailyLotteryRecord::kIndexTag), "2");
    EXPECT_EQ(rowText(1, DailyLotteryRecord::kTimeTag), "2026-12-26 21:40");
    // One pitch places the rows from the top of the list down.
    const float top = list->getInnerContainerSize().height;
    const float pitch = list->getChildren()[0]->getContentSize().height + DailyLotteryRecord::kRowGap;
    // Y grows upwards from the bottom of the inner container. With a height of 400 and a pitch of
    // 60 the rows stand at 340 and 280.
    EXPECT_FLOAT_EQ(list->getChildren()[0]->getPositionY(), top - pitch);
    EXPECT_FLOAT_EQ(list->getChildren()[1]->getPositionY(), top - 2 * pitch);

    // Asked again, the same history replaces the rows instead of adding to them.
    DailyLotteryRecord::createObject();
    // The count runs from the start of the test, so 2 means that one more query has gone out.
    ASSERT_TRUE(login.waitForRequests(HALL_LOTTERY_RECORDS_QUERY, 2));
    // Waiting until the list has two rows would be over at once, as it has two already. A fixed
    // number of frames gives the second set of answers time to arrive.
    testsupport::runFrames(30);
    EXPECT_EQ(list->getChildren().size(), 2u);
    testsupport::tapWidget(widget(DailyLotteryRecord::s_pInstance->getRoot(), DailyLotteryRecord::kCloseTag));
    EXPECT_EQ(DailyLotteryRecord::s_pInstance, nullptr);

    // A draw answer one byte short is refused where it arrives and starts no spin.
    testsupport::tapWidget(lotteryWidget(DailyLotteryLayer::kConfirmTag));
    // The cut record would win on slot 1 and set 99 cards, so if it were accepted the checks below
    // would see covers, a light or a changed total.
    std::vector<std::uint8_t> cut = testsupport::ScriptedPeer::bytesOf(drawResult(0, 1, 1, 99));
    cut.pop_back();
    // Emptied so that the error found below can only come from this answer.
    logs.clear();
    ASSERT_TRUE(login.push(HALL_LOTTERY_RESULT, cut));
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return logs.contains("ERROR !!!"); }));
    // A whole spin's time, so that a late start would be noticed as well.
    testsupport::runSeconds(6.0, 0.05f);
    EXPECT_EQ(coversShown(), 0);
    EXPECT_TRUE(litSlots().empty());
    EXPECT_EQ(UserInfo::instance()->m_dwOpenGameCount, 8u);
}

TEST_F(Lottery, APrizeBurstsOutOfTheResultPanel)
{
    answer(drawResult(0, 3, 2, 9));
    // Waits for the panel instead of a fixed time, since the animation starts with it and the
    // moments below are counted from there.
    ASSERT_TRUE(testsupport::runFramesUntil([] { return shown(DailyLotteryLayer::kResultPanelTag); }, 15.0));
    engine::Armature* prize = DailyLotteryLayer::s_pInstance->getPrizeArmature();
    ASSERT_NE(prize, nullptr);
    ASSERT_TRUE(prize->getAnimation()->isPlaying());
    // A third of the way in, the coins are flying and the title has popped up.
    testsupport::runSeconds(0.3);
    EXPECT_GT(halltest::pixelsDrawnBy(prize), 5000);
    halltest::shootScreen("anim-lottery.png");
    // The picture is kept and compared with one taken 0.2 s later; two equal pictures would mean
    // that the animation stands still.
    const engine::Image flying = engine::renderRunningScene();
    testsupport::runSeconds(0.2);
    EXPECT_NE(engine::renderRunningScene().rgba(), flying.rgba()) << "the coins fly on";
    // Played once: it ends faded away, and the prize's texts read clearly again.
    testsupport::runSeconds(1.0);
    // By now 1.5 s have been run since the panel appeared. The armature must have stopped and must
    // also draw nothing, since a stopped last frame could still cover the texts.
    EXPECT_FALSE(prize->getAnimation()->isPlaying());
    EXPECT_EQ(halltest::pixelsDrawnBy(prize), 0);
}
