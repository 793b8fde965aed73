// The final settlement of a private table: four panels from the stored records, the five
// counters in their rows, the winner marked, the room owner crowned, the header's round count,
// the heads by each player's gender.

#include "DialogFixture.h"

#include "hslzmj/ui/GameEnd.h"

#include "engine/scene/Sprite.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace hslui {
namespace {

using hslzmj::GameEnd;

// SetUp seats the players and fills the four stored records; a test then changes what it needs in
// `data` and `user`, creates the GameEnd and shows it. The changes come before create(), so the
// view is built from them. Checks find panels by chair and their parts by tag, reading labels
// through text() and positions through box().
class Settlement : public DialogFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since `user`, `data` and the seats are used right after
        // it.
        DialogFixture::SetUp();
        // Texts measured as the screenshot draws them.
        engine::installPangoTextMeasure();
        seatEveryone(USER_STATUS_PLAYING);
        user->setEnterGameType(ENTER_GAME_JOIN_TABLE);
        user->setNewTableId(654321);
        // Two different numbers, 8 configured and 3 played, so that a header with them swapped
        // would be noticed.
        user->setGameCount(8);
        data->setCurrentGameCount(3);
        // chair: user, anGang, mingGang, zimo, jiepao, dianpao, total
        const struct {
            std::uint32_t user;
            // In record order, which is not the order of the panel's rows. The own player's 4, 5,
            // 1, 2, 3 come out as 1, 2, 3, 4, 5 from the top.
            std::uint32_t counts[5];
            // The four totals add up to zero. Two of them do not fit in 32 bits, so a total cut
            // short on its way to the label would show a different number.
            std::int64_t total;
        } rows[] = {{2003, {0, 1, 2, 3, 4}, -40},
                    {2004, {1, 0, 0, 2, 5}, -60},
                    {mjtest::kOwnID, {4, 5, 1, 2, 3}, 5'000'000'000LL},
                    {2002, {0, 0, 0, 0, 0}, -4'999'999'900LL}};
        for (int chair = 0; chair < 4; ++chair) {
            RoomNewTableOffRecord& r = data->m_TableOffInfo[static_cast<std::size_t>(chair)];
            // Cleared first, so that a field not set below holds its default and nothing from
            // before.
            r = {};
            r.dwUserID = rows[chair].user;
            r.anGang = rows[chair].counts[0];
            r.mingGang = rows[chair].counts[1];
            r.zimo = rows[chair].counts[2];
            r.jiepao = rows[chair].counts[3];
            r.dianpao = rows[chair].counts[4];
            r.lTotalScore = rows[chair].total;
        }
    }

    // A node's box on the screen: left, bottom, right, top.
    struct Box {
        float l, b, r, t;
        // Boxes that merely touch count as clear: a right edge at 100 beside a left edge at 100
        // passes.
        bool clearOf(const Box& o) const { return r <= o.l || o.r <= l || t <= o.b || o.t <= b; }
        bool inside(const Box& o) const { return l >= o.l && r <= o.r && b >= o.b && t <= o.t; }
    };
    // Takes two opposite corners to world coordinates, so parents' scale and position are
    // included, and sorts them so that l <= r and b <= t hold even for a mirrored node. Two
    // corners describe the box as long as the node is not tilted.
    static Box box(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 a = testsupport::worldPoint(node, 0, 0);
        const engine::Vec2 c = testsupport::worldPoint(node, size.width, size.height);
        return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
    }

    static std::string text(engine::Node* parent, int tag)
    {
        auto* label = parent != nullptr ? parent->getChildByTag<engine::ui::Text*>(tag) : nullptr;
        return label != nullptr ? label->getString() : "<none>";
    }
};

TEST_F(Settlement, TheWinnerIsMarkedAndTheOwnerCrownedWhetherOrNotHeWon)
{
    // User 2002 sits in chair 3 and has the lowest total, while chair 2 wins, so crown and winner
    // mark must land on different panels.
    data->setOpenUserID(2002);
    GameEnd* view = GameEnd::create();
    show(view);
    for (int chair = 0; chair < 4; ++chair) {
        engine::Node* panel = view->getPanel(chair);
        ASSERT_NE(panel, nullptr);
        // Comparing two truth values checks both sides: the mark is there on chair 2 and absent on
        // the other three.
        EXPECT_EQ(panel->getChildByTag(GameEnd::kWinnerTag) != nullptr, chair == 2) << chair;
        EXPECT_EQ(panel->getChildByTag(GameEnd::kCrownTag) != nullptr, chair == 3) << chair;
    }
    engine::Node* own = view->getPanel(2);
    EXPECT_EQ(text(own, GameEnd::kNicknameTag), "我自己");
    EXPECT_EQ(text(own, GameEnd::kTotalTag), "5000000000");
    EXPECT_EQ(text(view->getPanel(3), GameEnd::kTotalTag), "-4999999900");
    // Rows: self-drawn, won on a discard, gave a win, concealed kongs, exposed kongs.
    std::vector<std::string> counters;
    // The rows' tags run on from kCounterTag, one per row.
    for (int j = 0; j < 5; ++j) {
        counters.push_back(text(own, GameEnd::kCounterTag + j));
    }
    EXPECT_EQ(counters, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(text(view->getBackground(), GameEnd::kRoundsTag), "局数:8/3") << "configured rounds first, played second";
    EXPECT_EQ(text(view->getBackground(), GameEnd::kRoomTag), "房间号: 654321");
    EXPECT_TRUE(view->getShareButton()->isVisible());
    EXPECT_EQ(view->getOwnTotal(), 5'000'000'000LL);
    shoot("hslzmj-final.png");
}

TEST_F(Settlement, NoOwnerKnownMeansNoCrownAndAnOrdinaryRoomHasNoShare)
{
    data->setOpenUserID(0xFFFF);
    // The record of chair 0 gets the same 0xFFFF as the unknown owner. Comparing the two ids alone
    // would crown this empty slot.
    data->m_TableOffInfo[0].dwUserID = 0xFFFF;
    user->setEnterGameType(ENTER_GAME_TABLE_LIST);
    GameEnd* view = GameEnd::create();
    show(view);
    for (int chair = 0; chair < 4; ++chair) {
        EXPECT_EQ(view->getPanel(chair)->getChildByTag(GameEnd::kCrownTag), nullptr) << chair;
    }
    EXPECT_EQ(text(view->getPanel(0), GameEnd::kNicknameTag), "0") << "a slot without a player shows its index";
    EXPECT_FALSE(view->getShareButton()->isVisible());
}

TEST_F(Settlement, EveryHeadWithoutAPictureFollowsItsOwnPlayersGender)
{
    // A woman signed in; the own player's record and chairs 1 and 3 are men's, chair 0 a woman's.
    user->m_cbGender = 0;
    GameEnd* view = GameEnd::create();
    show(view);
    // Chair 2 is the own player: the picture must follow the record, a man's, and not the
    // signed-in user's gender set above.
    const char* const expected[4] = {"zzmj/sparrow/head/50.png", "zzmj/sparrow/head/0.png", "zzmj/sparrow/head/0.png",
                                     "zzmj/sparrow/head/0.png"};
    for (int chair = 0; chair < 4; ++chair) {
        engine::Node* frame = view->getPanel(chair)->getChildByTag(GameEnd::kHeadFrameTag);
        ASSERT_NE(frame, nullptr);
        auto* head = frame->getChildByTag<engine::Sprite*>(GameEnd::kHeadTag);
        ASSERT_NE(head, nullptr) << chair;
        EXPECT_EQ(head->getTextureFile(), expected[chair]) << chair;
    }
}

TEST_F(Settlement, CountersBadgeTotalsAndTheExitEachKeepTheirOwnPlace)
{
    data->setOpenUserID(2002);
    GameEnd* view = GameEnd::create();
    show(view);
    const Box leave = box(view->getLeaveButton());
    for (int chair = 0; chair < 4; ++chair) {
        SCOPED_TRACE(chair);
        engine::Node* panel = view->getPanel(chair);
        const Box column = box(panel);
        EXPECT_TRUE(leave.clearOf(column));
        const Box head = box(panel->getChildByTag(GameEnd::kHeadFrameTag));
        EXPECT_TRUE(box(panel->getChildByTag(GameEnd::kCounterTag)).clearOf(head)) << "the first row";
        const Box total = box(panel->getChildByTag(GameEnd::kTotalTag));
        // The long totals, "5000000000" and "-4999999900", are the ones that put the column's
        // width to the test.
        EXPECT_TRUE(total.inside(column)) << "the total";
        for (int j = 0; j < 5; ++j) {
            EXPECT_TRUE(box(panel->getChildByTag(GameEnd::kCounterTag + j)).clearOf(total)) << j;
        }
    }
    // Chair 2 won: its badge stays clear of every value of every column.
    engine::Node* badge = view->getPanel(2)->getChildByTag(GameEnd::kWinnerTag);
    ASSERT_NE(badge, nullptr);
    // The badge is held against all 20 values, the neighbours' included, because it could reach
    // over the edge of its own panel.
    for (int chair = 0; chair < 4; ++chair) {
        for (int j = 0; j < 5; ++j) {
            EXPECT_TRUE(box(badge).clearOf(box(view->getPanel(chair)->getChildByTag(GameEnd::kCounterTag + j)))) << chair << "/" << j;
        }
    }
}

} // namespace
} // namespace hslui
