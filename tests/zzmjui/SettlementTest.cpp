// The end of a round and of a private table against the stand-in game server: the round's
// settlement over the table (rows, marks, melds, scores), its countdown or continue button
// leading to the next ready or to leaving, and the room settlement of a finished private table
// with its marks, share and exit.

#include "MahjongTableFixture.h"

#include "zzmj/PokerData.h"
#include "zzmj/ui/GameEnd.h"
#include "zzmj/ui/Result.h"

#include "table/ReplayBar.h"

#include "core/HallRecords.h"

#include "engine/platform/PangoTextMeasure.h"

#include "engine/scene/NotificationCenter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zzmjui {
namespace {

using testsupport::TableScript;
using zzmj::Account;
using zzmj::GameEnd;
using zzmj::WIK_GANG;

// The own deal (chair 2): four 0x27 to gang at once, the rest in runs.
const std::vector<Tile> kDeal = {0x27, 0x27, 0x27, 0x27, 0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x35};

// Shared ground for the settlement tests. Nodes are looked up by tag on each call instead of being
// kept, so a helper sees a settlement that was removed or replaced since the last look.
class RoundSettlement : public MahjongTable {
protected:
    void SetUp() override
    {
        // The table comes first, then the text measure. Both precede enterPrivateTable() in the
        // tests, so the settlement's labels are laid out with real text widths, which the overlap
        // checks depend on.
        MahjongTable::SetUp();
        // Labels sized as the screen draws them.
        engine::installPangoTextMeasure();
    }

    // Null both when the scene has no such child and when the child is of another type; the tests
    // use the null to see that the settlement is gone.
    Account* account() const { return dynamic_cast<Account*>(scene()->getChildByTag(zzmj::SparrowScene::kAccountTag)); }
    GameEnd* gameEnd() const { return dynamic_cast<GameEnd*>(scene()->getChildByTag(zzmj::SparrowScene::kGameEndTag)); }

    static std::string textOf(const engine::Node* parent, int tag)
    {
        const auto* text = dynamic_cast<const engine::ui::TextBase*>(parent != nullptr ? parent->getChildByTag(tag) : nullptr);
        return text != nullptr ? text->getString() : "<none>";
    }
    static std::string pictureOf(const engine::Node* parent, int tag)
    {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(parent != nullptr ? parent->getChildByTag(tag) : nullptr);
        return sprite != nullptr ? sprite->getTextureFile() : "<none>";
    }
    // Dereferences account() unchecked, so a test must have asserted that the settlement exists
    // before it uses the bar or its buttons.
    engine::Node* bar() const { return account()->getBackground()->getChildByTag(Account::kBarTag); }
    engine::Node* accountButton(int tag) const { return bar()->getChildByTag(tag); }
    // Counts by tag range: every child tagged kTileTag or higher is taken for a tile. A mark given
    // a tag in that range would be counted too.
    std::size_t tilesIn(const engine::Node* row) const
    {
        return static_cast<std::size_t>(std::count_if(row->getChildren().begin(), row->getChildren().end(), [](engine::Node* n) {
            return n->getTag() >= Account::kTileTag;
        }));
    }
    // Both IDs have to match, because a sub ID has a meaning only within its main ID.
    static std::size_t count(const std::vector<testsupport::PeerFrame>& sent, RoomCommand command)
    {
        return static_cast<std::size_t>(std::count_if(sent.begin(), sent.end(), [&](const testsupport::PeerFrame& f) {
            return f.mainId == command.mainId && f.subId == command.subId;
        }));
    }

    // A round in which the player gangs his four 0x27 and chair 0 gangs chair 3's discard, then
    // the server ends it with `end`.
    void playRound(const mj::RoundEnd& end)
    {
        // The own hand goes from 14 tiles to 10 with the gang of four 0x27, to 11 with the drawn
        // 0x36 and back to 10 when 0x35 is thrown. Those ten are what ownSelfDrawnWin() lays open
        // for the chair, so the two must be changed together. All steps are pushes; the player is
        // not asked for anything.
        play({push(mj::gameStart(kOwnChair, kOwnChair, 0, kDeal)),
              push(mj::operateResult(kOwnChair, kOwnChair, WIK_GANG, 0x27), "a concealed gang"),
              push(mj::sendCard(kOwnChair, 0x36)), push(mj::outCard(kOwnChair, 0x35)), push(mj::sendCard(3, 0)),
              push(mj::outCard(3, 0x05)), push(mj::operateResult(0, 3, WIK_GANG, 0x05), "an exposed gang"),
              push(mj::gameEnd(end))});
    }

