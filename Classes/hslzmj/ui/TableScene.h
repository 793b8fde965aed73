#pragma once
// The red-dragon-wild mahjong table list of an ordinary room, as the message controller drives
// it. Its widgets come with the list itself; until then the operations do nothing.

#include "core/SceneBase.h"

#include <cstdint>

namespace hslzmj {

class PokerData;

class TableScene : public SceneBase {
public:
    static TableScene* create();

    virtual void bindData(PokerData* data) { m_pData = data; }
    virtual void setTableStatus(int table, bool playing, bool locked);

protected:
    TableScene() = default;
    ~TableScene() override = default;

    PokerData* m_pData = nullptr;
};

} // namespace hslzmj
