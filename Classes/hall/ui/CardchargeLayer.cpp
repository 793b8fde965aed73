/*
 * Shows the layout of cardcharge.json as a dialog held by one static pointer; the layout is loaded
 * on the first entry, and releasing the close button takes the dialog down through hideModal().
 */
#include "hall/ui/CardchargeLayer.h"

#include "core/VisibleRect.h"

#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"

CardchargeLayer* CardchargeLayer::instance = nullptr;

CardchargeLayer* CardchargeLayer::create()
{
    auto* layer = new CardchargeLayer();
    return adopt(layer, layer->initModal(Shade::Clear));
}

CardchargeLayer::~CardchargeLayer()
{
    forget(instance, this);
}

void CardchargeLayer::createObject()
{
    showOnce(instance, kDialogZOrder);
}

void CardchargeLayer::hideModal()
{
    hideAndForget(instance);
}

void CardchargeLayer::onEnter()
{
    engine::LayerColor::onEnter();
    // A later entry keeps the layout already loaded, so it is not added twice.
    if (m_pRoot != nullptr) {
        return;
    }
    m_pRoot = addLayout("cardcharge.json", VisibleRect::center());
    hookButton(m_pRoot, kCloseTag);
}


void CardchargeLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const engine::Node* node = endedOn(sender, type);
    if (node != nullptr && node->getTag() == kCloseTag) {
        hideModal();
    }
}
