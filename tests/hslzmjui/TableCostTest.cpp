// What a red-dragon-wild table costs as its rounds go on, against the scripted game server: the
// discards and melds of a whole round add a node a tile (and one for a face shown) and nothing
// besides, the next deal starts from the node count the first did, and the final settlement
// leaves nothing of the table drawn under it.
#include "TableFixture.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/ui/GameEnd.h"

#include <cstddef>

namespace hslui {
namespace {

using hslzmj::SparrowScene;
using hslzmj::WIK_PENG;

const mj::Tiles kOwnDeal = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x27, 0x27, 0x31, 0x32, 0x35};

std::size_t nodesUnder(const engine::Node* node)
{
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) {
        count += nodesUnder(child);
    }
    return count;
}

class TableCost : public TableFixture {
protected:
    std::size_t tableNodes() const { return nodesUnder(scene()); }

    std::size_t tilesLaid() const
    {
        std::size_t laid = 0;
        for (int view = 0; view < 4; ++view) {
            laid += seat(view)->outCards().size() + seat(view)->weaveCards().size();
        }
        return laid;
    }

    void deal()
    {
        ASSERT_EQ(feedOne(mj::gameStart(kOwnChair, kOwnChair, kOwnDeal)), 1);
        advance(2.5);
    }

    // The three other chairs draw and discard `turns` times each, and chair 0 pengs one of chair
    // 3's discards on the way: a round's worth of discards and a meld.
    void otherChairsPlay(int turns)
    {
        static const std::uint8_t kThrown[] = {0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x24, 0x25, 0x26};
        std::vector<testsupport::StandInReply> replies;
        for (int turn = 0; turn < turns; ++turn) {
            for (std::uint16_t chair : {3, 0, 1}) {
                replies.push_back(mj::sendCard(chair, 0));
                replies.push_back(mj::outCard(chair, kThrown[(turn * 3 + chair) % 15]));
            }
            if (turn == 2) {
                replies.push_back(mj::sendCard(3, 0));
                replies.push_back(mj::outCard(3, 0x29));
                replies.push_back(mj::operateResult(0, 3, WIK_PENG, 0x29));
                replies.push_back(mj::outCard(0, 0x33));
            }
        }
        ASSERT_EQ(feed(replies), std::vector<int>(replies.size(), 1));
        // The enlarged last discard and the meld's effect have had their time.
        advance(2.5);
    }

    // Nobody won: the wall ran out.
    void endRound()
    {
        ASSERT_EQ(feedOne(mj::gameEnd(mj::End{})), 1);
        advance(2.5);
        ASSERT_NE(account(), nullptr);
    }
};

TEST_F(TableCost, ARoundAddsOneNodeATileLaidAndTheNextDealStartsWhereTheFirstDid)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    deal();
    const std::size_t start = tableNodes();
    const std::size_t laidAtStart = tilesLaid();

    otherChairsPlay(12);
    const std::size_t laid = tilesLaid() - laidAtStart;
    ASSERT_GE(laid, 36u + 3u) << "the round laid its discards and the meld";
    // A tile lying face up keeps its face as a node of its own.
    EXPECT_LE(tableNodes(), start + 2 * laid) << "no wrappers, effects or actions left behind by a discard or a meld";

    endRound();
    ASSERT_TRUE(testsupport::tapWidget(account()->getContinueButton()));
    advance(0.4);
    ASSERT_EQ(account(), nullptr);
    deal();
    EXPECT_EQ(tableNodes(), start) << "the finished round's tiles went";
}

TEST_F(TableCost, NothingOfTheTableIsDrawnUnderTheFinalSettlement)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    deal();
    otherChairsPlay(4);
    endRound();
    data->setOpenUserID(kOwnID);
    for (int chair = 0; chair < 4; ++chair) {
        data->m_TableOffInfo[static_cast<std::size_t>(chair)] = {};
        data->m_TableOffInfo[static_cast<std::size_t>(chair)].dwUserID = seats[static_cast<std::size_t>(chair)].userID;
    }
    data->setIsShowGameEnd(false);
    scene()->showGameEndInfo();
    auto* end = dynamic_cast<hslzmj::GameEnd*>(scene()->getChildByTag(SparrowScene::kGameEndTag));
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->isVisible());
    for (const engine::Node* child : scene()->getChildren()) {
        if (child->getLocalZOrder() < end->getLocalZOrder()) {
            EXPECT_FALSE(child->isVisible()) << "z " << child->getLocalZOrder() << ", tag " << child->getTag();
        }
    }
}

} // namespace
} // namespace hslui
