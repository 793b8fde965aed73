// The final settlement of a private table: four panels from the stored records, the five
// counters in their rows, the winner marked, the room owner crowned, the header's round count,
// the heads by each player's gender.

#include "DialogFixture.h"

#include "hslzmj/ui/GameEnd.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hslui {
namespace {

using hslzmj::GameEnd;

class Settlement : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        seatEveryone(USER_STATUS_PLAYING);
        user->setEnterGameType(ENTER_GAME_JOIN_TABLE);
        user->setNewTableId(654321);
        user->setGameCount(8);
        data->setCurrentGameCount(3);
        // chair: user, anGang, mingGang, zimo, jiepao, dianpao, total
        const struct {
            std::uint32_t user;
            std::uint32_t counts[5];
            std::int64_t total;
        } rows[] = {{2003, {0, 1, 2, 3, 4}, -40},
                    {2004, {1, 0, 0, 2, 5}, -60},
                    {mjtest::kOwnID, {4, 5, 1, 2, 3}, 5'000'000'000LL},
                    {2002, {0, 0, 0, 0, 0}, -4'999'999'900LL}};
        for (int chair = 0; chair < 4; ++chair) {
            RoomNewTableOffRecord& r = data->m_TableOffInfo[static_cast<std::size_t>(chair)];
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

    static std::string text(engine::Node* parent, int tag)
    {
        auto* label = parent != nullptr ? parent->getChildByTag<engine::ui::Text*>(tag) : nullptr;
        return label != nullptr ? label->getString() : "<none>";
    }
};

TEST_F(Settlement, TheWinnerIsMarkedAndTheOwnerCrownedWhetherOrNotHeWon)
{
    data->setOpenUserID(2002);
    GameEnd* view = GameEnd::create();
    show(view);
    for (int chair = 0; chair < 4; ++chair) {
        engine::Node* panel = view->getPanel(chair);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getChildByTag(GameEnd::kWinnerTag) != nullptr, chair == 2) << chair;
        EXPECT_EQ(panel->getChildByTag(GameEnd::kCrownTag) != nullptr, chair == 3) << chair;
    }
    engine::Node* own = view->getPanel(2);
    EXPECT_EQ(text(own, GameEnd::kNicknameTag), "我自己");
    EXPECT_EQ(text(own, GameEnd::kTotalTag), "5000000000");
    EXPECT_EQ(text(view->getPanel(3), GameEnd::kTotalTag), "-4999999900");
    // Rows: self-drawn, won on a discard, gave a win, concealed kongs, exposed kongs.
    std::vector<std::string> counters;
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

} // namespace
} // namespace hslui
