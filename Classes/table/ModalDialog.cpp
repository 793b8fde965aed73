#include "table/ModalDialog.h"

#include "core/VisibleRect.h"

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"

#include <cstdint>
#include <utility>

namespace {
constexpr std::uint8_t kShadeOpacity = 150;
} // namespace

void ModalDialog::touchButton(engine::Ref*, engine::ui::TouchEventType) {}

bool ModalDialog::initModal(Shade shade, Touches touches)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const std::uint8_t opacity = shade == Shade::Dimmed ? kShadeOpacity : 0;
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, opacity), visible.width, visible.height)) {
        return false;
    }
    m_bModal = touches == Touches::Swallowed;
    setSwallowsTouches(m_bModal);
    setTouchEnabled(m_bModal);
    return true;
}

bool ModalDialog::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/)
{
    return m_bModal;
}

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
    widget->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) { touchButton(sender, type); });
}

engine::ui::Widget* ModalDialog::hookButton(engine::ui::Widget* root, int tag)
{
    return tablekit::hookButton(root, tag, [this](engine::Ref* sender, engine::ui::TouchEventType type) {
        touchButton(sender, type);
    });
}

engine::ui::Widget* tablekit::hookButton(engine::ui::Widget* root, int tag, TouchHandler handler)
{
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
