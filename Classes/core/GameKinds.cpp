#include "core/GameKinds.h"

#include "ddz/LordMessageController.h"
#include "hslzmj/PokerMessageController.h"
#include "wrzjh/GameMessageController.h"
#include "zmz/LordMessageController.h"
#include "zzmj/PokerMessageController.h"

namespace {

template <class Controller>
bool inRoomPlaying()
{
    return Controller::instance()->isInRoomPlaying();
}

template <class Controller>
void handle(int mainId, int subId, const void* data, std::uint16_t length)
{
    Controller::instance()->handleMessage(mainId, subId, data, length);
}

template <class Controller>
GameKind row(const char* name, CreatePanel panel, bool hasCreateTab, bool hidesMahjongVariant)
{
    return GameKind{Controller::kKindID,           name, panel, hasCreateTab, hidesMahjongVariant,
                    &inRoomPlaying<Controller>, &handle<Controller>};
}

} // namespace

const std::vector<GameKind>& gamekinds::all()
{
    static const std::vector<GameKind> kinds = {
        row<zmz::LordMessageController>("zmz", kCreateCardPanel, true, true),
        row<zzmj::PokerMessageController>("zzmj", kCreateMahjongPanel, true, false),
        row<ddz::LordMessageController>("ddz", kCreateDdzPanel, true, true),
        row<wrzjh::GameMessageController>("wrzjh", kCreateDdzPanel, true, false),
        row<hslzmj::PokerMessageController>("hslzmj", kCreateMahjongPanel, false, false),
    };
    return kinds;
}

const GameKind* gamekinds::find(std::int32_t kind)
{
    for (const GameKind& row : all()) {
        if (row.kind == kind) {
            return &row;
        }
    }
    return nullptr;
}

const std::vector<std::int32_t>& gamekinds::createTabs()
{
    static const std::vector<std::int32_t> tabs = [] {
        std::vector<std::int32_t> out;
        for (const GameKind& row : all()) {
            if (row.hasCreateTab) {
                out.push_back(row.kind);
            }
        }
        return out;
    }();
    return tabs;
}
