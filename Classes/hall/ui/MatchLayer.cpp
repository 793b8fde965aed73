/*
 * Builds one modal dialog from a layout file, reached through the shared s_pInstance: createObject
 * shows it, touchButton closes it through the static hideModal, and the destructor passes the
 * pointer to forget.
 */
#include "hall/ui/MatchLayer.h"

#include "core/VisibleRect.h"

MatchLayer* MatchLayer::s_pInstance = nullptr;

MatchLayer* MatchLayer::create()
{
    auto* layer = new MatchLayer();
    return adopt(layer, layer->init());
}

MatchLayer::~MatchLayer()
{
    forget(s_pInstance, this);
}

void MatchLayer::createObject()
{
    showOnce(s_pInstance, kDialogZOrder);
}

void MatchLayer::hideModal()
{
    hideIfShown(s_pInstance);
}

bool MatchLayer::init()
{
    if (!initModal(Shade::Dimmed)) {
        return false;
    }
    m_pRoot = addLayout("match/match.json", VisibleRect::center());
    hookButton(m_pRoot, kCloseTag);
    return true;
}

bool MatchLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/)
{
    // Claims every touch wherever it lands, so a tap beside the layout does not close the dialog.
    return true;
}

void MatchLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const engine::Node* node = endedOn(sender, type);
    if (node != nullptr && node->getTag() == kCloseTag) {
        hideModal();
    }
}
