#pragma once
// The small plate of the Zha Jin Hua table that shows an amount (the pot, the seats' bets).

#include "engine/ui/Layout.h"

namespace engine::ui {
class TextBMFont;
} // namespace engine::ui

namespace wrzjh {

class UserBet : public engine::ui::Layout {
public:
    static constexpr int kLabelTag = 1;
    static constexpr const char* kPlate = "wrzjh/pot.png";
    static constexpr const char* kFont = "wrzjh/font/1.fnt";

    static UserBet* create();
    bool init() override;

    // Shows the amount in short form (1.357万).
    void setChip(long long amount);

    engine::ui::TextBMFont* m_pChipLabel = nullptr;

protected:
    UserBet() = default;
};

} // namespace wrzjh
