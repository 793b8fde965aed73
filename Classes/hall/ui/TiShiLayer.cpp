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
constexpr int kZOrder = 10;
} // namespace

TiShiLayer* TiShiLayer::create()
{
    auto* layer = new TiShiLayer();
    if (!layer->initWithColor(engine::Color4B(0, 0, 0, 0))) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TiShiLayer::~TiShiLayer()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void TiShiLayer::createObject()
{
    if (instance == nullptr) {
        instance = TiShiLayer::create();
    }
    if (instance == nullptr) {
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (instance->getParent() == nullptr && scene != nullptr) {
        scene->addChild(instance, kZOrder);
    }
    instance->setVisible(false);
    SendMsg::sendTishiReq();
}

void TiShiLayer::hideModal()
{
    TiShiLayer* dialog = instance;
    instance = nullptr;
    if (dialog != nullptr && dialog->getParent() != nullptr) {
        dialog->removeFromParent();
    }
}

void TiShiLayer::build()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ui::Layout* shade = engine::ui::Layout::create();
    shade->setContentSize(visible);
    shade->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    shade->setBackGroundColor(engine::Color3B::BLACK);
    shade->setBackGroundColorOpacity(150);
    shade->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    shade->setPosition(engine::Vec2::ZERO);
    addChild(shade, -1);

    m_pRoot = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile("tishiLayer.json");
    m_pRoot->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_pRoot->setPosition(VisibleRect::center());
    addChild(m_pRoot);
    for (int tag : kCloseTags) {
        if (engine::ui::Widget* close = engine::ui::seekWidgetByTag(m_pRoot, tag)) {
            close->setTouchEnabled(true);
            close->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) { touchButton(sender, type); });
        }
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
            const std::size_t count = UserInfo::instance()->m_dwReplyCount;
            notifyInfo(static_cast<const HallTipRecord*>(object), count);
        },
        "GET_TISHI_INFO");
}

void TiShiLayer::onExit()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    removeAllChildren();
    m_pRoot = nullptr;
    engine::LayerColor::onExit();
}

void TiShiLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || node == nullptr) {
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
    const std::size_t shown = records != nullptr ? std::min<std::size_t>(count, kMaxTips) : 0;
    for (std::size_t i = 0; i < shown && board != nullptr; ++i) {
        if (auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::seekWidgetByTag(board, kTextTags[i]))) {
            text->setString(Util::getStringWithTChar(records[i].szText));
        }
    }
    setVisible(true);
}
