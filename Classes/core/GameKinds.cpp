#include "core/GameKinds.h"

#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"
#include "hslzmj/PokerMessageController.h"
#include "wrzjh/GameMessageController.h"
#include "zmz/GameRecords.h"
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
GameKind row(const char* name, CreatePanel panel, bool hasCreateTab, bool hidesMahjongVariant,
             const ReplayEntry* replay = nullptr)
{
    return GameKind{Controller::kKindID,           name, panel, hasCreateTab, hidesMahjongVariant,
                    &inRoomPlaying<Controller>, &handle<Controller>, replay};
}

template <class Controller>
void replayInit(engine::Node* parent, const CMD_C_ReplayHead& head, const std::vector<CMD_C_ReplayTableInfo*>& players)
{
    Controller::instance()->InitReplayDataByScene(parent, head.wKindID, head.dwTableNumber, head.dwOpenUserID,
                                                  head.wGameCount, head.wCurrentGame, head.wPlayerCount, players);
}

// The games name their main-200 handler differently; Step is it.
template <class Controller, auto Step>
int replayStep(std::uint16_t chair, std::uint16_t subId, const std::uint8_t* data, std::uint16_t size)
{
    Controller* controller = Controller::instance();
    controller->m_wReplayChair = chair;
    return (controller->*Step)(subId, data, size);
}

template <class Controller>
void replayClose()
{
    Controller::instance()->clearMainScene(true);
}

template <class Controller, auto Step>
const ReplayEntry* replayBy(int seats)
{
    static const ReplayEntry entry{seats, &replayInit<Controller>, &replayStep<Controller, Step>,
                                   &replayClose<Controller>};
    return &entry;
}

} // namespace

const std::vector<GameKind>& gamekinds::all()
{
    static const std::vector<GameKind> kinds = {
        row<zmz::LordMessageController>(
            "zmz", kCreateCardPanel, true, true,
            replayBy<zmz::LordMessageController, &zmz::LordMessageController::handleGameAck>(zmz::kGameChairs)),
        row<zzmj::PokerMessageController>(
            "zzmj", kCreateMahjongPanel, true, false,
            replayBy<zzmj::PokerMessageController, &zzmj::PokerMessageController::handleSparrowGameAck>(
                zzmj::kChairCount)),
        row<ddz::LordMessageController>(
            "ddz", kCreateDdzPanel, true, true,
            replayBy<ddz::LordMessageController, &ddz::LordMessageController::handleGameAck>(
                ddz::LordData::kChairCount)),
        row<wrzjh::GameMessageController>("wrzjh", kCreateDdzPanel, true, false),
        // Four chairs, as at the other mahjong table.
        row<hslzmj::PokerMessageController>(
            "hslzmj", kCreateMahjongPanel, false, false,
            replayBy<hslzmj::PokerMessageController, &hslzmj::PokerMessageController::handleSparrowGameAck>(
                zzmj::kChairCount)),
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
