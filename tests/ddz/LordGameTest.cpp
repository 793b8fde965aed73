// The hand itself as the controller keeps it: whole hands played by the stand-in over the real
// transport (the player's bids, plays and passes sent as a player following the script sends
// them), a reconnection into a running hand, the multiple, the replay steps, and every game
// message that fails its size rule or names a chair or count outside the game.

#include "LordFixture.h"

#include "ddz/GameRecords.h"
#include "ddz/SendGameMsg.h"
#include "ddz/ui/LordScene.h"
#include "support/ByteLayout.h"

#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <cstring>

using ddztest::kLeft;
using ddztest::kRight;
using ddztest::kSelf;
using ddztest::kTable;
using testsupport::GameServerStandIn;
using testsupport::LordScript;
using testsupport::TableScript;
using testsupport::TableStep;

namespace {

// The helpers share one list: play() appends the requests a script awaited, and
// expectRequestsAsAwaited() compares that list with what the server received. A test that ends
// with the comparison must therefore send its game requests through play().
class LordGameTest : public ddztest::LordFixture {
protected:
    // The player does what the script expects of him, as the table's buttons would send it.
    static void follow(const TableStep& step)
    {
        // The request body itself supplies the arguments: a bid is one byte, its score. A step
        // with another sub id sends nothing from here, and an empty body makes at(0) throw instead
        // of reading past its end.
        if (step.request.subId == ddz::SUB_C_CALL_SCORE.subId) {
            ddz::SendGameMsg::sendCallScoreReq(1, step.expected.at(0));
        } else if (step.request.subId == ddz::SUB_C_OUT_CARD.subId) {
            // The body of a play is the card count followed by the cards, so {3, 0x03, 0x13, 0x23}
            // becomes three cards starting at the second byte.
            ddz::SendGameMsg::sendTakeOutCardReq(1, step.expected.data() + 1, step.expected.at(0));
        } else if (step.request.subId == ddz::SUB_C_PASS_CARD.subId) {
            ddz::SendGameMsg::sendPassCardReq(1);
        }
    }

    // May be called several times in one test, each call running the next part of the hand. A
    // failed run returns from this helper only, so the test goes on and its later checks fail as
    // well.
    void play(LordScript& lord, const std::vector<TableStep>& steps)
    {
        std::string failure;
        ASSERT_TRUE(lord.run(steps, pump(), &LordGameTest::follow, &failure)) << failure;
        // Steps are added only after the whole run has succeeded, and in script order, which is
        // the order the later comparison relies on.
        for (const TableStep& step : steps) {
            if (step.kind == TableStep::Await) {
                awaited.push_back(step);
            }
        }
    }

    // Every awaited request went out with exactly the bytes the script expected, in order.
    void expectRequestsAsAwaited()
    {
        // Login and seat requests travel on the same connection, so the frames are first narrowed
        // to the game's main id.
        std::vector<testsupport::PeerFrame> sent;
        for (const testsupport::PeerFrame& f : server.requests()) {
            if (f.mainId == ROOM_MAIN_GAME) {
                sent.push_back(f);
            }
        }
        // The sizes must agree before the loop, because one index walks both lists.
        ASSERT_EQ(sent.size(), awaited.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            SCOPED_TRACE(awaited[i].description);
            EXPECT_EQ(sent[i].subId, awaited[i].request.subId);
            EXPECT_EQ(sent[i].payload, awaited[i].expected);
        }
    }

    // Takes the half-open range from..to, so slice(steps, 0, 4) gives steps 0 to 3. An end past
    // the last step is cut back to it; the start is used as given and must not lie beyond the end.
    static std::vector<TableStep> slice(const std::vector<TableStep>& steps, std::size_t from, std::size_t to)
    {
        return {steps.begin() + static_cast<std::ptrdiff_t>(from),
                steps.begin() + static_cast<std::ptrdiff_t>(std::min(to, steps.size()))};
    }

