// Table records and round lists: the lobby's records button, the requests on the wire, one row
// per table and per round with each player's score, and a recorded Dou Dizhu hand replayed from
// the round list to its end, faster, slower, paused and closed, then replayed again; its result
// ends the replay however it is answered.
#include "HallFixture.h"
#include "RecordsRoad.h"
#include "Screenshot.h"

#include "hall/ui/RecordLayer.h"
#include "hall/ui/RecordRows.h"
#include "hall/ui/Self_RecordLayer.h"

#include "ddz/GameRecords.h"
#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"
#include "ddz/ui/LordScene.h"
#include "ddz/ui/Result.h"
#include "ddz/ui/TakeoutCards.h"
#include "support/ByteLayout.h"
#include "support/ReplayRecording.h"
#include "support/ddz/LordReplay.h"
#include "table/ReplayBar.h"

#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

using halltest::HallFixture;
using halltest::rowsOf;
using halltest::ScreenFixture;
using testsupport::LoginServerStandIn;
using testsupport::ReplayRecording;
using testsupport::TablePlayer;
using testsupport::roundRecord;
using testsupport::systemTime;
using testsupport::tableRecord;

namespace {

// The same number goes into the served records and rounds, the head of the recording, the rounds
// query and the replay file name, so the checks on the wire follow from this one value.
constexpr std::uint32_t kTable = 312001;

// Null comes back for a null root and also when the widget with the tag is no scroll view, because
// the cast decides.
engine::ui::ScrollView* listOf(engine::ui::Widget* root, int tag)
{
    return root != nullptr ? dynamic_cast<engine::ui::ScrollView*>(engine::ui::seekWidgetByTag(root, tag)) : nullptr;
}

// The texts of a row's children with the tag, in order.
std::vector<std::string> textsOf(engine::Node* row, int tag)
{
    std::vector<std::string> texts;
    for (engine::Node* child : row->getChildren()) {
        // Several children of a row share one tag, one for each player, so the child order is the
        // player order. A child with the tag that is not a text is left out instead of adding an
        // empty string.
        if (auto* text = dynamic_cast<engine::ui::Text*>(child); text != nullptr && child->getTag() == tag) {
            texts.push_back(text->getString());
        }
    }
    return texts;
}

// One byte layout serves both ways in: postTables hands these bytes straight to the dialog, and
// the road test sends them as the login server's reply.
std::vector<std::uint8_t> tableRecords(const std::vector<CMD_GP_GetTableRecordResult>& records)
{
    return testsupport::ScriptedPeer::bytesOf(records);
}

// Stands in for the network layer. The notification carries a bare pointer, so the number of
// records travels apart in m_dwReplyCount and has to be set before the post. The bytes live only
// until this function returns, so a receiver may not keep the pointer.
void postTables(const std::vector<CMD_GP_GetTableRecordResult>& records)
{
    std::vector<std::uint8_t> bytes = tableRecords(records);
    UserInfo::instance()->m_dwReplyCount = static_cast<std::uint32_t>(records.size());
    engine::NotificationCenter::getInstance()->postNotification("LOGON_REQ_ZHANJI_RESULT", bytes.data());
}

// Three seats in chair order, chairs 0 to 2. User 4242 is the id the fixture and the expected
// queries use too.
std::vector<TablePlayer> players()
{
    return {{4242, 0, "小明", 1, 0, 1}, {5001, 1, "阿强", 1, 0, 2}, {5002, 2, "小红", 0, 0, 3}};
}

// Round 7 of the table as the login server keeps it: the stand-in's spring hand, the landlord at
// the chair.
std::vector<std::uint8_t> springRecording(testsupport::GameServerStandIn& game, std::uint16_t landlord)
{
    // The deal and the steps come from the same script, and both have to be given the same
    // landlord, or the recorded bid and plays would not belong to the dealt hands.
    testsupport::LordScript script(game, 3, 2);
    const testsupport::LordScript::Deal deal = testsupport::LordScript::springDeal(landlord);
    ReplayRecording recording(ddz::LordMessageController::kKindID, kTable, 4242, 8, 1);
    for (const TablePlayer& player : players()) {
        // Seats go in before the first step: a recording is a head, then the seats, then the
        // steps, and a reader finds the first step by counting past the seats.
        recording.seat(player, 3);
    }
    testsupport::recordLordHand(recording, deal, script.springHand(deal, landlord));
    // The end mark stops the reading here, whatever might follow it.
    recording.end();
    return recording.bytes();
}

// The played cards a seat shows, as card bytes.
std::vector<std::uint8_t> shownAt(ddz::LordScene* table, std::uint16_t chair)
{
    std::vector<std::uint8_t> cards;
    // The row is found by screen position, which posOf derives from the chair. Without a row the
    // result is an empty list, so a comparison with expected cards fails instead of crashing.
    if (ddz::TakeoutCards* row = table->getTakeoutRow(table->posOf(chair))) {
        for (engine::Node* card : row->getChildren()) {
            cards.push_back(static_cast<std::uint8_t>(card->getTag()));
        }
    }
    // Sorted because the row's order on screen need not be the script's; callers sort their
    // expected cards the same way before comparing.
    std::sort(cards.begin(), cards.end());
    return cards;
}

// Puts the table list alone over an empty scene. Nobody signs in here, so the user id is set by
// hand and the tests deliver the answers themselves through postTables.
class Records : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        testsupport::runFrames(1);
        UserInfo::instance()->m_dwUserID = 4242;
        RecordLayer::createObject();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // s_pInstance without checking it again.
        ASSERT_NE(RecordLayer::s_pInstance, nullptr);
    }
};

} // namespace

