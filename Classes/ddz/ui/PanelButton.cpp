/*
 * Creates a touch button, attaches it to the given parent and hands its tag to the callback when a
 * touch ends on it.
 */
#include "ddz/ui/PanelButton.h"



namespace ddz {

engine::ui::Button* makePanelButton(engine::Node* parent, int tag, const std::string& normal, const std::string& pressed,
                                    const std::string& disabled, float x, float y, std::function<void(int)> onTouch)
{
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed, disabled);
    button->setPosition(x, y);
    button->setTag(tag);
    button->setTouchEnabled(true);
    button->addTouchEventListener([tag, onTouch = std::move(onTouch)](engine::Ref*, engine::ui::TouchEventType type) {
        // Touches that begin, move or are cancelled do nothing.
        if (type == engine::ui::TouchEventType::ENDED) {
            onTouch(tag);
        }
    });
    parent->addChild(button, 0, tag);
    return button;
}

} // namespace ddz
