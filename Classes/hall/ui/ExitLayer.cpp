#include "hall/ui/ExitLayer.h"

#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include <cstdlib>
#include <utility>

ExitLayer* ExitLayer::instance = nullptr;

namespace {

constexpr int kZOrder = 10;

void endProcess(int status)
{
    std::exit(status);
}

ExitLayer::ExitFunction& exitFunction()
{
    static ExitLayer::ExitFunction function = endProcess;
    return function;
}

} // namespace

void ExitLayer::setExitFunction(ExitFunction exit)
{
    exitFunction() = exit ? std::move(exit) : ExitFunction(endProcess);
}

void ExitLayer::exitProcess(int status)
{
    ZTInfo("ExitLayer", "exit, status=%d", status);
    exitFunction()(status);
}

ExitLayer* ExitLayer::create()
{
    auto* layer = new ExitLayer();
    if (!layer->initWithColor(engine::Color4B(0, 0, 0, 0))) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ExitLayer::~ExitLayer()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void ExitLayer::createObject()
{
    if (instance == nullptr) {
        instance = ExitLayer::create();
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (instance != nullptr && instance->getParent() == nullptr && scene != nullptr) {
        scene->addChild(instance, kZOrder);
    }
}

void ExitLayer::hideModal()
{
    ExitLayer* dialog = instance;
    instance = nullptr;
    if (dialog != nullptr && dialog->getParent() != nullptr) {
        dialog->removeFromParent();
    }
}

void ExitLayer::build()
{
    m_bBuilt = true;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);

    engine::ui::Layout* shade = engine::ui::Layout::create();
    shade->setContentSize(visible);
    shade->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    shade->setBackGroundColor(engine::Color3B::BLACK);
    shade->setBackGroundColorOpacity(150);
    shade->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    shade->setPosition(engine::Vec2::ZERO);
    addChild(shade, -1);

    engine::ui::ImageView* bg = engine::ui::ImageView::create("commonresource/com_midbg.png");
    bg->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    bg->setPosition(VisibleRect::center());
    addChild(bg, 0, kBgTag);
    const engine::Size card = bg->getContentSize();

    if (engine::Sprite* title = engine::Sprite::create("exit/tip.png")) {
        title->setPosition(card.width / 2, card.height - 20);
        bg->addChild(title);
    }
    if (engine::Sprite* label = engine::Sprite::create("exit/label.png")) {
        label->setPosition(card.width / 2, card.height / 2 + 50);
        bg->addChild(label);
    }
    auto hook = [this](engine::ui::Button* button) {
        button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) { touchButton(sender, type); });
    };
    engine::ui::Button* confirm =
        engine::ui::Button::create("commonresource/confirm_btn_n.png", "commonresource/confirm_btn_d.png");
    confirm->setTag(kConfirmTag);
    confirm->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    confirm->setPosition(engine::Vec2(card.width / 2 - 50, 150));
    hook(confirm);
    bg->addChild(confirm);

    engine::ui::Button* cancel =
        engine::ui::Button::create("commonresource/cancle_btn_n.png", "commonresource/cancle_btn_d.png");
    cancel->setTag(kCancelTag);
    cancel->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    cancel->setPosition(engine::Vec2(card.width / 2 + 50, 150));
    hook(cancel);
    bg->addChild(cancel);

    engine::ui::Button* close = engine::ui::Button::create("commonresource/close1.png", "commonresource/close2.png");
    close->setTag(kCloseTag);
    close->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    close->setPosition(engine::Vec2(card.width, card.height));
    hook(close);
    bg->addChild(close);
}

void ExitLayer::onEnter()
{
    engine::LayerColor::onEnter();
    if (!m_bBuilt) {
        build();
    }
}

void ExitLayer::onExit()
{
    removeAllChildren();
    m_bBuilt = false;
    engine::LayerColor::onExit();
}

void ExitLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || node == nullptr) {
        return;
    }
    switch (node->getTag()) {
    case kConfirmTag:
        hideModal();
        exitProcess(0);
        break;
    case kCancelTag:
    case kCloseTag:
        hideModal();
        break;
    default:
        break;
    }
}