    // Grows over all the play() calls of a test, so a single comparison at the end covers several
    // hands.
    std::vector<TableStep> awaited;
};

TEST_F(LordGameTest, ALandlordsSpringWithABombAndARocketFromDealToEnd)
{
    // The player at chair 0 puts the left player at chair 1 and the right one at chair 2. The
    // script below is given the same own chair.
    seatedAtTable(0);
    LordScript lord(server, kTable, 0);
    const LordScript::Deal deal = LordScript::springDeal(0);
    const std::vector<TableStep> steps = lord.springHand(deal, 0);

    // The deal, the player's bid of 3 and the landlord's bottom cards.
    play(lord, slice(steps, 0, 4));
    // The landlord holds 17 dealt cards and the 3 bottom cards, 20 in all; the farmer at chair 1
    // stays at 17.
    EXPECT_EQ(data->getHandCards().size(), 20u);
    EXPECT_EQ(data->getBottomCards(), deal.bottom);
    EXPECT_EQ(data->m_wLandlord, 0);
    EXPECT_EQ(data->m_cbCallScore, 3);
    EXPECT_EQ(data->m_nCardCount[0], 20);
    EXPECT_EQ(data->m_nCardCount[1], 17);
    EXPECT_EQ(data->m_cbCanPass, 0) << "the landlord leads";
    EXPECT_EQ(data->m_cbGameStatus, ddz::LordData::kStatusPlay);
    EXPECT_EQ(data->getCurrentGameCount(), 1u);
    EXPECT_EQ(data->getIsSameGame(), 1u);
    // The default of -1 keeps a key that was not written apart from a stored 0 or 1.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING", -1), 1);

    // Straight, pair chain, triple and bomb, each passed twice; then the rocket ends the hand.
    play(lord, slice(steps, 4, steps.size() - 2));
    // 18 of the 20 cards are gone after these tricks, which leaves just the two jokers for the
    // last play.
    EXPECT_EQ(data->getHandCards().size(), 2u);
    EXPECT_EQ(data->m_cbBombCount, 1);
    EXPECT_EQ(data->m_cbCanPass, 0) << "both passed: a new trick for the player";
    EXPECT_EQ(data->m_wCurrentSeat, 0);
    play(lord, slice(steps, steps.size() - 2, steps.size()));
    // The rocket doubles through the table, which marks it when it draws the play.
    EXPECT_EQ(data->m_cbBombCount, 1) << "a rocket is no bomb here";
    // An empty hand goes with a last play of two cards: the rocket stays recorded as the play on
    // the table after it has left the hand.
    EXPECT_TRUE(data->getHandCards().empty());
    EXPECT_EQ(data->m_cbLastOutCount, 2);
    EXPECT_EQ(data->m_nCardCount[0], 0);

    EXPECT_EQ(data->m_cbGameStatus, ddz::LordData::kStatusFree);
    EXPECT_EQ(data->m_wWinner, 0);
    EXPECT_EQ(data->m_cbOwnWin, 1);
    EXPECT_EQ(data->m_cbSpring, 1);
    // The bid of 3 doubles once for the bomb and once for the spring, giving 12. The rocket adds
    // nothing to this figure, since its mark has not been set by the table at this point.
    EXPECT_EQ(data->m_wTotalMultiple, 3 * 2 * 2) << "bid, bomb and spring";
    EXPECT_EQ(data->getResultScore(0), 48);
    EXPECT_EQ(data->getResultScore(1), -24);
    EXPECT_TRUE(data->getIsShowGameEnd());
    // The flag was 1 while the hand ran and drops back once the hand is over.
    EXPECT_EQ(data->getIsSameGame(), 0u);
    expectRequestsAsAwaited();
}

TEST_F(LordGameTest, AFarmersHandThenTheNextHandCountsTheGamesOnce)
{
    seatedAtTable(1);
    LordScript lord(server, kTable, 1);
    const LordScript::Deal first = LordScript::shuffledDeal(7);
    // The player is a farmer here, with the landlord at chair 0, so his own win is shared with
    // chair 2.
    play(lord, lord.ordinaryHand(first, 1));
    EXPECT_EQ(data->m_wLandlord, 0);
    EXPECT_EQ(data->m_cbCallScore, 2);
    // One card of the 17 was played before the hand ended, and a farmer gets no bottom cards.
    EXPECT_EQ(data->getHandCards().size(), 16u);
    // Chairs 1 and 2 both win against the landlord, and the field can hold one chair: the later
    // one stays in it.
    EXPECT_EQ(data->m_wWinner, 2) << "the last winning chair";
    EXPECT_EQ(data->m_cbOwnWin, 1);
    // A bid of 2 with neither bomb nor spring stays at 2.
    EXPECT_EQ(data->m_wTotalMultiple, 2);
    EXPECT_EQ(data->getCurrentGameCount(), 1u);

    // The next hand: the player is a farmer again and passes the landlord's plays.
    const LordScript::Deal second = LordScript::springDeal(2);
    play(lord, lord.springHand(second, 2));
    // The count rises by one per hand, not per message: it was still 1 after the whole first hand.
    EXPECT_EQ(data->getCurrentGameCount(), 2u);
    // Passing every turn leaves the 17 dealt cards untouched, so the hand still equals the deal.
    EXPECT_EQ(data->getHandCards(), second.hands[1]);
    EXPECT_EQ(data->m_cbOwnWin, 0);
    EXPECT_EQ(data->m_wWinner, 2);
    // The list now holds the awaited requests of both hands, and the server's record is compared
    // across both as well.
    expectRequestsAsAwaited();
}

TEST_F(LordGameTest, AReconnectionIntoARunningHandRestoresItAndAsksForTheTablesUsers)
{
    // The player starts without a table, so the table number in the query checked below has to
    // come from the reconnection.
    UserInfo::instance()->m_wTableID = INVALID_TABLE;
    LordScript lord(server, kTable, 1);
    LordScript::PlayScene scene;
    scene.cell = 5;
    scene.bombs = 2;
    scene.landlord = 2;
    scene.current = 1;
    scene.callScore = 3;
    scene.bottom = LordScript::cards("x 2 A");
    scene.hand = LordScript::cards("3 4 5 6 7 8 9 T J Q");
    // The counts are indexed by chair. The player's own entry, chair 1, is 10 and matches the ten
    // cards of the hand above.
    scene.counts = {4, 10, 6};
    scene.outTime = 12;
    lord.reconnectMidHand(GameServerStandIn::config(1, 0), players(1), scene);
    // The capture spans the login and the delivery of its answers, so it also holds the requests
    // the client sends in reaction to them. An assertion failing inside the lambda leaves only the
    // lambda.
    const auto sent = sentBy([&] {
        SendMsg::sendRoomLoginReq(kSelf);
        // The answer is sent as the login arrives; only then can the settling marker follow it.
        ASSERT_TRUE(server.waitForRequests(ROOM_LOGIN_REQUEST, 1));
        ASSERT_TRUE(lord.settle(pump()));
    });
    EXPECT_EQ(data->m_wLandlord, 2);
    EXPECT_EQ(data->m_wCurrentSeat, 1);
    EXPECT_EQ(data->m_cbBombCount, 2);
    EXPECT_EQ(data->m_lCellScore, 5);
    EXPECT_EQ(data->m_cbOutTime, 12);
    EXPECT_EQ(data->getHandCards(), scene.hand);
    EXPECT_EQ(data->getBottomCards(), scene.bottom);
    EXPECT_EQ(data->m_nCardCount[2], 6);
    // The scene has no last play at this point, so there is nothing to pass on.
    EXPECT_EQ(data->m_cbCanPass, 0) << "nothing lies on the table: the player leads";
    EXPECT_EQ(data->m_cbGameStatus, ddz::LordData::kStatusPlay);
    ASSERT_NE(controller->getPlayScene(), nullptr);

    std::vector<RoomCommand> commands;
    for (const testsupport::PeerFrame& f : sent) {
        commands.push_back({f.mainId, f.subId});
    }
    // The commands are compared field by field, main id and sub id, and the order in which they
    // went out does not matter.
    const auto has = [&](RoomCommand c) {
        return std::any_of(commands.begin(), commands.end(),
                           [&](RoomCommand s) { return s.mainId == c.mainId && s.subId == c.subId; });
    };
    EXPECT_TRUE(has(ROOM_GAME_RULE));
    EXPECT_TRUE(has(ROOM_SEAT_USER_INFO_QUERY));
    // This one is an assertion because the loop below would check nothing, and still succeed, if
    // the query were absent.
    ASSERT_TRUE(has(ROOM_USER_INFO_QUERY));
    for (const testsupport::PeerFrame& f : sent) {
        if (f.mainId == ROOM_USER_INFO_QUERY.mainId && f.subId == ROOM_USER_INFO_QUERY.subId) {
            // The query is a four-byte 0xFFFF in place of a single user's id, followed by the
            // table number at offset 4.
            testsupport::expectLayout(f.payload, {testsupport::u32(0, 0xFFFF), testsupport::u16(4, kTable)});
        }
    }

    // The same table with a play of the landlord's to beat.
    scene.lastChair = 2;
    // With two kings from chair 2 on the table, the player at chair 1 may now pass, and the last
    // play counts two cards.
    scene.last = LordScript::cards("K K");
    // The status goes first because it decides how the scene that follows is read: the same scene
    // command carries a free, a calling or a playing layout.
    deliver(TableScript::gameStatus(ddz::LordData::kStatusPlay));
    deliver(TableScript::gameScene(LordScript::scenePlay(scene)));
    EXPECT_EQ(data->m_cbCanPass, 1);
    EXPECT_EQ(data->m_cbLastOutCount, 2);
    EXPECT_EQ(data->m_wLastOutSeat, 2);
}

TEST_F(LordGameTest, TheCallingSceneOfAReconnectionRestoresTheHandAndTheTurn)
{
    seatedAtTable(0);
    // These are the cards of chair 0, the player's own chair, so the restored hand can be compared
    // with them directly.
    const LordScript::Cards hand = LordScript::shuffledDeal(3).hands[0];
    deliver(TableScript::gameStatus(ddz::LordData::kStatusCall));
    deliver(TableScript::gameScene(LordScript::sceneCall(4, 0, 1, {0, 1, 0}, hand)));
    EXPECT_EQ(data->m_lCellScore, 4);
    EXPECT_EQ(data->m_wCurrentSeat, 0);
    EXPECT_EQ(data->getHandCards(), hand);

    deliver(TableScript::gameStatus(ddz::LordData::kStatusFree));
    // The four values all differ, so a field read from its neighbour's place would show up in the
    // checks below.
    deliver(TableScript::gameScene(LordScript::sceneFree(9, 11, 12, 13)));
    EXPECT_EQ(data->m_lCellScore, 9);
    EXPECT_EQ(data->m_cbOutTime, 11);
    EXPECT_EQ(data->m_cbCallTime, 12);
    EXPECT_EQ(data->m_cbLeadTime, 13);
}

TEST_F(LordGameTest, TheNextTurnAfterARocketStartsTwoSecondsLater)
{
    seatedAtTable(1);
    testsupport::runFrames(1, 0.0f);
    deliver(LordScript::landlord(0, 0, 1, LordScript::cards("3 3 3")));
    // The table's bottom-card step resumes the dispatch a second after the landlord is known.
    advance(1.1);
    // The resume logged by the bottom-card step has to be dropped, or the checks below would find
    // that line instead of the rocket's.
    logs.clear();
    // Chair 0 plays and chair 1 is next. The turn and the right to pass change at once; only the
    // resumed dispatch waits.
    deliver(LordScript::outCard(1, 0, LordScript::cards("x X")));
    EXPECT_EQ(data->m_cbCanPass, 0) << "nothing beats a rocket: the player leads";
    EXPECT_EQ(data->m_cbBombCount, 0);
    EXPECT_FALSE(logs.contains("pauseMsg, flag=0"));
    // At 1.5 seconds the pause still holds; the next step brings the total to 2.5 and passes the
    // two-second mark.
    advance(1.5);
    EXPECT_FALSE(logs.contains("pauseMsg, flag=0"));
    advance(1.0);
    EXPECT_TRUE(logs.contains("pauseMsg, flag=0"));

    deliver(LordScript::outCard(2, 1, LordScript::cards("9 9 9 9")));
    // Four equal cards do count as a bomb, so the count goes from 0 to 1, where the rocket had
    // left it alone.
    EXPECT_EQ(data->m_cbBombCount, 1);
}

struct MultipleCase {
    std::uint8_t call;
    // Signed and wider than the game's own count, so that a negative number of bombs can be tried
    // too.
    int bombs;
    bool spring;
    bool rocket;
    std::uint16_t expected;
};

TEST(LordMultiple, BidTimesTwoPerBombSpringAndRocketHeldInItsField)
{
    // The first row is 2 * 8 * 2 * 2 = 64. With a bid of 3, 14 bombs give 49152, which still fits
    // 16 bits, while 255 bombs are held at 65535. A bid of 0 stays 0 whatever doubles it, and -4
    // bombs count as none.
    const MultipleCase cases[] = {
        {2, 3, true, true, 64}, {3, 8, false, false, 768}, {1, 0, false, false, 1},
        {3, 0, true, false, 6}, {3, 255, true, true, 65535}, {3, 14, false, false, 49152},
        {0, 5, true, true, 0},  {3, -4, false, false, 3},
    };
    for (const MultipleCase& c : cases) {
        // The unary plus prints the bid as a number; a uint8_t would otherwise be streamed as a
        // character.
        EXPECT_EQ(ddz::handMultiple(c.call, c.bombs, c.spring, c.rocket), c.expected)
            << +c.call << " " << c.bombs << " " << c.spring << " " << c.rocket;
    }
}

TEST_F(LordGameTest, GameEndTakesTheRocketMarkAndTheCountedBombs)
{
    seatedAtTable(0);
    // The fields are set by hand, with no play before them. The end message then gives 2 for the
    // bid, 8 for three bombs, 2 for the spring and 2 for the rocket mark: 64.
    data->m_cbCallScore = 2;
    data->m_cbBombCount = 3;
    data->m_cbAddMultiple = 1;
    LordScript::End end;
    end.spring = 1;
    // Only chair 2 has a positive score, which makes it the winner and the player at chair 0 a
    // loser.
    end.scores = {-8, -8, 16};
    end.left[0] = LordScript::cards("3 4");
    deliver(LordScript::gameEnd(end));
    EXPECT_EQ(data->m_wTotalMultiple, 64);
    EXPECT_EQ(data->m_wWinner, 2);
    EXPECT_EQ(data->m_cbOwnWin, 0);

    // Nobody won anything: no winner.
    deliver(LordScript::gameEnd(LordScript::End{}));
    // The winner is replaced, not kept: chair 2 from the message before does not survive an end
    // without a positive score.
    EXPECT_EQ(data->m_wWinner, LordScript::kNobody);
}

// ---- bad game messages ----

struct BadGameCase {
    const char* name;
    int mainId;
    int subId;
    std::vector<std::uint8_t> payload;
    // The text the refusal has to leave in the log. Many cases share one text, so it proves
    // something only if the log is emptied before each case.
    const char* line;
};

std::vector<std::uint8_t> payloadOf(const testsupport::StandInReply& reply)
{
    return reply.payload;
}

// Works on its own copy, so the message passed in is unchanged. Cutting drops bytes from the end
// and lengthening adds zeros.
std::vector<std::uint8_t> resized(std::vector<std::uint8_t> bytes, std::size_t n)
{
    bytes.resize(n);
    return bytes;
}

template <typename Record>
std::vector<std::uint8_t> bytesOf(const Record& record)
{
    return GameServerStandIn::bytesOf(record);
}

TEST_F(LordGameTest, BadGameMessagesAreLoggedRefusedAndChangeNothing)
{
    // The bad messages meet a running hand, not an empty table: the player is landlord with 20
    // cards and nothing has been played yet. A message that took effect would disturb one of these
    // values.
    seatedAtTable(0);
    deliver(LordScript::gameStart(0, LordScript::springDeal(0).hands[0]));
    deliver(LordScript::landlord(0, 0, 2, LordScript::springDeal(0).bottom));

    const LordScript::Cards three = LordScript::cards("5 5 5");
    // A play is five bytes of count and chairs plus one byte per card, so three cards make eight
    // bytes. The added ninth disagrees with the count.
    std::vector<std::uint8_t> outLong = payloadOf(LordScript::outCard(1, 0, three));
    outLong.push_back(0x05);
    // The length agrees with the count, 5 + 21 = 26, so only the limit of 20 cards can refuse this
    // one.
    std::vector<std::uint8_t> outMany(26, 0x03);
    outMany[0] = 21;
    // Bytes 35 to 37 of the end message are the three left-card counts. Each count of 20 is
    // allowed by itself; it is their sum of 60 that exceeds the room for 54.
    LordScript::End tooMany;
    tooMany.left[0] = LordScript::Cards(20, 0x03);
    tooMany.left[1] = LordScript::Cards(20, 0x04);
    std::vector<std::uint8_t> endTooMany = payloadOf(LordScript::gameEnd(tooMany));
    endTooMany[37] = 20; // 60 left cards where 54 fit
    std::vector<std::uint8_t> endCount21 = payloadOf(LordScript::gameEnd(LordScript::End{}));
    // The opposite case: the sum of 21 would fit, but no single hand may hold more than 20.
    endCount21[35] = 21;
    LordScript::PlayScene badCount;
    badCount.counts = {21, 17, 17};
    LordScript::PlayScene badLandlord;
    badLandlord.landlord = 3;
    // There are cards on the table but the chair that played them is left at its default, a
    // combination the scene handler refuses.
    LordScript::PlayScene lastWithoutChair;
    lastWithoutChair.last = LordScript::cards("4 4");

    // Chairs run from 0 to 2, so 3 is the first one outside the game, both for the acting chair
    // and for the next. The repeated bottom cards are well formed but refused all the same: taking
    // them twice would give the landlord 23 cards.
    const BadGameCase cases[] = {
        {"short start", 200, 100, resized(payloadOf(LordScript::gameStart(0, {})), 22), "handleGameStart ERROR !!!"},
        {"long start", 200, 100, resized(payloadOf(LordScript::gameStart(0, {})), 24), "handleGameStart ERROR !!!"},
        {"start at chair 3", 200, 100, payloadOf(LordScript::gameStart(3, {})), "handleGameStart ERROR !!!"},
        {"short bid", 200, 101, resized(payloadOf(LordScript::callScore(1, 0, 1, 1)), 5), "handleGameCallScore ERROR !!!"},
        {"bid of chair 3", 200, 101, payloadOf(LordScript::callScore(1, 3, 1, 1)), "handleGameCallScore ERROR !!!"},
        {"bid then chair 5", 200, 101, payloadOf(LordScript::callScore(5, 0, 1, 1)), "handleGameCallScore ERROR !!!"},
        {"long landlord", 200, 102, resized(payloadOf(LordScript::landlord(1, 1, 1, three)), 9),
         "handleGameBankerInfo ERROR !!!"},
        {"landlord 3", 200, 102, payloadOf(LordScript::landlord(3, 1, 1, three)), "handleGameBankerInfo ERROR !!!"},
        {"the bottom cards again", 200, 102, payloadOf(LordScript::landlord(0, 0, 2, LordScript::springDeal(0).bottom)),
         "handleGameBankerInfo landlord=0 again ERROR !!!"},
        {"three cards in nine bytes", 200, 103, outLong, "handleGameTakeOutCard ERROR !!!"},
        {"21 cards", 200, 103, outMany, "handleGameTakeOutCard ERROR !!!"},
        {"empty play", 200, 103, {}, "handleGameTakeOutCard ERROR !!!"},
        {"play of chair 3", 200, 103, payloadOf(LordScript::outCard(1, 3, three)), "handleGameTakeOutCard ERROR !!!"},
        {"play then chair 4", 200, 103, payloadOf(LordScript::outCard(4, 0, three)), "handleGameTakeOutCard ERROR !!!"},
        {"short pass", 200, 104, resized(payloadOf(LordScript::pass(false, 1, 0)), 4), "handleGamePassCard ERROR !!!"},
        {"pass of chair 3", 200, 104, payloadOf(LordScript::pass(false, 1, 3)), "handleGamePassCard ERROR !!!"},
        {"pass to nobody", 200, 104, payloadOf(LordScript::pass(false, 0xFFFF, 1)), "handleGamePassCard ERROR !!!"},
        {"short end", 200, 105, resized(payloadOf(LordScript::gameEnd({})), 91), "handleGameOver ERROR !!!"},
        {"60 left cards", 200, 105, endTooMany, "handleGameOver ERROR !!!"},
        {"21 left cards", 200, 105, endCount21, "handleGameOver ERROR !!!"},
        {"short double", 200, 108, resized(payloadOf(LordScript::addMuti(1, 2)), 2), "handleGameAddMuti ERROR !!!"},
        {"double of chair 3", 200, 108, payloadOf(LordScript::addMuti(3, 2)), "handleGameAddMuti ERROR !!!"},
    };
    // The state is noted once before the loop, so a change made by one case also fails the cases
    // after it.
    const ddz::CardList hand = data->getHandCards();
    const auto counts = data->m_nCardCount;
    const std::uint16_t seat = data->m_wCurrentSeat;
    const std::uint8_t status = data->m_cbGameStatus;
    for (const BadGameCase& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        // Calling the controller directly makes its return value visible, which a message sent
        // over the transport would not. An empty body is passed as a null pointer with length 0.
        EXPECT_EQ(controller->handleMessage(c.mainId, c.subId, c.payload.empty() ? nullptr : c.payload.data(),
                                            static_cast<std::uint16_t>(c.payload.size())),
                  0);
        EXPECT_TRUE(logs.contains(c.line));
        EXPECT_EQ(data->getHandCards(), hand);
        EXPECT_EQ(data->m_nCardCount, counts);
        EXPECT_EQ(data->m_wCurrentSeat, seat);
        EXPECT_EQ(data->m_wLandlord, 0);
        EXPECT_EQ(data->m_cbGameStatus, status);
        EXPECT_EQ(data->m_cbLastOutCount, 0);
    }

    const struct {
        const char* name;
        std::uint8_t gameStatus;
        std::vector<std::uint8_t> scene;
        const char* line;
    } scenes[] = {
        {"calling scene at chair 3", ddz::LordData::kStatusCall, LordScript::sceneCall(1, 3, 0, {0, 0, 0}, hand),
         "handleGameSceneCall chair=3 ERROR !!!"},
        {"short calling scene", ddz::LordData::kStatusCall, std::vector<std::uint8_t>(81, 0),
         "handleGameSceneCall ERROR !!!"},
        {"21 cards in a hand", ddz::LordData::kStatusPlay, LordScript::scenePlay(badCount), "handleGameScenePlay ERROR !!!"},
        {"landlord 3", ddz::LordData::kStatusPlay, LordScript::scenePlay(badLandlord), "handleGameScenePlay ERROR !!!"},
        {"a play of nobody", ddz::LordData::kStatusPlay, LordScript::scenePlay(lastWithoutChair),
         "handleGameScenePlay ERROR !!!"},
    };
    for (const auto& c : scenes) {
        SCOPED_TRACE(c.name);
        logs.clear();
        // The status is set directly because it selects which scene handler reads the bytes; each
        // row's log text names the handler it expects.
        data->m_cbGameStatus = c.gameStatus;
        EXPECT_EQ(controller->handleMessage(ROOM_MAIN_FRAME, ROOM_GAME_SCENE.subId, c.scene.data(),
                                            static_cast<std::uint16_t>(c.scene.size())),
                  0);
        EXPECT_TRUE(logs.contains(c.line));
        EXPECT_EQ(data->getHandCards(), hand);
        EXPECT_EQ(data->m_wLandlord, 0);
    }
}

// A bomb past the most the count holds is still played; the count stays at its top.
TEST_F(LordGameTest, TheBombCountStopsAtItsTopInsteadOfWrapping)
{
    seatedAtTable(0);
    const LordScript::Deal deal = LordScript::springDeal(0);
    deliver(LordScript::gameStart(0, deal.hands[0]));
    deliver(LordScript::landlord(0, 1, 2, deal.bottom));
    // 255 is the most an unsigned byte holds; one more would wrap to 0 and wipe the bombs out of
    // the multiple.
    data->m_cbBombCount = 255;
    logs.clear();
    deliver(LordScript::outCard(2, 1, LordScript::cards("9 9 9 9")));
    EXPECT_EQ(data->m_cbBombCount, 255);
    EXPECT_TRUE(logs.contains("handleGameTakeOutCard bombs=255 ERROR !!!"));
    EXPECT_EQ(data->m_wLastOutSeat, 1) << "the play itself stands";
    // The four nines still leave the hand of chair 1: 17 - 4 = 13.
    EXPECT_EQ(data->m_nCardCount[1], 13);
}

// ---- the requests of a hand ----

struct RequestCase {
    const char* name;
    // Run inside sentBy(), so only the frames this call causes are compared with the row.
    std::function<void()> send;
    RoomCommand command;
    std::vector<std::uint8_t> payload;
};

TEST_F(LordGameTest, EveryRequestOfAHandByteByByte)
{
    const ddz::Card played[] = {0x03, 0x13, 0x23};
    // The leading arguments do not reach the body: the 7 of the double is absent from its single
    // byte, and ready sends no body although it is given a user, a table and a chair.
    const RequestCase cases[] = {
        {"bid 2", [] { ddz::SendGameMsg::sendCallScoreReq(1, 2); }, {200, 1}, {2}},
        {"no bid", [] { ddz::SendGameMsg::sendCallScoreReq(1, 0); }, {200, 1}, {0}},
        {"three cards", [&] { ddz::SendGameMsg::sendTakeOutCardReq(1, played, 3); }, {200, 2}, {3, 0x03, 0x13, 0x23}},
        {"pass", [] { ddz::SendGameMsg::sendPassCardReq(1); }, {200, 3}, {}},
        {"double", [] { ddz::SendGameMsg::sendAddMuti(7, 2); }, {200, 5}, {2}},
        {"ready", [] { ddz::SendGameMsg::sendUserReadyReq(1, kSelf, kTable, 1, 3); }, {200, 12}, {}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sent = sentBy(c.send);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mainId, c.command.mainId);
        EXPECT_EQ(sent[0].subId, c.command.subId);
        EXPECT_EQ(sent[0].payload, c.payload);
    }

    // Twenty cards are the most a play can hold.
    std::vector<ddz::Card> many(21, 0x05);
    // A play of 21 cards is dropped whole, not shortened to 20.
    EXPECT_TRUE(sentBy([&] { ddz::SendGameMsg::sendTakeOutCardReq(1, many.data(), 21); }).empty());
    const auto twenty = sentBy([&] { ddz::SendGameMsg::sendTakeOutCardReq(1, many.data(), 20); });
    ASSERT_EQ(twenty.size(), 1u);
    // One count byte and twenty cards.
    EXPECT_EQ(twenty[0].payload.size(), 21u);

    // Chat and expressions go out as the room protocol lays them out.
    const auto chat = sentBy([] { ddz::SendGameMsg::sendChatReq(1, kSelf, 0, "5", 1); });
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0].subId, ROOM_USER_CHAT.subId);
    // The fields follow one another without padding: two bytes, four and four, so the text starts
    // at offset 10. The one-character text takes two units there, the same 2 that stands at offset
    // 0.
    testsupport::expectLayout(chat[0].payload, {testsupport::u16(0, 2), testsupport::u32(2, 0),
                                                testsupport::u32(6, kSelf), testsupport::text(10, 2, "5")});
    const auto face = sentBy([] { ddz::SendGameMsg::sendExpressionReq(1, kLeft, 17); });
    ASSERT_EQ(face.size(), 1u);
    EXPECT_EQ(face[0].subId, ROOM_USER_EXPRESSION.subId);
    testsupport::expectLayout(face[0].payload, {testsupport::u16(0, 17), testsupport::u32(2, kLeft)});
}

