#pragma once
// The chat panel of the Pao De Kuai table: the table kit's panel with this game's art, opening on
// the expressions with the line of typed text always under the page.

#include "table/ChatPanel.h"

namespace zmz {

class Emotion : public table::ChatPanel {
public:
    static constexpr int kTopTag = 50;
    static constexpr int kChoiceTag = 51;

    static Emotion* create(table::ChatListener* listener);

protected:
    Emotion() = default;
    void arrange() override;
};

} // namespace zmz