// Eight records make two rows: three belong to 312001 and five to 415002. The players' order
// inside a row is the order of their records, and the fifth player of 415002, with score 5, is
// dropped.
TEST_F(Records, TablesAreRowsInTheOrderTheyFirstAppearWithUpToFourPlayers)
{
    const SYSTEMTIME first = systemTime(2026, 12, 27, 21, 40, 5);
    const SYSTEMTIME later = systemTime(2026, 12, 28, 9, 4, 2);
    // The two tables are interleaved on purpose: the third record of 312001 comes after the first
    // of 415002. Grouping only neighbouring records would give three or more rows here instead of
    // two.
    postTables({tableRecord(312001, "小明", first, 48), tableRecord(312001, "阿强", first, -24),
                tableRecord(415002, "A", later, 1), tableRecord(312001, "小红", first, -24),
                tableRecord(415002, "B", later, 2), tableRecord(415002, "C", later, 3),
                tableRecord(415002, "一个很长很长很长的名字", later, 4), tableRecord(415002, "E", later, 5)});
    RecordLayer* dialog = RecordLayer::s_pInstance;
    const std::vector<engine::ui::Widget*> rows = rowsOf(listOf(dialog->getRoot(), RecordLayer::kListTag));
    // Fatal, because the checks below index rows[0] and rows[1].
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(textsOf(rows[0], RecordLayer::kTableNumberPlace), std::vector<std::string>{"312001"});
    EXPECT_EQ(textsOf(rows[0], RecordLayer::kScorePlace), (std::vector<std::string>{"48", "-24", "-24"}));
    EXPECT_EQ(textsOf(rows[0], RecordLayer::kNamePlace), (std::vector<std::string>{"小明:", "阿强:", "小红:"}));
    EXPECT_EQ(textsOf(rows[0], RecordLayer::kDatePlace), std::vector<std::string>{"2026-12-27 21:40:05"});
    EXPECT_EQ(textsOf(rows[1], RecordLayer::kTableNumberPlace), std::vector<std::string>{"415002"});
    EXPECT_EQ(textsOf(rows[1], RecordLayer::kScorePlace), (std::vector<std::string>{"1", "2", "3", "4"}))
        << "a fifth player is not shown";
    // Index 3 is the fourth player, the one with the long name. It has to be shortened with dots
    // and still keep the colon that ends the names in the first row.
    const std::string longName = textsOf(rows[1], RecordLayer::kNamePlace)[3];
    EXPECT_NE(longName.find("...:"), std::string::npos) << longName;
    // One pitch sizes the list and places the rows from its top down.
    const float pitch = rows[0]->getContentSize().height + RecordLayer::kRowGap;
    // The y axis points up, so the first row has the larger y and the difference is a positive
    // pitch.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY() - rows[1]->getPositionY(), pitch);
    // Position plus height is the top edge of the first row; above the inner container's height it
    // could not be scrolled into view.
    EXPECT_LE(rows[0]->getPositionY() + rows[0]->getContentSize().height,
              listOf(dialog->getRoot(), RecordLayer::kListTag)->getInnerContainerSize().height);

    // A new answer replaces the rows.
    postTables({tableRecord(500001, "小明", first, 0)});
    // Three rows here would mean that the new answer was added to the old two.
    EXPECT_EQ(rowsOf(listOf(dialog->getRoot(), RecordLayer::kListTag)).size(), 1u);
    EXPECT_EQ(dialog->getRowCount(), 1u);
    // No records object: nothing changes.
    engine::NotificationCenter::getInstance()->postNotification("LOGON_REQ_ZHANJI_RESULT", nullptr);
    // This post does not touch m_dwReplyCount, which postTables last set to 1, so the null pointer
    // itself has to be noticed.
    EXPECT_EQ(dialog->getRowCount(), 1u);
}

