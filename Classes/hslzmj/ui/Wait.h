#pragma once
// The overlay shown while the server looks for a seat in a room that seats players itself: an
// animated waiting picture with an exit button. The controller creates it once and shows or
// hides it; a tap outside its panel hides it, the exit button leaves the table.

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace hslzmj {

class Wait : public engine::ui::Layout {
public:
    static constexpr int kFullTag = 0;
    static constexpr int kPanelTag = 1;
    static constexpr int kBackgroundTag = 2;

    static Wait* create();

    void onEnter() override;
    void onExit() override;
    void hideView() { setVisible(false); }
    void onTouch(engine::Ref* sender, engine::ui::TouchEventType type);
    engine::ui::Button* getExitButton() const { return m_pExit; }

protected:
    Wait() = default;

private:
    engine::ui::Layout* m_pPanel = nullptr;
    engine::ui::Button* m_pExit = nullptr;
};

} // namespace hslzmj
