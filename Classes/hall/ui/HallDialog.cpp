/*
 * Supplies the parts a dialog layer is put together from: a clear or darkened background, a layout
 * read from a JSON file, and buttons found by tag. Events of hooked widgets all arrive at the
 * virtual touchButton(), which does nothing here. A derived class overrides it and uses endedOn()
 * to pick out finished presses.
 */
#include "hall/ui/HallDialog.h"

#include "core/VisibleRect.h"

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"

#include <cstdint>

namespace {
constexpr std::uint8_t kShadeOpacity = 150;
} // namespace

void HallDialog::touchButton(engine::Ref*, engine::ui::TouchEventType) {}

bool HallDialog::initClear()
{
    return engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0));
}

bool HallDialog::initDimmed()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, kShadeOpacity), visible.width, visible.height);
}

void HallDialog::swallowTouches()
{
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

// Gives the same darkness as initDimmed(), but as a child at z order -1, so it is drawn behind
// content added at 0 or above.
void HallDialog::addShade()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ui::Layout* shade = engine::ui::Layout::create();
    shade->setContentSize(visible);
    shade->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    shade->setBackGroundColor(engine::Color3B::BLACK);
    shade->setBackGroundColorOpacity(kShadeOpacity);
    shade->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    shade->setPosition(engine::Vec2::ZERO);
    addChild(shade, -1);
}

engine::ui::Widget* HallDialog::addLayout(const char* file, const engine::Vec2& position)
{
    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(file);
    root->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    root->setPosition(position);
    addChild(root);
    return root;
}

void HallDialog::hookTouch(engine::ui::Widget* widget)
{
    // The listener holds a bare this, so a hooked widget must not outlive the dialog; the virtual
    // call reaches the derived class's handler.
    widget->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) { touchButton(sender, type); });
}

engine::ui::Widget* HallDialog::hookButton(engine::ui::Widget* root, int tag)
{
    engine::ui::Widget* button = engine::ui::seekWidgetByTag(root, tag);
    if (button != nullptr) {
        button->setTouchEnabled(true);
        hookTouch(button);
    }
    return button;
}

const engine::Node* HallDialog::endedOn(engine::Ref* sender, engine::ui::TouchEventType type)
{
    // Presses, moves and cancelled touches give null, so a button acts only on release.
    if (type != engine::ui::TouchEventType::ENDED) {
        return nullptr;
    }
    return dynamic_cast<engine::Node*>(sender);
}
