/*
 * Builds a dialog from a layout and switches between three pages by three tabs. A finished touch
 * comes in through touchButton, which either closes the dialog or passes the tab's index to
 * onChangHelpInfo, the one place where tab looks and page visibility change. The static instance
 * pointer lets createObject and hideModal work without the caller holding the dialog; the
 * destructor gives it up through forget.
 */
#include "hall/ui/RuleLayer.h"

#include "core/VisibleRect.h"

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/LayoutReader.h"

RuleLayer* RuleLayer::s_pInstance = nullptr;

namespace {
constexpr float kBelowCentre = 50.0f;
} // namespace

RuleLayer* RuleLayer::create()
{
    auto* layer = new RuleLayer();
    return adopt(layer, layer->init());
}

RuleLayer::~RuleLayer()
{
    forget(s_pInstance, this);
}

void RuleLayer::createObject()
{
    showOnce(s_pInstance, 0);
}

void RuleLayer::hideModal()
{
    hideIfShown(s_pInstance);
}

bool RuleLayer::init()
{
    if (!initModal(Shade::Dimmed)) {
        return false;
    }
    m_pRoot = addLayout("gamerule.json", VisibleRect::center() - engine::Vec2(0, kBelowCentre));
    hookButton(m_pRoot, kCloseTag);
    for (int i = 0; i < 3; ++i) {
        m_pTabs[i] = engine::ui::seekWidgetByTag(m_pRoot, kTabTags[i]);
        m_pPages[i] = engine::ui::seekWidgetByTag(m_pRoot, kPageTags[i]);
        // A widget that the layout lacks stays null and is skipped here and in onChangHelpInfo, so
        // the remaining tabs and pages still work.
        if (m_pTabs[i] != nullptr) {
            hookTouch(m_pTabs[i]);
        }
    }
    // Needs the arrays filled by the loop above. Index 1 opens the dialog on the middle tab, with
    // pages 0 and 2 hidden.
    onChangHelpInfo(kFirstIndex);
    return true;
}

void RuleLayer::onEnter()
{
    engine::LayerColor::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, [](void*) {}, "LOGON_SHARE_PRIZE_RESULT");
}

void RuleLayer::onExit()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::LayerColor::onExit();
}

void RuleLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const engine::Node* node = endedOn(sender, type);
    if (node == nullptr) {
        return;
    }
    if (node->getTag() == kCloseTag) {
        hideModal();
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (node->getTag() == kTabTags[i]) {
            onChangHelpInfo(i);
            return;
        }
    }
}

void RuleLayer::onChangHelpInfo(int index)
{
    if (index < 0 || index > 2) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        const bool chosen = i == index;
        if (m_pTabs[i] != nullptr) {
            // The chosen tab shows its normal look and takes no touch; the others look pressed.
            m_pTabs[i]->setBright(chosen);
            m_pTabs[i]->setTouchEnabled(!chosen);
        }
        if (m_pPages[i] != nullptr) {
            m_pPages[i]->setVisible(chosen);
        }
    }
}
