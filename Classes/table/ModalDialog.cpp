/*
 * Sends the touches of a dialog's widgets to one virtual method, touchButton, so a derived dialog
 * handles them in a single override. A dialog loads its layout with addLayout, then hooks buttons
 * below the returned root by tag, and in touchButton filters the phase with endedOn.
 */
#include "table/ModalDialog.h"

#include "core/VisibleRect.h"

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"

#include <cstdint>
#include <utility>

void ModalDialog::touchButton(engine::Ref*, engine::ui::TouchEventType) {}

engine::ui::Widget* ModalDialog::addLayout(const char* file, const engine::Vec2& position)
{
    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(file);
    root->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    root->setPosition(position);
    addChild(root);
    return root;
}

void ModalDialog::hookTouch(engine::ui::Widget* widget)
{
    // The listener holds a plain `this`, so it must not fire once the dialog is gone.
    widget->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) { touchButton(sender, type); });
}

engine::ui::Widget* ModalDialog::hookButton(engine::ui::Widget* root, int tag)
{
    return table::hookButton(root, tag, [this](engine::Ref* sender, engine::ui::TouchEventType type) {
        touchButton(sender, type);
    });
}

engine::ui::Widget* table::hookButton(engine::ui::Widget* root, int tag, TouchHandler handler)
{
    // A null root counts as a missing button, so a caller may pass on a failed lookup unchecked.
    engine::ui::Widget* button = root != nullptr ? engine::ui::seekWidgetByTag(root, tag) : nullptr;
    if (button != nullptr) {
        button->setTouchEnabled(true);
        button->addTouchEventListener(std::move(handler));
    }
    return button;
}

const engine::Node* ModalDialog::endedOn(engine::Ref* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TouchEventType::ENDED) {
        return nullptr;
    }
    return dynamic_cast<engine::Node*>(sender);
}
