#pragma once
// The room-session hooks every game answers the same way from its state class: the player
// registry and the room's rule bits, table count, game status, game end and replay flag, under
// the names each game's state gives them alike (getPlayerInfo, getPlayerInfoBySeatId,
// setPlayerInfo, removePlayerInfo, resetPlayerInfo, m_dwServerRule, m_wTableCount,
// m_cbGameStatus, getIsGameEnd/setIsGameEnd, getReplaying, init). What differs between the games
// (the own status's field, what a table or list shows) stays the game's `RoomSide`.

#include "core/SceneBase.h"
#include "table/RoomSession.h"

#include "engine/scene/Director.h"

#include <memory>
#include <utility>

namespace table {

template <class Data, class Record>
class RoomStateSide : public RoomGame {
public:
    RoomPlayerPtr findPlayer(std::uint32_t userID) const override { return data->getPlayerInfo(userID); }
    RoomPlayerPtr playerAtChair(std::uint16_t chair) const override { return data->getPlayerInfoBySeatId(chair); }
    RoomPlayerPtr makePlayer() const override { return std::make_shared<Record>(); }
    void keepPlayer(std::uint32_t userID, RoomPlayerPtr record) override
    {
        data->setPlayerInfo(userID, std::static_pointer_cast<Record>(std::move(record)));
    }
    void dropPlayer(std::uint32_t userID) override { data->removePlayerInfo(userID); }
    void dropAllPlayers() override { data->resetPlayerInfo(); }

    std::uint32_t serverRule() const override { return data->m_dwServerRule; }
    void setRoomConfig(std::uint32_t serverRule, std::uint16_t tableCount) override
    {
        data->m_dwServerRule = serverRule;
        data->m_wTableCount = tableCount;
    }
    void setGameStatus(std::uint8_t status) override { data->m_cbGameStatus = status; }
    bool isGameEnd() const override { return data->getIsGameEnd(); }
    void setGameEnd(bool end) override { data->setIsGameEnd(end); }
    bool isReplaying() const override { return data->getReplaying(); }
    void resetState() override { data->init(); }

protected:
    explicit RoomStateSide(Data* state) : data(state) {}

    // A table list of the game bound to its state and pushed in a scene of its own; null when it
    // could not be made. The caller decides whether it holds a reference.
    template <class List>
    List* pushTableList()
    {
        List* list = List::create();
        if (list == nullptr) {
            return nullptr;
        }
        list->bindData(data);
        engine::Director::getInstance()->pushScene(SceneBase::createScene(list));
        return list;
    }
    ~RoomStateSide() = default;

    Data* data;
};

} // namespace table
