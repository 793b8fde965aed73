// The games the client plays, one row each. This is the only place that names every game's
// controller; the core and the hall reach a game through its row.
#include "core/GameKinds.h"

#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"
#include "hslzmj/GameRecords.h"
#include "hslzmj/PokerMessageController.h"
#include "wrzjh/GameData.h"
#include "wrzjh/GameMessageController.h"
#include "zmz/GameRecords.h"
#include "zmz/LordMessageController.h"
#include "zzmj/PokerMessageController.h"
#include "zzmj/GameRecords.h"

// Hands out a reference to one shared table, so a caller may keep a pointer to a row: the vector
// is const and never grows or moves. The rows stay in the order written here.
const std::vector<GameKind>& gamekinds::all()
{
    // Built on the first call, so it is ready even for code that runs before main. The controller
    // field is a lambda, so building the table creates no controller; instance() runs only when a
    // row's controller is called. A panel does not identify a game: zzmj and hslzmj share
    // kCreateMahjongPanel, ddz and wrzjh share kCreateDdzPanel, so tell rows apart by kind. The
    // designated initialisers must follow the order in which GameKind declares its fields.
    static const std::vector<GameKind> kinds = {
        {.kind = zmz::LordMessageController::kKindID,
         .name = "zmz",
         .panel = kCreateCardPanel,
         .hasCreateTab = true,
         .hidesMahjongVariant = true,
         .seats = zmz::kGameChairs,
         .playsBack = true,
         .controller = []() -> GameController* { return zmz::LordMessageController::instance(); }},
        {.kind = zzmj::PokerMessageController::kKindID,
         .name = "zzmj",
         .panel = kCreateMahjongPanel,
         .hasCreateTab = true,
         .hidesMahjongVariant = false,
         .seats = zzmj::kChairCount,
         .playsBack = true,
         .controller = []() -> GameController* { return zzmj::PokerMessageController::instance(); }},
        {.kind = ddz::LordMessageController::kKindID,
         .name = "ddz",
         .panel = kCreateDdzPanel,
         .hasCreateTab = true,
         .hidesMahjongVariant = true,
         .seats = ddz::LordData::kChairCount,
         .playsBack = true,
         .controller = []() -> GameController* { return ddz::LordMessageController::instance(); }},
        {.kind = wrzjh::GameMessageController::kKindID,
         .name = "wrzjh",
         .panel = kCreateDdzPanel,
         .hasCreateTab = true,
         .hidesMahjongVariant = false,
         .seats = wrzjh::GameData::kChairCount,
         .playsBack = false,
         .controller = []() -> GameController* { return wrzjh::GameMessageController::instance(); }},
        // Chosen inside the mahjong tab, so no tab of its own.
        {.kind = hslzmj::PokerMessageController::kKindID,
         .name = "hslzmj",
         .panel = kCreateMahjongPanel,
         .hasCreateTab = false,
         .hidesMahjongVariant = false,
         .seats = hslzmj::kGameChairs,
         .playsBack = true,
         .controller = []() -> GameController* { return hslzmj::PokerMessageController::instance(); }},
    };
    return kinds;
}