// ---- replay ----

std::vector<CMD_C_ReplayTableInfo> replaySeats()
{
    std::vector<CMD_C_ReplayTableInfo> seats(3);
    const char* names[] = {"甲", "乙", "丙"};
    // The ids are listed by chair, which puts the player himself at chair 2, the left player at
    // chair 0 and the right one at chair 1.
    const std::uint32_t ids[] = {kLeft, kRight, kSelf};
    for (std::uint16_t chair = 0; chair < 3; ++chair) {
        CMD_C_ReplayTableInfo& seat = seats[chair];
        // Clears the record first, so fields not set below, and the rest of the name buffer, are
        // zero.
        std::memset(&seat, 0, sizeof(seat));
        Util::createTCHARWithString(names[chair], seat.szNickName);
        seat.cbGender = static_cast<std::uint8_t>(chair % 2);
        seat.wFaceID = static_cast<std::uint16_t>(10 + chair);
        seat.dwUserID = ids[chair];
        seat.dwGameID = 900000 + chair;
        seat.wTableID = 21;
        seat.wChairID = chair;
        seat.cbUserStatus = USER_STATUS_PLAYING;
    }
    return seats;
}

TEST_F(LordGameTest, AReplaySeatsTheViewerAtChair2SendsNothingAndItsStepsSayWhenToWait)
{
    std::vector<CMD_C_ReplayTableInfo> seats = replaySeats();
    // The list only points into seats, which must outlive the calls. Its null entry is skipped:
    // four pointers give three players.
    std::vector<CMD_C_ReplayTableInfo*> pointers{&seats[0], nullptr, &seats[1], &seats[2]};
    engine::Node* player = engine::Node::create();
    engine::Director::getInstance()->getRunningScene()->addChild(player);

    // Only a node, kind 200 and no table yet make a replay.
    controller->InitReplayDataByScene(nullptr, 200, 888888, kLeft, 8, 3, 4, pointers);
    controller->InitReplayDataByScene(player, 151, 888888, kLeft, 8, 3, 4, pointers);
    // Neither a null node nor another kind opened a table, so the valid call below still finds
    // none.
    EXPECT_EQ(controller->getPlayScene(), nullptr);

    const auto sent = sentBy([&] {
        controller->InitReplayDataByScene(player, 200, 888888, kLeft, 8, 3, 4, pointers);
        const LordScript::Deal deal = LordScript::springDeal(0);
        // Names the chair whose cards the next deal carries. It is switched by hand before each
        // deal, since the cards are kept only when that chair is the viewer's.
        controller->m_wReplayChair = 0;
        const auto dealOf0 = LordScript::gameStart(0, deal.hands[0]).payload;
        EXPECT_EQ(controller->handleGameAck(100, dealOf0.data(), static_cast<std::uint16_t>(dealOf0.size())), 0);
        EXPECT_TRUE(data->getHandCards().empty()) << "chair 0's cards are not the viewer's";
        // The card count is set even for a hand that is not shown.
        EXPECT_EQ(data->m_nCardCount[0], 17);
        controller->m_wReplayChair = 2;
        const auto dealOf2 = LordScript::gameStart(0, deal.hands[2]).payload;
        EXPECT_EQ(controller->handleGameAck(100, dealOf2.data(), static_cast<std::uint16_t>(dealOf2.size())), 0);
        EXPECT_EQ(data->getHandCards(), deal.hands[2]);
        EXPECT_EQ(data->getCurrentGameCount(), 4u);

        const auto bid = LordScript::callScore(1, 0, 3, 3).payload;
        // The result tells the replay whether to wait before the next step: 0 for deal, bid and
        // double, 1 for the landlord and for a play.
        EXPECT_EQ(controller->handleGameAck(101, bid.data(), static_cast<std::uint16_t>(bid.size())), 0);
        EXPECT_EQ(data->m_cbCallScore, 0) << "a replayed bid changes nothing";
        EXPECT_EQ(data->m_cbGameStatus, 0);
        const auto add = LordScript::addMuti(1, 2).payload;
        EXPECT_EQ(controller->handleGameAck(108, add.data(), static_cast<std::uint16_t>(add.size())), 0);

        const auto lord = LordScript::landlord(0, 0, 3, deal.bottom).payload;
        EXPECT_EQ(controller->handleGameAck(102, lord.data(), static_cast<std::uint16_t>(lord.size())), 1);
        EXPECT_EQ(data->m_wLandlord, 0);
        // The viewer's own plays are recorded too; the table never sends one.
        const LordScript::Cards own{deal.hands[2][0]};
        const auto out = LordScript::outCard(0, 2, own).payload;
        EXPECT_EQ(controller->handleGameAck(103, out.data(), static_cast<std::uint16_t>(out.size())), 1);
        // The landlord is chair 0, so the viewer got no bottom cards and his 17 fall to 16.
        EXPECT_EQ(data->getHandCards().size(), 16u);
        ddz::SendGameMsg::sendTakeOutCardReq(1, own.data(), 1);
        ddz::SendGameMsg::sendPassCardReq(1);
    });
    // The capture covers the opening of the replay, its steps and the two sends, so opening it
    // asks the server for nothing either.
    EXPECT_TRUE(sent.empty());
    ASSERT_NE(controller->getPlayScene(), nullptr);
    EXPECT_EQ(controller->getPlayScene()->getParent(), player);
    EXPECT_EQ(controller->getPlayScene()->getLocalZOrder(), ddz::LordMessageController::kReplayZOrder);
    EXPECT_TRUE(data->getReplaying());
    UserInfo* self = UserInfo::instance();
    EXPECT_EQ(self->m_wChairID, 2);
    EXPECT_EQ(self->m_wTableID, 21);
    // The 888888 passed to the call is kept apart from the table number 21 that comes with the
    // seats.
    EXPECT_EQ(self->getNewTableId(), 888888u);
    EXPECT_EQ(data->getOpenUserID(), kLeft);
    EXPECT_EQ(data->getPlayers().size(), 3u);
    ASSERT_NE(data->getPlayerInfo(kRight), nullptr);
    EXPECT_EQ(data->getPlayerInfo(kRight)->m_strNickName, "乙");
    // The plus widens the chair, so a failure prints it as a number whatever its type.
    EXPECT_EQ(+data->getPlayerInfo(kRight)->m_userHead.wChairID, 1);
    EXPECT_EQ(data->getPlayerInfoBySeatId(2)->m_userHead.dwUserID, kSelf);

    // No game request of any kind goes out while replaying, a bid neither.
    EXPECT_TRUE(sentBy([] {
        ddz::SendGameMsg::sendCallScoreReq(1, 1);
        ddz::SendGameMsg::sendAddMuti(1, 1);
        ddz::SendGameMsg::sendUserReadyReq(1, 0, 0, 0, 0);
    }).empty());

    // The replay player closes: the table goes, the connection stays.
    controller->clearMainScene(true);
    EXPECT_EQ(controller->getPlayScene(), nullptr);
    EXPECT_TRUE(net->m_bConnected[1].load());
    // Closing the table also ends the replaying state, which had been holding back the game
    // requests.
    EXPECT_FALSE(data->getReplaying());
}

} // namespace