    // The provider being the winner's own chair is what makes the win self-drawn. winKind is set
    // for chair 2 alone, and the scores cancel out: 75 won against three times 25 lost.
    static mj::RoundEnd ownSelfDrawnWin()
    {
        mj::RoundEnd end;
        end.provider = kOwnChair;
        end.winTile = 0x36;
        end.winKind = {0, 0, 1, 0};
        end.score = {-25, -25, 75, -25};
        end.hands[0] = {0x31, 0x31, 0x32, 0x33, 0x06, 0x07, 0x08, 0x09, 0x19, 0x19};
        end.hands[1] = {0x14, 0x17, 0x18, 0x25, 0x26, 0x28, 0x29, 0x34, 0x36, 0x37, 0x38, 0x15, 0x16};
        end.hands[kOwnChair] = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x36};
        end.hands[3] = {0x01, 0x02, 0x03, 0x05, 0x06, 0x07, 0x15, 0x15, 0x16, 0x17, 0x18, 0x19};
        return end;
    }
};

TEST_F(RoundSettlement, ARoundEndsInItsSettlementAndTheCountdownMakesThePlayerReady)
{
    seats[3].nickname.clear(); // chair 1 has no nickname
    enterPrivateTable();
    playRound(ownSelfDrawnWin());
    // The round's end starts the clock for everything below. At 1.5 s the settlement is already a
    // child of the scene but hidden; at 2.5 s it is shown.
    advance(1.5);
    ASSERT_NE(account(), nullptr);
    EXPECT_FALSE(account()->isVisible()) << "the settlement waits 2 s";
    advance(1.0);
    ASSERT_TRUE(account()->isVisible());

    Account* result = account();
    EXPECT_EQ(pictureOf(result->getBackground(), Account::kTitleTag), "zzmj/sparrow/win.png");
    EXPECT_EQ(result->getOwnWinnings(), 75);
    // The countdown does not wait for the settlement to be visible: it has 17 s from the round's
    // end, and two whole seconds of the 2.5 are gone, which leaves 15.
    EXPECT_EQ(textOf(bar(), Account::kTimeTag), "15") << "counting since it was put on the table";
    EXPECT_EQ(textOf(bar(), Account::kGameCountTag), "第1局");
    EXPECT_TRUE(accountButton(Account::kShareTag)->isVisible()) << "a private table shares";
    EXPECT_EQ(result->getBackground()->getChildByTag(Account::kDrawnTag), nullptr);
    EXPECT_EQ(result->getBackground()->getChildByTag(Account::kDoubledTag), nullptr);

    engine::Node* own = result->getRow(kOwnChair);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(textOf(own, Account::kNameTag), "自己");
    EXPECT_EQ(textOf(result->getRow(1), Account::kNameTag), "1") << "no nickname: the chair number";
    EXPECT_EQ(textOf(own, Account::kScoreTag), "/75");
    // The label carries no sign: a loss of 25 reads "/25" just as a win would. Only the digit
    // picture, checked next, tells the two apart.
    EXPECT_EQ(textOf(result->getRow(0), Account::kScoreTag), "/25");
    auto atlasOf = [](engine::Node* row) {
        return dynamic_cast<engine::ui::TextAtlas*>(row->getChildByTag(Account::kScoreTag))->getCharMapFile();
    };
    EXPECT_EQ(atlasOf(own), "zzmj/fonts/end_num_win.png");
    EXPECT_EQ(atlasOf(result->getRow(0)), "zzmj/fonts/end_num_lose.png");
    // Own row: the concealed gang's four tiles, ten in the hand, the winning tile apart.
    EXPECT_EQ(tilesIn(own), 14u);
    // The marks are checked in both directions, those that must be there and those that must not,
    // since a row simply has no child for a mark that does not apply.
    EXPECT_NE(own->getChildByTag(Account::kWinTileTag), nullptr);
    EXPECT_NE(own->getChildByTag(Account::kBankerTag), nullptr);
    EXPECT_NE(own->getChildByTag(Account::kWinnerTag), nullptr);
    EXPECT_EQ(pictureOf(own, Account::kWinKindTag), "zzmj/sparrow/zimo.png");
    EXPECT_NE(own->getChildByTag(Account::kConcealedGangTag), nullptr);
    EXPECT_EQ(own->getChildByTag(Account::kExposedGangTag), nullptr);
    // Chair 0 ganged a discard: exposed; it neither won nor was the banker.
    engine::Node* chair0 = result->getRow(0);
    EXPECT_NE(chair0->getChildByTag(Account::kExposedGangTag), nullptr);
    EXPECT_EQ(chair0->getChildByTag(Account::kConcealedGangTag), nullptr);
    // Four tiles of the exposed gang and the ten that the round's end lists for chair 0.
    EXPECT_EQ(tilesIn(chair0), 14u);
    EXPECT_EQ(chair0->getChildByTag(Account::kWinnerTag), nullptr);
    EXPECT_EQ(chair0->getChildByTag(Account::kBankerTag), nullptr);
    EXPECT_EQ(chair0->getChildByTag(Account::kDiscarderTag), nullptr) << "a self-drawn win has no discarder";
    advance(1.0);
    EXPECT_GT(result->getCoinTicks(), 5) << "coins rain for the winner";
    shoot("zzmj-settlement.png");

    // Down to 0 seventeen seconds after the round ended, then the next tick makes the player ready.
    auto sent = sentBy([&] { advance(14.0); });
    // The advances add up to 1.5 + 1 + 1 + 14 = 17.5 s, between the seventeenth tick, which shows
    // 00, and the eighteenth, which sends the ready. The next second carries the clock over that
    // edge, so changing one advance above means adjusting the others.
    EXPECT_EQ(count(sent, ROOM_USER_READY), 0u);
    EXPECT_EQ(textOf(bar(), Account::kTimeTag), "00");
    EXPECT_EQ(result->getCoinTicks(), Account::kCoinTicks) << "the shower stops";
    sent = sentBy([&] { advance(1.0); });
    ASSERT_EQ(count(sent, ROOM_USER_READY), 1u);
    // Becoming ready also asks once for the seated players' data.
    EXPECT_EQ(count(sent, ROOM_SEAT_USER_INFO_QUERY), 1u);
    EXPECT_FALSE(data->getIsShowGameEnd());
    EXPECT_TRUE(scene()->getWaitTip()->isVisible()) << "the table is reset for the next deal";
    EXPECT_FALSE(panel(0)->isVisible());
    advance(0.2);
    EXPECT_EQ(account(), nullptr);

    // The next deal plays on the cleared table.
    play({push(mj::gameStart(kOwnChair, kOwnChair, 0, kDeal), "the next deal")});
    // A full hand and no melds: the gang of the first round must not survive into this one.
    EXPECT_EQ(panel(1)->handCards().size(), 14u);
    EXPECT_TRUE(panel(1)->weaveCards().empty());
}

