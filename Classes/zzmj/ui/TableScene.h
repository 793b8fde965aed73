#pragma once
// The table list of an ordinary Hua Shui mahjong room: the controller pushes it when the room
// login finishes outside a private table and keeps its lock icons current. This outline holds
// what the controller asks of it; the rows are not drawn yet.

#include "core/SceneBase.h"

#include <cstdint>

namespace zzmj {

class PokerData;

class TableScene : public SceneBase {
public:
    static TableScene* create();

    // Remembers the game state; called before the list is shown.
    virtual void bindData(PokerData* data);
    virtual void setTableStatus(std::uint16_t table, bool playing, bool locked);

protected:
    TableScene() = default;

    PokerData* m_pData = nullptr;
};

} // namespace zzmj
