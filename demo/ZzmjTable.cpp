/*
 * Puts the events of the shared mahjong hand into this game's own messages. MahjongTable hands
 * over chairs, tiles, results and snapshots as arguments, and each override builds the matching
 * reply and returns it without sending it or keeping any state. Two of them return a list, a
 * status followed by a scene, for a table that is free or in play.
 */
#include "demo/ZzmjTable.h"

#include "support/TableScript.h"
#include "support/zzmj/MahjongScript.h"

#include "zzmj/GameRecords.h"

namespace demo {

namespace mj = testsupport::mahjong;

namespace {

std::uint16_t chairOf(int chair) { return static_cast<std::uint16_t>(chair); }

} // namespace

ZzmjTable::ZzmjTable() : ZzmjTable(std::random_device{}()) {}

// The base takes the three request ids by position: discard, operate, trustee. Swapping two would
// make one request pass for another.
ZzmjTable::ZzmjTable(unsigned seed)
    : MahjongTable(seed, "ZzmjTable", {zzmj::MJ_OUT_CARD_REQUEST, zzmj::MJ_OPERATE_REQUEST, zzmj::MJ_TRUSTEE_REQUEST}, 0)
{
}

MahjongTable::Reply ZzmjTable::gameStart(int banker, std::uint8_t mask, const Hand& hand) const
{
    return mj::gameStart(chairOf(banker), chairOf(banker), mask, hand);
}

MahjongTable::Reply ZzmjTable::sendCard(int chair, Tile tile, std::uint8_t mask) const
{
    return mj::sendCard(chairOf(chair), tile, mask);
}

MahjongTable::Reply ZzmjTable::outCard(int chair, Tile tile) const { return mj::outCard(chairOf(chair), tile); }
MahjongTable::Reply ZzmjTable::operateNotify(std::uint8_t mask, Tile tile) const { return mj::operateNotify(mask, tile); }

MahjongTable::Reply ZzmjTable::operateResult(int chair, int provider, std::uint8_t code, Tile tile) const
{
    return mj::operateResult(chairOf(chair), chairOf(provider), code, tile);
}

MahjongTable::Reply ZzmjTable::trustee(int chair, bool on) const { return mj::trustee(chairOf(chair), on); }

MahjongTable::Reply ZzmjTable::gameEnd(const RoundEnd& end) const
{
    mj::RoundEnd out;
    out.provider = end.provider;
    out.winTile = end.winTile;
    // A negative winner means that nobody won, and no chair is marked in winKind; the scores and
    // hands are copied either way.
    if (end.winner >= 0) {
        out.winKind[static_cast<std::size_t>(end.winner)] = 1;
    }
    out.score = end.score;
    out.hands = end.hands;
    return mj::gameEnd(out);
}

std::vector<MahjongTable::Reply> ZzmjTable::freeTable() const
{
    return {testsupport::TableScript::gameStatus(zzmj::MJ_STATUS_FREE), mj::freeScene(1, 0)};
}

std::vector<MahjongTable::Reply> ZzmjTable::runningTable(const Snapshot& snapshot) const
{
    mj::TableInPlay play;
    play.banker = snapshot.banker;
    play.current = snapshot.current;
    play.actionMask = snapshot.actionMask;
    play.actionTile = snapshot.actionTile;
    play.tilesLeft = snapshot.tilesLeft;
    play.lastDiscarder = snapshot.lastDiscarder;
    play.lastDiscard = snapshot.lastDiscard;
    play.discards = snapshot.discards;
    play.ownHand = snapshot.ownHand;
    // Melds are rebuilt one by one because the game's record has its own item type, with a field
    // that is filled with 0 here. Chair order and the order within a chair are kept.
    for (std::size_t c = 0; c < play.melds.size(); ++c) {
        for (const Meld& meld : snapshot.melds[c]) {
            play.melds[c].push_back(zzmj::CMD_WeaveItem{meld.kind, meld.centre, meld.open, 0, meld.provider});
        }
    }
    return {testsupport::TableScript::gameStatus(zzmj::MJ_STATUS_PLAY), mj::playScene(mj::playSceneRecord(play))};
}

} // namespace demo
