/*
 * Shows a modal dialog of tip texts that is put up hidden and appears once its data has come.
 * createObject shows the shared instance, hides it and sends the request; the reply reaches the
 * dialog as a GET_TISHI_INFO notification, whose handler fills the texts and makes the layer
 * visible. The observer is registered from onEnter to onExit, so the dialog must be entered to
 * receive a reply.
 */
#include "hall/ui/TiShiLayer.h"

#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

#include <algorithm>

TiShiLayer* TiShiLayer::instance = nullptr;

namespace {
constexpr const char* kTag = "TiShiLayer";
} // namespace

TiShiLayer* TiShiLayer::create()
{
    auto* layer = new TiShiLayer();
    return adopt(layer, layer->initModal(Shade::Dimmed));
}

TiShiLayer::~TiShiLayer()
{
    forget(instance, this);
}

void TiShiLayer::createObject()
{
    showOnce(instance, kDialogZOrder);
    if (instance == nullptr) {
        return;
    }
    // Runs for an already open dialog too, which then stays hidden until the next reply.
    instance->setVisible(false);
    SendMsg::sendTishiReq();
}

void TiShiLayer::hideModal()
{
    hideAndForget(instance);
}

void TiShiLayer::build()
{
    m_pRoot = addLayout("tishiLayer.json", VisibleRect::center());
    for (int tag : kCloseTags) {
        hookButton(m_pRoot, tag);
    }
}

void TiShiLayer::onEnter()
{
    engine::LayerColor::onEnter();
    if (m_pRoot == nullptr) {
        build();
    }
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](void* object) {
            // The reply's own length says how many records came.
            const std::size_t count = UserInfo::instance()->m_dwTipCount;
            notifyInfo(static_cast<const HallTipRecord*>(object), count);
        },
        "GET_TISHI_INFO");
}

void TiShiLayer::onExit()
{
    // The observer's lambda captures this, so it must not outlast the layer.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::LayerColor::onExit();
}

void TiShiLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const engine::Node* node = endedOn(sender, type);
    if (node == nullptr) {
        return;
    }
    for (int tag : kCloseTags) {
        if (node->getTag() == tag) {
            hideModal();
            return;
        }
    }
}

void TiShiLayer::notifyInfo(const HallTipRecord* records, std::size_t count)
{
    ZTInfo(kTag, "%s", "显示提示数据");
    if (m_pRoot == nullptr) {
        return;
    }
    engine::ui::Widget* board = engine::ui::seekWidgetByTag(m_pRoot, kBoardTag);
    // Null records count as none, and the cap keeps i inside kTextTags: a count of 5 reads records
    // 0 to 2, while a count of 2 leaves the third text as it was.
    const std::size_t shown = records != nullptr ? std::min<std::size_t>(count, kMaxTips) : 0;
    for (std::size_t i = 0; i < shown && board != nullptr; ++i) {
        if (auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::seekWidgetByTag(board, kTextTags[i]))) {
            text->setString(Util::getStringWithTChar(records[i].szText));
        }
    }
    setVisible(true);
}
