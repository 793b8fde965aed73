#pragma once
// The Pao De Kuai table list of an ordinary room, as far as the message controller reaches it.
// The list itself is built on top of these operations; until then they do nothing.

#include "core/RoomRecords.h"
#include "core/SceneBase.h"
#include "zmz/LordData.h"

#include <cstdint>
#include <string>

namespace zmz {

class TableScene : public SceneBase {
public:
    static TableScene* create();

    virtual void bindData(LordData* data) { m_LordData = data; }
    virtual void onMoblieUserStatusChange(CMD_GR_UserStatus* /*status*/, std::uint16_t /*faceID*/, std::string /*nickname*/) {}
    // Whether the user sits at a table of the list.
    virtual bool getPlayIsSitDown(std::uint32_t /*userID*/) { return false; }
    virtual void setTableStatus(std::uint16_t /*table*/, bool /*playing*/, bool /*locked*/, std::int64_t /*multiple*/) {}
    virtual void removeSelfFromTable() {}

protected:
    TableScene() = default;
    ~TableScene() override;

    LordData* m_LordData = nullptr;
};

} // namespace zmz
