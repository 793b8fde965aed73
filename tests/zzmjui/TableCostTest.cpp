// What a Hua Shui table costs as its rounds go on, against the stand-in game server: the discards
// and melds of a whole round add one node a tile and nothing besides, the next deal starts from
// the node count the first did, and the final settlement leaves nothing of the table drawn under it.

#include "MahjongTableFixture.h"

#include "zzmj/ui/GameEnd.h"

#include <cstddef>

namespace zzmjui {
namespace {

using testsupport::TableScript;
using zzmj::WIK_PENG;

const std::vector<Tile> kDeal = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x27, 0x27, 0x31, 0x32, 0x35};

std::size_t nodesUnder(const engine::Node* node)
{
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) {
        count += nodesUnder(child);
    }
    return count;
}

class TableCost : public MahjongTable {
protected:
    std::size_t tableNodes() const { return nodesUnder(scene()); }

    std::size_t tilesLaid() const
    {
        std::size_t laid = 0;
        for (int view = 0; view < 4; ++view) {
            laid += panel(view)->outCards().size() + panel(view)->weaveCards().size();
        }
        return laid;
    }

    void deal()
    {
        play({push(mj::gameStart(kOwnChair, kOwnChair, 0, kDeal), "the deal")});
        advance(2.5);
    }

    // The three other chairs draw and discard `turns` times each, and chair 0 pengs one of chair
    // 3's discards on the way: a round's worth of discards and a meld.
    void otherChairsPlay(int turns)
    {
        static const Tile kThrown[] = {0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x24, 0x25, 0x26};
        std::vector<testsupport::TableStep> steps;
        for (int turn = 0; turn < turns; ++turn) {
            for (std::uint16_t chair : {3, 0, 1}) {
                steps.push_back(push(mj::sendCard(chair, 0)));
                steps.push_back(push(mj::outCard(chair, kThrown[(turn * 3 + chair) % 15])));
            }
            if (turn == 2) {
                steps.push_back(push(mj::sendCard(3, 0)));
                steps.push_back(push(mj::outCard(3, 0x29)));
                steps.push_back(push(mj::operateResult(0, 3, WIK_PENG, 0x29), "chair 0 pengs"));
                steps.push_back(push(mj::outCard(0, 0x33)));
            }
        }
        play(steps);
        // The enlarged last discard and the meld's effect have had their time.
        advance(2.5);
    }

    // Nobody won: the wall ran out.
    static mj::RoundEnd drawnRound() { return mj::RoundEnd{}; }
};

TEST_F(TableCost, ARoundAddsOneNodeATileLaidAndTheNextDealStartsWhereTheFirstDid)
{
    enterPrivateTable();
    deal();
    const std::size_t start = tableNodes();
    const std::size_t laidAtStart = tilesLaid();

    otherChairsPlay(12);
    const std::size_t laid = tilesLaid() - laidAtStart;
    ASSERT_GE(laid, 36u + 3u) << "the round laid its discards and the meld";
    EXPECT_LE(tableNodes(), start + laid) << "no wrappers, effects or actions left behind by a discard or a meld";

    play({push(mj::gameEnd(drawnRound()))});
    advance(19.0); // the round's settlement counts down and makes the player ready
    deal();
    EXPECT_EQ(tableNodes(), start) << "the finished round's tiles went";
}

TEST_F(TableCost, NothingOfTheTableIsDrawnUnderTheFinalSettlement)
{
    enterPrivateTable();
    deal();
    otherChairsPlay(4);
    play({push(mj::gameEnd(drawnRound()))});
    advance(2.5);
    play({push(TableScript::mahjongFinalRecord(7003, {0, 1, 2, 0, 3}, 30)),
          push(TableScript::mahjongFinalRecord(7002, {0, 0, 1, 1, 3}, -40)),
          push(TableScript::mahjongFinalRecord(7004, {1, 0, 0, 2, 1}, -20)),
          push(TableScript::mahjongFinalRecord(zzmjtest::kSelf, {1, 0, 3, 1, 0}, 30))});
    advance(18.0);
    auto* end = dynamic_cast<zzmj::GameEnd*>(scene()->getChildByTag(zzmj::SparrowScene::kGameEndTag));
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->isVisible());
    for (const engine::Node* child : scene()->getChildren()) {
        if (child->getLocalZOrder() < end->getLocalZOrder()) {
            EXPECT_FALSE(child->isVisible()) << "z " << child->getLocalZOrder() << ", tag " << child->getTag();
        }
    }
}

} // namespace
} // namespace zzmjui
