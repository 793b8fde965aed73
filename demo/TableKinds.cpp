#include "demo/TableGame.h"

#include "demo/DdzTable.h"
#include "demo/HslzmjTable.h"
#include "demo/ZzmjTable.h"
#include "demo/ZjhTable.h"
#include "demo/ZmzTable.h"

#include "core/GameKinds.h"
#include "ddz/LordMessageController.h"
#include "hslzmj/PokerMessageController.h"
#include "wrzjh/GameMessageController.h"
#include "zmz/LordMessageController.h"
#include "zzmj/PokerMessageController.h"

namespace demo {

namespace {

// Seats at a private table of each game, as the game-kind table has them; a kind the client does
// not play gets four.
int seatCountOf(std::uint16_t kind)
{
    const GameKind* row = gamekinds::find(kind);
    return row != nullptr ? row->seats : 4;
}

} // namespace

TableKind tableKindFor(std::uint16_t kind)
{
    TableKind out;
    out.kind = kind;
    out.seatCount = seatCountOf(kind);
    switch (kind) {
    case ddz::LordMessageController::kKindID:
        out.makeGame = [] { return std::make_unique<DdzTable>(); };
        break;
    case zzmj::PokerMessageController::kKindID:
        out.makeGame = [] { return std::make_unique<ZzmjTable>(); };
        break;
    case wrzjh::GameMessageController::kKindID:
        out.makeGame = [] { return std::make_unique<ZjhTable>(); };
        break;
    case zmz::LordMessageController::kKindID:
        out.makeGame = [] { return std::make_unique<ZmzTable>(); };
        break;
    case hslzmj::PokerMessageController::kKindID:
        out.makeGame = [] { return std::make_unique<HslzmjTable>(); };
        break;
    default:
        // The other games do not play their hands in the demo yet: a room-only table.
        out.makeGame = [] { return std::make_unique<TableGame>(); };
        break;
    }
    return out;
}

} // namespace demo
