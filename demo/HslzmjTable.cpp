/*
 * Turns the events of the shared mahjong hand into this game's own messages. The base class runs
 * the round and calls these overrides when something must be sent; they convert chairs to the
 * 16-bit form and hand the values to the builders in testsupport::mj. The wall and the wild tile
 * also differ from the base, and no state is kept here.
 */
#include "demo/HslzmjTable.h"

#include "support/TableScript.h"
#include "support/hslzmj/MjScript.h"

#include "hslzmj/GameRecords.h"

#include <algorithm>

namespace demo {

namespace mj = testsupport::mj;

namespace {

std::uint16_t chairOf(int chair) { return static_cast<std::uint16_t>(chair); }

} // namespace

// Seeds from the system, so deals differ between runs; pass a seed to the other constructor to
// repeat a shuffle.
HslzmjTable::HslzmjTable() : HslzmjTable(std::random_device{}()) {}

// The three ids are the client requests that onGameMessage compares with; the red dragon, being
// non-zero, switches on the wild-tile rules.
HslzmjTable::HslzmjTable(unsigned seed)
    : MahjongTable(seed, "HslzmjTable", {hslzmj::SUB_C_OUT_CARD, hslzmj::SUB_C_OPERATE_CARD, hslzmj::SUB_C_TRUSTEE}, kRedDragon)
{
}

MahjongTable::Hand HslzmjTable::wallTiles() const
{
    // 108 suit tiles plus 4 dragons make 112; 53 are dealt and 4 kept back, which leaves the 55
    // shown.
    Hand wall = MahjongTable::wallTiles();
    wall.insert(wall.end(), 4, kRedDragon);
    return wall;
}

MahjongTable::Reply HslzmjTable::gameStart(int banker, std::uint8_t mask, const Hand& hand) const
{
    // The banker fills both chair arguments, as deal() also gives that chair the first turn.
    return mj::gameStart(chairOf(banker), chairOf(banker), hand, mask);
}

MahjongTable::Reply HslzmjTable::sendCard(int chair, Tile tile, std::uint8_t mask) const
{
    return mj::sendCard(chairOf(chair), tile, mask);
}

MahjongTable::Reply HslzmjTable::outCard(int chair, Tile tile) const { return mj::outCard(chairOf(chair), tile); }
MahjongTable::Reply HslzmjTable::operateNotify(std::uint8_t mask, Tile tile) const { return mj::operateNotify(mask, tile); }

MahjongTable::Reply HslzmjTable::operateResult(int chair, int provider, std::uint8_t code, Tile tile) const
{
    return mj::operateResult(chairOf(chair), chairOf(provider), code, tile);
}

MahjongTable::Reply HslzmjTable::trustee(int chair, bool on) const { return mj::trustee(chairOf(chair), on); }

MahjongTable::Reply HslzmjTable::gameEnd(const RoundEnd& end) const
{
    mj::End out;
    out.provider = end.provider;
    out.huTile = end.winTile;
    // The winner is -1 when the wall ran out, which must not be used as an index.
    if (end.winner >= 0) {
        out.huKind[end.winner] = hslzmj::WIK_CHI_HU;
    }
    for (int c = 0; c < kChairs; ++c) {
        out.scores[c] = end.score[static_cast<std::size_t>(c)];
        out.hands[c] = end.hands[static_cast<std::size_t>(c)];
    }
    return mj::gameEnd(out);
}

std::vector<MahjongTable::Reply> HslzmjTable::freeTable() const
{
    // onRejoin sends these in order, so the status goes out ahead of its scene.
    return {testsupport::TableScript::gameStatus(hslzmj::GS_MJ_FREE), mj::sceneFree(1, 0)};
}

std::vector<MahjongTable::Reply> HslzmjTable::runningTable(const Snapshot& snapshot) const
{
    // Zeroed, so array slots past the counts below go out as zeros.
    hslzmj::CMD_S_StatusPlay play{};
    play.lCellScore = 1;
    play.wBankerUser = snapshot.banker;
    play.wCurrentUser = snapshot.current;
    play.cbActionCard = snapshot.actionTile;
    play.cbActionMask = snapshot.actionMask;
    play.cbLeftCardCount = snapshot.tilesLeft;
    play.wOutCardUser = snapshot.lastDiscarder;
    play.cbOutCardData = snapshot.lastDiscard;
    for (std::size_t c = 0; c < hslzmj::kGameChairs; ++c) {
        const Hand& discards = snapshot.discards[c];
        // The count is capped before the copy because the message array has a fixed size; past the
        // cap the earliest discards are kept.
        play.cbDiscardCount[c] = static_cast<std::uint8_t>(std::min<std::size_t>(discards.size(), hslzmj::kMaxDiscards));
        std::copy_n(discards.begin(), play.cbDiscardCount[c], play.cbDiscardCard[c]);
        const std::size_t melds = std::min<std::size_t>(snapshot.melds[c].size(), hslzmj::kMaxWeaves);
        play.cbWeaveCount[c] = static_cast<std::uint8_t>(melds);
        for (std::size_t m = 0; m < melds; ++m) {
            const Meld& meld = snapshot.melds[c][m];
            play.WeaveItemArray[c][m] = hslzmj::CMD_WeaveItem{meld.kind, meld.centre, meld.open, 0, meld.provider};
        }
    }
    play.cbCardCount = static_cast<std::uint8_t>(std::min<std::size_t>(snapshot.ownHand.size(), hslzmj::kMaxHandTiles));
    // This is the hand of the rejoining chair alone; the snapshot carries no other hand.
    std::copy_n(snapshot.ownHand.begin(), play.cbCardCount, play.cbCardData);
    return {testsupport::TableScript::gameStatus(hslzmj::GS_MJ_PLAY), mj::scenePlay(play)};
}

} // namespace demo
