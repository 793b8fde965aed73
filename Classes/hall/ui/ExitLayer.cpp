/*
 * Builds the confirmation card in code, with three buttons that report to touchButton(), and ends
 * the process through a replaceable function. Confirm goes through exitProcess() to whatever
 * exitFunction() holds, which is endProcess() until setExitFunction() changes it. The content is
 * made on the first onEnter() and kept for later ones.
 */
#include "hall/ui/ExitLayer.h"

#include "table/TextFit.h"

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

void endProcess(int status)
{
    std::exit(status);
}

// The function-local static is constructed on first use, so the setter works even while other
// globals are still being initialised.
ExitLayer::ExitFunction& exitFunction()
{
    static ExitLayer::ExitFunction function = endProcess;
    return function;
}

} // namespace

void ExitLayer::setExitFunction(ExitFunction exit)
{
    // An empty function restores the default, so exitFunction() never holds one whose call would
    // throw std::bad_function_call.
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
    return adopt(layer, layer->initModal(Shade::Dimmed));
}

ExitLayer::~ExitLayer()
{
    forget(instance, this);
}

void ExitLayer::createObject()
{
    showOnce(instance, kDialogZOrder);
}

void ExitLayer::hideModal()
{
    hideAndForget(instance);
}

void ExitLayer::build()
{
    m_bBuilt = true;
    setContentSize(engine::Director::getInstance()->getVisibleSize());

    engine::ui::ImageView* bg = engine::ui::ImageView::create("commonresource/com_midbg.png");
    bg->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    bg->setPosition(VisibleRect::center());
    addChild(bg, 0, kBgTag);
    const engine::Size card = bg->getContentSize();

    table::addCardTitle(bg, "exit/tip.png");
    if (engine::Sprite* label = engine::Sprite::create("exit/label.png")) {
        label->setPosition(card.width / 2, card.height / 2 + 50);
        bg->addChild(label);
    }
    engine::ui::Button* confirm =
        engine::ui::Button::create("commonresource/confirm_btn_n.png", "commonresource/confirm_btn_d.png");
    confirm->setTag(kConfirmTag);
    // This anchor and the cancel button's face each other across the card's middle: on a card 800
    // wide, confirm ends at x 350 and cancel starts at 450, a gap of 100 whatever the button
    // widths.
    confirm->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    confirm->setPosition(engine::Vec2(card.width / 2 - 50, 150));
    hookTouch(confirm);
    bg->addChild(confirm);

    engine::ui::Button* cancel =
        engine::ui::Button::create("commonresource/cancle_btn_n.png", "commonresource/cancle_btn_d.png");
    cancel->setTag(kCancelTag);
    cancel->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    cancel->setPosition(engine::Vec2(card.width / 2 + 50, 150));
    hookTouch(cancel);
    bg->addChild(cancel);

    engine::ui::Button* close = engine::ui::Button::create("commonresource/close1.png", "commonresource/close2.png");
    close->setTag(kCloseTag);
    close->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Centred on the card's top right corner, so part of the button lies outside the card.
    close->setPosition(engine::Vec2(card.width, card.height));
    hookTouch(close);
    bg->addChild(close);
}

void ExitLayer::onEnter()
{
    engine::LayerColor::onEnter();
    // Without the flag, entering a scene again would add a second card over the first.
    if (!m_bBuilt) {
        build();
    }
}


void ExitLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const engine::Node* node = endedOn(sender, type);
    if (node == nullptr) {
        return;
    }
    switch (node->getTag()) {
    case kConfirmTag:
        // The dialog is closed first because the default exit function does not return;
        // exitProcess() is static and needs nothing of the dialog afterwards.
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