// The whole road, over the real transport, as a player taps it.
TEST_F(HallFixture, ATableRoundIsReplayedFromTheLobbyToItsEndAndAgain)
{
    // Texts measured as the pictures draw them, so that no row text wraps in its screenshot.
    engine::installPangoTextMeasure();
    startApp();
    signIn(6);
    const SYSTEMTIME played = systemTime(2026, 12, 27, 21, 40, 5);
    login.on(HALL_TABLE_RECORDS_QUERY,
             {LoginServerStandIn::reply(HALL_TABLE_RECORDS,
                                        tableRecords({tableRecord(kTable, "小明", played, 48),
                                                      tableRecord(kTable, "阿强", played, -24),
                                                      tableRecord(kTable, "小红", played, -24),
                                                      tableRecord(415002, "小明", played, 2)}))});
    const SYSTEMTIME round1 = systemTime(2026, 12, 27, 21, 43, 9);
    const SYSTEMTIME round2 = systemTime(2026, 12, 27, 21, 47, 30);
    std::vector<CMD_GP_GetTablePlayInfoResult> rounds;
    for (const auto& [name, score1, score2] : std::vector<std::tuple<std::string, int, int>>{
             {"小明", 48, 0}, {"阿强", -24, 0}, {"小红", -24, 0}}) {
        // The 7 is the round key that binds this round's three records into one row and later ends
        // the replay file name. The first time is the table's, the last one the round's own.
        rounds.push_back(roundRecord(kTable, name, played, score1, 7, round1));
    }
    for (const auto& [name, score] : std::vector<std::pair<std::string, int>>{{"小明", -4}, {"阿强", 2}, {"小红", 2}}) {
        // Key 8 makes a second row. Its scores -4, 2 and 2 differ from round 7's, so mixed-up
        // rounds would show.
        rounds.push_back(roundRecord(kTable, name, played, score, 8, round2));
    }
    login.on(HALL_TABLE_ROUNDS_QUERY,
             {LoginServerStandIn::reply(HALL_TABLE_ROUNDS, testsupport::ScriptedPeer::bytesOf(rounds))});
    // The recording of round 7: the stand-in's spring hand, the player at chair 0 the landlord.
    login.on(HALL_REPLAY_QUERY, {LoginServerStandIn::reply(HALL_REPLAY_DATA, springRecording(game, 0))});

    // The lobby's records button: the table list.
    MainLayer* lobby = runningLobby();
    ASSERT_NE(lobby, nullptr);
    testsupport::tapWidget(widget(lobby->getRoot(), MainLayer::kRecordsTag));
    ASSERT_TRUE(login.waitForRequests(HALL_TABLE_RECORDS_QUERY, 1));
    // The query carries the signed-in user's id at offset 0.
    testsupport::expectLayout(login.requests(HALL_TABLE_RECORDS_QUERY).front().payload, {testsupport::u32(0, 4242)});
    ASSERT_NE(RecordLayer::s_pInstance, nullptr);
    engine::ui::ScrollView* tables = listOf(RecordLayer::s_pInstance->getRoot(), RecordLayer::kListTag);
    // The reply arrives over the transport, so frames are run until the rows exist instead of
    // looking at once.
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return rowsOf(tables).size() == 2; }));
    halltest::shootScreen("hall-records.png");

    // The first table's view button: its rounds.
    engine::Node* view = rowsOf(tables)[0]->getChildByTag(RecordLayer::kViewButtonBase);
    ASSERT_NE(view, nullptr);
    testsupport::tapWidget(view);
    ASSERT_TRUE(login.waitForRequests(HALL_TABLE_ROUNDS_QUERY, 1));
    // User id at offset 0, table number at 4, and from 8 a text field of size 12 with the date
    // alone; the time of day, 21:40:05, is not sent.
    testsupport::expectLayout(login.requests(HALL_TABLE_ROUNDS_QUERY).front().payload,
                              {testsupport::u32(0, 4242), testsupport::u32(4, kTable),
                               testsupport::text(8, 12, "2026-12-27")});
    Self_RecordLayer* dialog = Self_RecordLayer::s_pInstance;
    ASSERT_NE(dialog, nullptr);
    engine::ui::ScrollView* roundList = listOf(dialog->getRoot(), Self_RecordLayer::kListTag);
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return rowsOf(roundList).size() == 2; }));
    const std::vector<engine::ui::Widget*> roundRows = rowsOf(roundList);
    for (int k = 0; k < 3; ++k) {
        auto* score = dynamic_cast<engine::ui::Text*>(roundRows[0]->getChildByTag(Self_RecordLayer::kFirstScorePlace + k));
        ASSERT_NE(score, nullptr);
        // The first three entries of rounds are the players of round 7, so index k matches the
        // score place k: 48, -24 and -24.
        EXPECT_EQ(score->getString(), std::to_string(rounds[static_cast<std::size_t>(k)].lScore));
    }
    auto* date = dynamic_cast<engine::ui::Text*>(roundRows[1]->getChildByTag(Self_RecordLayer::kDatePlace));
    ASSERT_NE(date, nullptr);
    // This is the round's own time, round2, and not the table's 21:40:05 that all the records also
    // carry.
    EXPECT_EQ(date->getString(), "2026-12-27 21:47:30");
    halltest::shootScreen("hall-rounds.png");

    // Round 1's replay button: the recording, and the hand's table inside the round list.
    testsupport::tapWidget(roundRows[0]->getChildByTag(Self_RecordLayer::kReplayButtonBase));
    ASSERT_TRUE(login.waitForRequests(HALL_REPLAY_QUERY, 1));
    // The name is the date's digits, the table number and the round key run together: 20261227,
    // 312001 and 7 give 202612273120017.bin.
    testsupport::expectLayout(login.requests(HALL_REPLAY_QUERY).front().payload,
                              {testsupport::text(0, 128, "20261227" + std::to_string(kTable) + "7.bin")});
    ddz::LordMessageController* controller = ddz::LordMessageController::instance();
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return controller->getPlayScene() != nullptr; }));
    ddz::LordScene* table = controller->getPlayScene();
    // The table is a child of the round list, which is why taking the list away also has to end
    // the replay.
    EXPECT_EQ(table->getParent(), dialog);
    ddz::LordData* state = ddz::LordData::instance();
    EXPECT_TRUE(state->getReplaying());

    // First tick: the three deals, the bid and the landlord.
    testsupport::runSeconds(1.25);
    EXPECT_EQ(state->m_wLandlord, 0);
    // The landlord holds his 17 dealt cards and the 3 bottom cards. One tick has passed, since
    // 1.25 s is just over the starting interval of 1.2 s.
    EXPECT_EQ(state->m_nCardCount[0], 20);
    // Then one play or pass a tick, each the script's.
    const std::vector<testsupport::LordScript::Cards> groups = {
        testsupport::LordScript::cards("3 4 5 6 7"), testsupport::LordScript::cards("T T J J Q Q"),
        testsupport::LordScript::cards("8 8 8")};
    // Counts the landlord's hand down along the groups of 5, 6 and 3 cards: 20, 15, 9, 6.
    int left = 20;
    for (const auto& group : groups) {
        SCOPED_TRACE(group.size());
        // One interval brings the landlord's play, and the 2.4 s at the end of the loop bring the
        // two passes, so a turn takes three ticks. The 0.05 s left over from the first wait keeps
        // every check just behind its tick.
        testsupport::runSeconds(1.2);
        left -= static_cast<int>(group.size());
        EXPECT_EQ(state->m_nCardCount[0], left);
        std::vector<std::uint8_t> expected = group;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shownAt(table, 0), expected);
        // Comparing addresses picks out the second group, which works because the loop variable is
        // a reference into the vector.
        if (&group == &groups[1]) {
            halltest::shootScreen("ddz-replay.png");
        }
        testsupport::runSeconds(2.4); // the two passes
    }

    // Faster, paused, slower while paused, and resumed, on the table's replay bar.
    const auto bar = [&](int tag) { return table->getRoot()->getChildByTag(tag); };
    ASSERT_TRUE(testsupport::tapWidget(bar(table::ReplayBar::kFasterTag)));
    EXPECT_NEAR(dialog->getInterval(), 0.7f, 1e-5);
    testsupport::runSeconds(0.75);
    // Of the 6 cards left the bomb takes 4, which leaves the 2 of the rocket.
    EXPECT_EQ(state->m_nCardCount[0], left - 4) << "the bomb, 0.7 s after the faster press";
    ASSERT_TRUE(testsupport::tapWidget(bar(table::ReplayBar::kPauseTag)));
    // The position counts bytes read of the recording, so even a pass, which changes no card
    // count, would move it.
    const std::size_t pausedAt = dialog->getFeeder().position();
    testsupport::runSeconds(3.0);
    EXPECT_EQ(dialog->getFeeder().position(), pausedAt);
    ASSERT_TRUE(testsupport::tapWidget(bar(table::ReplayBar::kSlowerTag)));
    // Back up from 0.7 by the same step of 0.5. The new interval is kept for the resume but must
    // not start the timer.
    EXPECT_NEAR(dialog->getInterval(), 1.2f, 1e-5);
    EXPECT_FALSE(dialog->isTimerRunning()) << "still paused";
    ASSERT_TRUE(testsupport::tapWidget(bar(table::ReplayBar::kPauseTag)));
    testsupport::runSeconds(1.25);
    EXPECT_GT(dialog->getFeeder().position(), pausedAt);

    // To the end: the rocket and the spring.
    testsupport::runSeconds(8.0);
    // Eight seconds hold six ticks at 1.2 s, enough for the passes, the rocket and the end of the
    // hand.
    EXPECT_TRUE(dialog->getFeeder().finished());
    EXPECT_EQ(state->m_nCardCount[0], 0);
    EXPECT_EQ(state->m_wWinner, 0);
    EXPECT_EQ(state->m_cbSpring, 1);
    testsupport::runSeconds(3.0);
    EXPECT_EQ(controller->getPlayScene(), table) << "the last position stays until the replay is closed";
    // The hand's result over it ends the replay when it is answered (every answer: below).
    ASSERT_TRUE(table->isShowResult());
    engine::Node* result = table->getRoot()->getChildByTag(ddz::LordScene::kTagResult);
    ASSERT_NE(result, nullptr);
    // The button is searched for through the whole result, as it need not be a direct child.
    engine::Node* carryOn = engine::ui::seekWidgetByTag(dynamic_cast<engine::ui::Widget*>(result), ddz::Result::kContinueTag);
    ASSERT_TRUE(testsupport::tapWidget(carryOn));
    testsupport::runFrames(2);
    EXPECT_EQ(controller->getPlayScene(), nullptr);
    // Kind 0 means that no replay is loaded; the dialog itself stays and can start the next one.
    EXPECT_EQ(dialog->getReplayKind(), 0);

    // The same round again from the start, closed from the bar (exit, then OK).
    const auto replayAgain = [&](std::size_t times) {
        testsupport::tapWidget(roundRows[0]->getChildByTag(Self_RecordLayer::kReplayButtonBase));
        // The number is the total since the test began, so the first replay counts too: the calls
        // pass 2 and then 3. A failed assertion in here leaves only the lambda, not the test.
        ASSERT_TRUE(login.waitForRequests(HALL_REPLAY_QUERY, times));
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return controller->getPlayScene() != nullptr; }));
    };
    replayAgain(2);
    // The bar lambda captured table by reference, so after this assignment it looks up the buttons
    // of the new table. The old pointer belongs to a closed replay.
    table = controller->getPlayScene();
    testsupport::runSeconds(2.45);
    // Two ticks at 1.2 s fit in 2.45 s: the first deals 20 cards, the second plays the group of
    // five.
    EXPECT_EQ(ddz::LordData::instance()->m_nCardCount[0], 15);
    EXPECT_FLOAT_EQ(dialog->getInterval(), 1.2f);
    ASSERT_TRUE(testsupport::tapWidget(bar(table::ReplayBar::kExitTag)));
    engine::Node* prompt = bar(table::ReplayBar::kPromptTag);
    ASSERT_NE(prompt, nullptr);
    // The exit button only brings up the prompt; the replay closes on its OK.
    ASSERT_TRUE(testsupport::tapWidget(prompt->getChildByTag(table::ReplayBar::kPromptOkTag)));
    testsupport::runFrames(2);
    EXPECT_EQ(controller->getPlayScene(), nullptr);
    EXPECT_FALSE(state->getReplaying());
    replayAgain(3);

    // The replay table covers the round list and takes every touch until it is closed.
    EXPECT_TRUE(testsupport::tapWidget(widget(dialog->getRoot(), Self_RecordLayer::kCloseTag)));
    // The tap landed where the close button is, but the replay table above it took the touch.
    EXPECT_EQ(Self_RecordLayer::s_pInstance, dialog);
    // Taken away with its replay running, the round list ends the replay; the table list stays.
    Self_RecordLayer::hideModal();
    // From here on the dialog pointer must not be used.
    EXPECT_EQ(Self_RecordLayer::s_pInstance, nullptr);
    EXPECT_EQ(controller->getPlayScene(), nullptr);
    ASSERT_NE(RecordLayer::s_pInstance, nullptr);
    testsupport::tapWidget(widget(RecordLayer::s_pInstance->getRoot(), RecordLayer::kCloseTag));
    EXPECT_EQ(RecordLayer::s_pInstance, nullptr);
    EXPECT_NE(runningLobby(), nullptr);
}