// What the continue button does, by the table's kind and the player's score.
struct ContinueCase {
    const char* name;
    enterGameType mode;
    std::int64_t score;      // the running score at a private table, the room score otherwise
    // Becomes the table's minimum score; it decides the outcome only in the room cases, the
    // private ones leave it at 0.
    std::int64_t minimum;
    // The expected outcome: true for a ready request, false for the prompt followed by the way
    // back to the lobby.
    bool ready;
};
// Lets GoogleTest print the case by its name instead of dumping the bytes of the struct.
void PrintTo(const ContinueCase& c, std::ostream* out) { *out << c.name; }

class ContinueButton : public RoundSettlement, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueButton, SendsReadyOrLeavesWithTheLowBalancePrompt)
{
    const ContinueCase& c = GetParam();
    enterPrivateTable();
    // Every case enters by the same path and only then takes on its own kind of table, so the kind
    // is all that differs when the button is tapped.
    UserInfo::instance()->setEnterGameType(c.mode);
    // The case's score goes into the balance that its kind of table must look at, and 1000 into
    // the other one. RoomAtZero has 1000 as friend score and 0 in the seat record, so a check of
    // the wrong balance would send a ready and fail the case.
    UserInfo::instance()->setFriendScore(c.mode == ENTER_GAME_TABLE_LIST ? 1000 : c.score);
    seatRecord(kOwnChair)->m_lCurrentScore = c.mode == ENTER_GAME_TABLE_LIST ? c.score : 1000;
    data->m_lMinTableScore = c.minimum;
    mj::RoundEnd end;
    end.hands[kOwnChair] = {0x01, 0x02};
    play({push(mj::gameStart(0, 0, 0, kDeal)), push(mj::gameEnd(end))});
    advance(2.5);
    ASSERT_NE(account(), nullptr);
    EXPECT_EQ(accountButton(Account::kShareTag)->isVisible(), c.mode != ENTER_GAME_TABLE_LIST);

    auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(accountButton(Account::kContinueTag))); });
    EXPECT_EQ(count(sent, ROOM_USER_READY), c.ready ? 1u : 0u);
    // The rest of the test is about leaving, so a ready case ends here with the settlement gone
    // and the table still up.
    if (c.ready) {
        advance(0.2);
        EXPECT_EQ(account(), nullptr);
        EXPECT_NE(controller->m_Scene, nullptr);
        return;
    }
    EXPECT_TRUE(logs.contains("您当前游戏币不足，请回大厅充值！3秒后自动退出游戏"));
    // Brackets the delay that the prompt announces: after 3.0 s the table must still stand with no
    // stand-up sent, and 0.3 s later the player must be out.
    sent = sentBy([&] { advance(3.0); });
    EXPECT_EQ(count(sent, ROOM_STAND_UP), 0u);
    ASSERT_NE(controller->m_Scene, nullptr);
    // The stand-up goes out just before the game connection closes.
    advance(0.3);
    EXPECT_TRUE(server.waitForRequests(ROOM_STAND_UP, 1));
    EXPECT_EQ(controller->m_Scene, nullptr) << "the player is back in the lobby";
}

// The room cases pin both limits. A score of 0 is refused even with a minimum of 0, so reaching
// the minimum is not enough by itself; 50 against 100 is refused, and exactly 100 is accepted.
INSTANTIATE_TEST_SUITE_P(Cases, ContinueButton,
                         ::testing::Values(ContinueCase{"PrivateWithScore", ENTER_GAME_JOIN_TABLE, 1000, 0, true},
                                           ContinueCase{"PrivateAtZero", ENTER_GAME_CREATE_TABLE, 0, 0, false},
                                           ContinueCase{"RoomAtZero", ENTER_GAME_TABLE_LIST, 0, 0, false},
                                           ContinueCase{"RoomBelowMinimum", ENTER_GAME_TABLE_LIST, 50, 100, false},
                                           ContinueCase{"RoomAtMinimum", ENTER_GAME_TABLE_LIST, 100, 100, true}),
                         [](const ::testing::TestParamInfo<ContinueCase>& info) { return std::string(info.param.name); });

// The title by the own score and the provider, and the notices of a drawn round and a doubled one.
struct TitleCase {
    const char* name;
    // kNoChair means a drawn round; chair 1 means that it discarded the tile chair 0 wins on.
    std::uint16_t provider;
    // Indexed by chair, so the third value is the player's own and the one the title follows.
    std::array<std::int32_t, 4> score;
    // Anything above 1 must bring up the doubled notice.
    std::uint8_t multiple;
    const char* title;
    bool drawnMark;
};
void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class Title : public RoundSettlement, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(Title, FollowsTheOwnScore)
{
    const TitleCase& c = GetParam();
    enterPrivateTable();
    mj::RoundEnd end;
    end.provider = c.provider;
    end.score = c.score;
    end.multiple = c.multiple;
    // Winner and winning tile are filled in only when somebody provided a tile; a drawn round
    // keeps the defaults of RoundEnd.
    if (c.provider != zzmj::kNoChair) {
        end.winKind[0] = 1;
        end.winTile = 0x09;
    }
    play({push(mj::gameStart(0, 0, 0, kDeal)), push(mj::gameEnd(end))});
    advance(2.5);
    ASSERT_NE(account(), nullptr);
    engine::Node* bg = account()->getBackground();
    EXPECT_EQ(pictureOf(bg, Account::kTitleTag), c.title);
    // Comparing presence with the expected flag fails on a missing notice as well as on one too
    // many.
    EXPECT_EQ(bg->getChildByTag(Account::kDrawnTag) != nullptr, c.drawnMark);
    EXPECT_EQ(bg->getChildByTag(Account::kDoubledTag) != nullptr, c.multiple > 1);
    // The own score is 0, 0 and -4 in the three cases, so none of them may start the shower, not
    // even where chair 0 won.
    EXPECT_EQ(account()->getCoinTicks(), 0) << "only a win rains coins";
    if (c.provider == 1) {
        EXPECT_EQ(pictureOf(account()->getRow(1), Account::kDiscarderTag), "zzmj/sparrow/dian_pao.png");
        EXPECT_EQ(pictureOf(account()->getRow(0), Account::kWinKindTag), "zzmj/sparrow/jie_pao.png");
    }
}

