#pragma once
// The chat panel of the card tables that share one look (Pao De Kuai, and Zha Jin Hua, which
// takes it unchanged): the kit's panel with the Pao De Kuai art, opening on the expressions with
// the line of typed text always under the page.

#include "table/ChatPanel.h"

namespace table {

class PokerChatPanel : public ChatPanel {
public:
    static constexpr int kTopTag = 50;
    static constexpr int kChoiceTag = 51;

    static PokerChatPanel* create(ChatListener* listener);

protected:
    PokerChatPanel() = default;
    void arrange() override;
};

} // namespace table
