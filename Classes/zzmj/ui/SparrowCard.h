#pragma once
// A Hua Shui mahjong tile on the table (the table kit's tile widget). In the own hand it is
// touched only on the own turn outside trustee and listen mode and while discarding is allowed;
// the red dragon and the table's wild tile are never discarded by touch.

#include "table/TileWidget.h"

namespace zzmj {

class SparrowCard : public table::TileWidget {
public:
    ENGINE_UI_CREATE_FUNC(SparrowCard)

    // Asks the server to discard this tile and takes it off the table.
    void sendOutCard() override;

protected:
    SparrowCard() = default;
    bool mayTouch() const override;
    bool keepsTile() const override;
};

} // namespace zzmj