// In Tie chair 0 takes 4 points from chair 1, yet the title is the tie because chair 2 neither won
// nor lost. DrawnRound has the same own score of 0 but no provider, and that alone changes its
// title and adds the notice.
INSTANTIATE_TEST_SUITE_P(
    Cases, Title,
    ::testing::Values(TitleCase{"DrawnRound", zzmj::kNoChair, {0, 0, 0, 0}, 1, "zzmj/sparrow/huangzhuang.png", true},
                      TitleCase{"Tie", 1, {4, -4, 0, 0}, 1, "zzmj/sparrow/pingju.png", false},
                      TitleCase{"Loss", 1, {4, 0, -4, 0}, 2, "zzmj/sparrow/lose.png", false}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// The last round of a private table: the final records arrive while the round's settlement is up;
// its countdown gives way to the room settlement, which shares and leaves for the lobby.
TEST_F(RoundSettlement, TheLastRoundEndsInTheRoomSettlement)
{
    seats[2].nickname.clear(); // chair 0 has no nickname
    enterPrivateTable();
    playRound(ownSelfDrawnWin());
    advance(2.5);
    ASSERT_NE(account(), nullptr);
    // Opens a dismissal vote over the settlement so that the final records have something to
    // close.
    play({push(TableScript::dismissAsk(7004), "a dismissal is asked just before the end")});
    ASSERT_NE(scene()->getChildByTag(zzmj::SparrowScene::kDismissTag), nullptr);

    // Chairs 0 3 2 1 in the order the server sends; the own record comes last.
    play({push(TableScript::mahjongFinalRecord(7003, {0, 1, 2, 0, 3}, 30)),
          push(TableScript::mahjongFinalRecord(7002, {0, 0, 1, 1, 3}, -40)),
          push(TableScript::mahjongFinalRecord(7004, {1, 0, 0, 2, 1}, -5'000'000'020LL)),
          push(TableScript::mahjongFinalRecord(zzmjtest::kSelf, {1, 0, 3, 1, 0}, 5'000'000'030LL))});
    EXPECT_EQ(scene()->getChildByTag(zzmj::SparrowScene::kDismissTag), nullptr) << "the end closes the vote";
    // The room settlement is built shortly after the last record, but it has to stay hidden until
    // the round's countdown is over.
    advance(1.1);
    GameEnd* end = gameEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->isVisible()) << "hidden while the round's settlement is up";

    // Together with the 3.6 s already advanced this goes past the eighteenth second, where an
    // ordinary round would send the ready.
    const auto sent = sentBy([&] { advance(17.0); });
    EXPECT_EQ(count(sent, ROOM_USER_READY), 0u) << "a finished table makes nobody ready";
    EXPECT_TRUE(end->isVisible());
    EXPECT_NE(account(), nullptr) << "the round's settlement stays underneath";

    engine::Node* own = end->getColumn(kOwnChair);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(textOf(own, GameEnd::kNameTag), "自己");
    EXPECT_EQ(textOf(end->getColumn(0), GameEnd::kNameTag), "0") << "no nickname: the chair number";
    // 5000000030 is beyond what 32 bits hold (at most 4294967295 unsigned), so a narrowed total
    // would show a different number.
    EXPECT_EQ(textOf(own, GameEnd::kTotalTag), "5000000030") << "totals are 64-bit";
    EXPECT_EQ(textOf(end->getColumn(1), GameEnd::kTotalTag), "-5000000020");
    // Self-drawn, on a discard, discarded, concealed, exposed.
    std::vector<std::string> counters;
    // The five counters use consecutive tags starting at kCounterTag, in the order they stand on
    // the screen.
    for (int i = 0; i < 5; ++i) {
        counters.push_back(textOf(end->getColumn(0), GameEnd::kCounterTag + i));
    }
    // The record lists its counts in another order than the screen. Chair 0 was sent 0, 1, 2, 0,
    // 3: the third number is shown first as self-drawn wins, the fifth comes third as discards
    // that lost, and the second comes last as exposed gangs.
    EXPECT_EQ(counters, (std::vector<std::string>{"2", "0", "3", "0", "1"}));
    std::vector<int> winners;
    std::vector<int> discarders;
    for (int chair = 0; chair < 4; ++chair) {
        if (end->getColumn(chair)->getChildByTag(GameEnd::kWinnerTag) != nullptr) {
            winners.push_back(chair);
        }
        if (end->getColumn(chair)->getChildByTag(GameEnd::kTopDiscarderTag) != nullptr) {
            discarders.push_back(chair);
        }
    }
    EXPECT_EQ(winners, std::vector<int>{kOwnChair});
    // Chairs 0 and 3 both gave away three wins; the tie goes to the lower chair, and only one
    // column may carry the mark.
    EXPECT_EQ(discarders, std::vector<int>{0}) << "the first of the two with three";
    auto frame = [&](int chair) { return end->getColumn(chair)->getChildByTag(GameEnd::kHeadFrameTag); };
    EXPECT_NE(frame(kOwnChair)->getChildByTag(GameEnd::kCrownTag), nullptr) << "the player opened the table";
    EXPECT_EQ(frame(0)->getChildByTag(GameEnd::kCrownTag), nullptr);
    shoot("zzmj-room-settlement.png");

    // A head for somebody not at the table changes nothing; one that does not decode keeps the
    // default head.
    HallFaceImageRecord face{};
    face.dwUserID = 9999;
    engine::NotificationCenter::getInstance()->postNotification("LOGON_CUSTOM_FACE_RESULT", &face);
    face.dwUserID = 7003;
    engine::NotificationCenter::getInstance()->postNotification("LOGON_CUSTOM_FACE_RESULT", &face);
    EXPECT_NE(frame(0)->getChildByTag(GameEnd::kHeadTag), nullptr);
    EXPECT_TRUE(frame(0)->getChildByTag(GameEnd::kHeadTag)->isVisible());

    testsupport::LogCapture shares;
    ASSERT_TRUE(testsupport::tapWidget(end->getShareButton()));
    advance(0.1);
    EXPECT_EQ(shares.count("start result share"), 1u);
    EXPECT_TRUE(shares.contains("share, table=123456, score=5000000030")) << "the whole 64-bit total is shared";

    // The exit button is a sibling of the share button, so it is reached through their common
    // parent.
    ASSERT_TRUE(testsupport::tapWidget(end->getShareButton()->getParent()->getChildByTag(table::FinalSettlement::kExitTag)));
    advance(0.2);
    EXPECT_EQ(controller->m_Scene, nullptr) << "the exit leaves for the lobby";
    EXPECT_FALSE(data->getIsGameEnd());
}

// A replay player that counts the requests to close it.
class FakeReplayPlayer : public engine::Node, public table::ReplayHost {
public:
    // The node goes to the autorelease pool, so the caller has to add it to a parent to keep it
    // alive, as the replay test does.
    static FakeReplayPlayer* create()
    {
        auto* player = new FakeReplayPlayer();
        player->init();
        player->autorelease();
        return player;
    }
    void UpdateReplayDataSceneSpeed(float) override {}
    void PauseReplayDataScene() override {}
    // Counting instead of closing lets the test tell a single request from a repeated one.
    void CloseReplayDataScene() override { ++closes; }
    int closes = 0;
};

// The share of a won round captures the result once the coins have fallen, not under them; a
// second tap meanwhile captures nothing more.
// A node's box in world coordinates.
engine::Rect worldBox(const engine::Node* node)
{
    // Maps two opposite corners through the node's whole parent chain, scale included. Two corners
    // are enough only for nodes that are not rotated.
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    // The smaller corner and the absolute extents keep the box valid for a mirrored node: corners
    // at x 300 and 200 give an origin of 200 and a width of 100.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool inside(const engine::Rect& inner, const engine::Rect& outer)
{
    // Half a unit of tolerance for rounding on each side: with an outer edge at 100 an inner edge
    // at 99.6 still counts as inside, one at 99.4 does not.
    constexpr float kSlack = 0.5f;
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// Long names, the largest game IDs and totals of twenty characters: every text of a column and
// its marks stay inside the column, on the screen, clear of each other, and still in one piece.
TEST_F(RoundSettlement, LongNamesAndBigTotalsStayInsideTheirColumns)
{
    // Three ways to be hard to fit: wide characters without a space, the widest Latin letter in
    // one unbroken run, and a name with accents and spaces.
    seats[0].nickname = "一二三四五六七八九十一二三四五六七八九十一";
    seats[1].nickname = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    seats[2].nickname = "Ángel María de los Ríos";
    enterPrivateTable();
    playRound(ownSelfDrawnWin());
    advance(2.5);
    // The seat records exist only once the table is entered, and the IDs must be in place before
    // the final records arrive, because the columns are built after that. 4294967295 is the
    // largest 32-bit ID.
    for (const auto& seat : seats) {
        if (auto player = zzmj::PokerData::instance()->getPlayerInfo(seat.userID)) {
            player->m_userHead.gameID = 4294967295u;
        }
    }
    // INT64_MIN is the longest total, nineteen digits and a minus, and has no positive counterpart
    // in 64 bits, so formatting that first turned the sign around would overflow. The counter of
    // 100 adds a third digit.
    play({push(TableScript::mahjongFinalRecord(7003, {99, 99, 99, 99, 99}, INT64_MIN)),
          push(TableScript::mahjongFinalRecord(7002, {0, 0, 100, 1, 3}, -40)),
          push(TableScript::mahjongFinalRecord(7004, {1, 0, 0, 2, 1}, -5'000'000'020LL)),
          push(TableScript::mahjongFinalRecord(zzmjtest::kSelf, {1, 0, 3, 1, 0}, INT64_MAX))});
    advance(18.1);
    GameEnd* end = gameEnd();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->isVisible());
    const engine::Rect screen(0, 0, 1280, 800);
    for (int chair = 0; chair < 4; ++chair) {
        SCOPED_TRACE(testing::Message() << "chair " << chair);
        const engine::Node* column = end->getColumn(chair);
        ASSERT_NE(column, nullptr);
        const engine::Rect box = worldBox(column);
        EXPECT_TRUE(inside(box, screen)) << "the column at " << box.origin.x;
        std::vector<std::pair<std::string, engine::Rect>> texts;
        for (const engine::Node* child : column->getChildren()) {
            if (const auto* text = dynamic_cast<const engine::ui::TextBase*>(child)) {
                texts.emplace_back(text->getString(), worldBox(child));
                EXPECT_TRUE(inside(texts.back().second, box)) << "\"" << text->getString() << "\" leaves its column";
                // Shrinking a text until it fits is allowed only down to this height; without the
                // limit a tiny label would pass the other checks.
                EXPECT_GE(texts.back().second.size.height, 18.0f) << "\"" << text->getString() << "\" is too small to read";
            }
        }
        // Starting j after i compares each pair once and never a text with itself.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                EXPECT_FALSE(texts[i].second.intersectsRect(texts[j].second))
                    << "\"" << texts[i].first << "\" and \"" << texts[j].first << "\" overlap";
            }
        }
        // Most columns lack one or both marks, so only those present are measured.
        for (int mark : {GameEnd::kWinnerTag, GameEnd::kTopDiscarderTag}) {
            if (const engine::Node* m = column->getChildByTag(mark)) {
                EXPECT_TRUE(inside(worldBox(m), box)) << "mark " << mark;
                for (const auto& [text, at] : texts) {
                    EXPECT_FALSE(worldBox(m).intersectsRect(at)) << "mark " << mark << " covers \"" << text << "\"";
                }
            }
        }
        // The crown hangs on the head frame, not on the column, and is held to the screen only; it
        // may reach over the column's edge.
        if (const engine::Node* crown = column->getChildByTag(GameEnd::kHeadFrameTag)->getChildByTag(GameEnd::kCrownTag)) {
            EXPECT_TRUE(inside(worldBox(crown), screen));
        }
        // the game ID is whole, however it is fitted
        EXPECT_EQ(textOf(column, GameEnd::kGameIdTag), "ID:4294967295");
    }
    EXPECT_EQ(textOf(end->getColumn(0), GameEnd::kTotalTag), "-9223372036854775808");
    shoot("zzmj-room-settlement-long.png");
}

TEST_F(RoundSettlement, TheShareCapturesTheResultOnceTheCoinsHaveFallen)
{
    enterPrivateTable();
    playRound(ownSelfDrawnWin());
    // The settlement appears at 2 s, so at 2.6 s the shower has begun and is far from its end.
    advance(2.6);
    Account* result = account();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->isVisible());
    ASSERT_NE(result->getChildByTag(Account::kCoinTag), nullptr) << "coins are falling";
    ASSERT_TRUE(testsupport::tapWidget(accountButton(Account::kShareTag)));
    EXPECT_FALSE(dynamic_cast<engine::ui::Button*>(accountButton(Account::kShareTag))->isEnabled()) << "it waits with the capture";
    advance(0.5);
    EXPECT_FALSE(logs.contains("afterCapture, path=")) << "not while coins fall";
    // Coins fall at one tick every 0.1 s, so the ticks left give the time until the last one. With
    // 20 left the next advance is 2.0 + 1.8 = 3.8 s. The capture must still be missing then and be
    // there 0.4 s later, which places it about 2 s after the last tick.
    const int ticksLeft = Account::kCoinTicks - result->getCoinTicks();
    advance(0.1 * ticksLeft + 1.8);
    EXPECT_FALSE(logs.contains("afterCapture, path="));
    advance(0.4);
    ASSERT_TRUE(logs.contains("afterCapture, path="));
    EXPECT_EQ(logs.count("afterCapture, path="), 1u);
    EXPECT_EQ(result->getChildByTag(Account::kCoinTag), nullptr) << "the picture has no coin on it";
}

// In a replay the round's end makes nobody ready: the countdown closes the replay instead.
TEST_F(RoundSettlement, InAReplayTheCountdownClosesTheReplay)
{
    enterPrivateTable();
    // Holds the scene while it has no parent: removeFromParent() drops the parent's reference,
    // which could otherwise be the last. The name hides the fixture's script member of the same
    // name within this test.
    engine::RefPtr<zzmj::SparrowScene> table(scene());
    FakeReplayPlayer* player = FakeReplayPlayer::create();
    // The player has to be added before the scene is detached, because afterwards the scene has no
    // parent to ask.
    table->getParent()->addChild(player);
    table->removeFromParent();
    // Puts the scene below the replay host, which is where the request to close has to arrive.
    player->addChild(table.get());
    data->setReplaying(true);
    mj::RoundEnd end;
    end.hands[kOwnChair] = {0x01, 0x02};
    table->gameEnd(mj::gameEndRecord(end));
    // Runs past the eighteenth second, at which a live round would send the ready.
    const auto sent = sentBy([&] { advance(18.5); });
    EXPECT_EQ(count(sent, ROOM_USER_READY), 0u);
    EXPECT_EQ(player->closes, 1);
    EXPECT_TRUE(data->getReplaying()) << "the table is left to the replay player";
    // The countdown leaves the flag set, as checked above, so the test clears it itself.
    data->setReplaying(false);
}

TEST(SettlementMarks, TheTopDiscarderIsTheFirstOfTheMostAndNobodyWithoutDiscards)
{
    // The braces zero all four records, so the first check covers a table where nobody discarded a
    // winning tile; -1 is no chair.
    std::array<RoomNewTableOffRecord, 4> records{};
    EXPECT_EQ(GameEnd::topDiscarderOf(records), -1);
    records[1].dianpao = 2;
    // Equal counts on chairs 1 and 3 show that a later chair needs more, not just as many, to take
    // the mark.
    records[3].dianpao = 2;
    EXPECT_EQ(GameEnd::topDiscarderOf(records), 1);
}

} // namespace
} // namespace zzmjui
