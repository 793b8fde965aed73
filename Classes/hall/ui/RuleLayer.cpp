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
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

RuleLayer::~RuleLayer()
{
    if (s_pInstance == this) {
        s_pInstance = nullptr;
    }
}

void RuleLayer::createObject()
{
    if (s_pInstance == nullptr) {
        s_pInstance = RuleLayer::create();
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (s_pInstance != nullptr && s_pInstance->getParent() == nullptr && scene != nullptr) {
        scene->addChild(s_pInstance, 0);
    }
}

void RuleLayer::hideModal()
{
    RuleLayer* dialog = s_pInstance;
    if (dialog == nullptr || dialog->getParent() == nullptr) {
        return;
    }
    s_pInstance = nullptr;
    dialog->removeFromParent();
}

bool RuleLayer::init()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 150), visible.width, visible.height)) {
        return false;
    }
    setSwallowsTouches(true);
    setTouchEnabled(true);
    m_pRoot = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile("gamerule.json");
    m_pRoot->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_pRoot->setPosition(VisibleRect::center() - engine::Vec2(0, kBelowCentre));
    addChild(m_pRoot);

    auto hook = [this](engine::ui::Widget* widget) {
        widget->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) { touchButton(sender, type); });
    };
    if (engine::ui::Widget* close = engine::ui::seekWidgetByTag(m_pRoot, kCloseTag)) {
        close->setTouchEnabled(true);
        hook(close);
    }
    for (int i = 0; i < 3; ++i) {
        m_pTabs[i] = engine::ui::seekWidgetByTag(m_pRoot, kTabTags[i]);
        m_pPages[i] = engine::ui::seekWidgetByTag(m_pRoot, kPageTags[i]);
        if (m_pTabs[i] != nullptr) {
            hook(m_pTabs[i]);
        }
    }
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
    removeAllChildren();
    m_pRoot = nullptr;
    for (int i = 0; i < 3; ++i) {
        m_pTabs[i] = nullptr;
        m_pPages[i] = nullptr;
    }
    engine::LayerColor::onExit();
}

void RuleLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || node == nullptr) {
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
