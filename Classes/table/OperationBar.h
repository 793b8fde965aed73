#pragma once
// The row of operation buttons a mahjong seat shows for the server's offer: one button per group
// the action mask allows (the chi bits together, then peng, gang and hu), each bit tested on its
// own, laid from the left so that the last group shown sits at the base point, and the cancel
// button to the right of them. A game gives its pictures and tags and hears which was pressed.
// With fixed slots every button stands at its own place whatever the mask, in its disabled look
// and untouchable unless its bits are offered.

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace table {

// Groups an offer shows: the three chi bits (1, 2, 4) count once together; 8, 16 and 64 once
// each; every other bit not at all.
int countOfferGroups(std::uint8_t mask);

class OperationBar : public engine::ui::Layout {
public:
    struct Choice {
        std::uint8_t bits = 0;  // the mask bits this button answers (the chi button: 1 | 2 | 4)
        int tag = 0;
        std::string normal;
        std::string pressed;
    };
    // A choice's own place, from the bar's middle, and its look while not on offer.
    struct FixedSlot {
        float x = 0;
        std::string disabled;
    };
    struct Look {
        std::string background;
        std::vector<Choice> choices; // in the order the groups are laid out
        std::string cancelNormal;
        std::string cancelPressed;
        int cancelTag = 0;
        float spacing = 135;
        float cancelOffset = 435;
        // One per choice: every choice stays at its slot and the cancel button stands
        // cancelOffset from the middle. Empty: the choices on offer are laid from the left.
        std::vector<FixedSlot> fixedSlots;
    };

    static OperationBar* create(const Look& look);

    // Places and shows the buttons the mask allows; the others stay hidden (with fixed slots:
    // shown disabled).
    void showOffer(std::uint8_t mask);
    engine::ui::Button* button(int tag) const;
    // The point the last group shown sits on.
    engine::Vec2 basePoint() const;

    // A button was released (it is made untouchable first).
    std::function<void(int tag)> onChoice;

protected:
    OperationBar() = default;

private:
    Look m_look;
    engine::ui::ImageView* m_background = nullptr;
    std::vector<engine::ui::Button*> m_buttons;
    engine::ui::Button* m_cancel = nullptr;
};

// The mahjong tables' bar pictures from "zzmj/sparrow/": the background and the cancel button
// (answering cancelTag), and a choice's normal, pressed and disabled looks by its name ("chi",
// "peng", "gang", "hu").
OperationBar::Look mahjongOperationLook(int cancelTag);
OperationBar::Choice mahjongOperationChoice(std::uint8_t bits, int tag, const std::string& name);
std::string mahjongOperationDisabled(const std::string& name);

// A seat's bar: made from the look, laid on the seat at `at` (z-order 20) with child tag `tag`,
// telling onChoice which button was pressed and showing the offer of `mask`. Null when it cannot
// be made.
OperationBar* showOperationBar(engine::Node* seat, const OperationBar::Look& look, const engine::Vec2& at, int tag, std::uint8_t mask,
                               std::function<void(int tag)> onChoice);
// The bar a seat shows under child tag `tag`, or null.
OperationBar* operationBarOn(const engine::Node* seat, int tag);

} // namespace table
