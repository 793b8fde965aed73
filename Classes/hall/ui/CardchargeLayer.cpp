#include "hall/ui/CardchargeLayer.h"

#include "core/VisibleRect.h"

#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"

CardchargeLayer* CardchargeLayer::instance = nullptr;

namespace {
constexpr int kZOrder = 10;
} // namespace

CardchargeLayer* CardchargeLayer::create()
{
    auto* layer = new CardchargeLayer();
    if (!layer->initWithColor(engine::Color4B(0, 0, 0, 0))) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CardchargeLayer::~CardchargeLayer()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void CardchargeLayer::createObject()
{
    if (instance == nullptr) {
        instance = CardchargeLayer::create();
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (instance != nullptr && instance->getParent() == nullptr && scene != nullptr) {
        scene->addChild(instance, kZOrder);
    }
}

void CardchargeLayer::hideModal()
{
    CardchargeLayer* dialog = instance;
    instance = nullptr;
    if (dialog != nullptr && dialog->getParent() != nullptr) {
        dialog->removeFromParent();
    }
}

void CardchargeLayer::onEnter()
{
    engine::LayerColor::onEnter();
    if (m_pRoot != nullptr) {
        return;
    }
    m_pRoot = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile("cardcharge.json");
    m_pRoot->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_pRoot->setPosition(VisibleRect::center());
    addChild(m_pRoot);
    if (engine::ui::Widget* close = engine::ui::seekWidgetByTag(m_pRoot, kCloseTag)) {
        close->setTouchEnabled(true);
        close->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) { touchButton(sender, type); });
    }
}

void CardchargeLayer::onExit()
{
    removeAllChildren();
    m_pRoot = nullptr;
    engine::LayerColor::onExit();
}

void CardchargeLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const auto* node = dynamic_cast<engine::Node*>(sender);
    if (type == engine::ui::TouchEventType::ENDED && node != nullptr && node->getTag() == kCloseTag) {
        hideModal();
    }
}