// ---- a replay ends at its result, however the result is answered ----

namespace {

enum class Answer { CountdownRunsOut, Continue, Leave };

// The name becomes the suffix of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct EndCase {
    const char* name;
    Answer answer;
};

class DouDizhuReplayEnds : public halltest::RecordsRoad, public ::testing::WithParamInterface<EndCase> {};

} // namespace

TEST_P(DouDizhuReplayEnds, BackToTheRoundListWithNoRequestAndNoScoreChange)
{
    // Chair 2, where the viewer sits, is the landlord: no bid panel may open for him.
    serveRound({{"小明", -24}, {"阿强", -24}, {"小红", 48}}, springRecording(game, 2));
    openRound();
    ddz::LordMessageController* controller = ddz::LordMessageController::instance();
    ddz::LordScene* table = controller->getPlayScene();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getParent(), rounds);

    // Looks the widget up afresh on each call, so a panel that appears in the middle of the hand
    // is found as well.
    const auto widgetOf = [&](int tag) { return table->getRoot()->getChildByTag(tag); };
    ASSERT_TRUE(testsupport::runFramesUntil(
        [&] {
            engine::Node* bid = widgetOf(ddz::LordScene::kTagCallScore);
            // Checked each time the condition is evaluated and not just at the end, because a
            // panel could open and close again during the bidding. A panel that exists but is
            // hidden is allowed.
            EXPECT_FALSE(bid != nullptr && bid->isVisible()) << "a bid panel in a replay";
            return table->isShowResult();
        },
        60.0, 0.1f));
    engine::Node* result = widgetOf(ddz::LordScene::kTagResult);
    ASSERT_NE(result, nullptr);
    const auto button = [&](int tag) { return engine::ui::seekWidgetByTag(dynamic_cast<engine::ui::Widget*>(result), tag); };
    switch (GetParam().answer) {
    case Answer::CountdownRunsOut:
        // Nothing is tapped: the wait has to outlast the result's countdown, which then answers by
        // itself.
        testsupport::runSeconds(15.2, 0.1f);
        break;
    case Answer::Continue:
        ASSERT_TRUE(testsupport::tapWidget(button(ddz::Result::kContinueTag)));
        break;
    case Answer::Leave:
        ASSERT_TRUE(testsupport::tapWidget(button(ddz::Result::kExitTag)));
        break;
    }
    testsupport::runFrames(2);
    EXPECT_EQ(controller->getPlayScene(), nullptr) << "the replay table is gone";
    EXPECT_FALSE(ddz::LordData::instance()->getReplaying());
    expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(Answers, DouDizhuReplayEnds,
                         ::testing::Values(EndCase{"CountdownRunsOut", Answer::CountdownRunsOut},
                                           EndCase{"Continue", Answer::Continue}, EndCase{"Leave", Answer::Leave}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });
