/*
 * Shows a short text over the running scene and takes it away again after a fixed time.
 * createObject has overlay::show replace whatever overlay is up, then fills in the text; onEnter
 * starts the timer, and onSchedule ends the prompt. s_current is a plain pointer without a
 * reference, so the scene owns the layer and the destructor clears the pointer.
 */
#include "core/PromptLayer.h"

#include "core/ZTLog.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

constexpr int kRootTag = 100;
constexpr int kRootZOrder = 100;
constexpr int kPanelTag = 364;
constexpr int kStripTag = 649;
constexpr int kTextTag = 23;
constexpr float kStripPadding = 80.0f;

} // namespace

PromptLayer* PromptLayer::create()
{
    auto* layer = new PromptLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PromptLayer::~PromptLayer()
{
    // A newer prompt may already be current when an old one is destroyed, and must stay so.
    if (s_current == this)
        s_current = nullptr;
}

engine::Scene* overlay::clearRunningScene()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene != nullptr && scene->getChildByTag(PromptLayer::kOverlayTag) != nullptr)
        scene->removeChildByTag(PromptLayer::kOverlayTag, true);
    return scene;
}

void PromptLayer::createObject(const std::string& text)
{
    PromptLayer* layer = overlay::show(s_current, kOverlayZOrder);
    if (layer == nullptr)
        return;
    layer->m_text = text;
    ZTInfo("PromptLayer", "message=%s", text.c_str());
    layer->refresh(text);
}

void PromptLayer::hideModal()
{
    overlay::hide(s_current);
}

bool PromptLayer::init()
{
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0)))
        return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile("prompt/prompt.json");
    // Without the layout the prompt still exists and times out, but shows nothing; refresh returns
    // early.
    if (m_root == nullptr)
        return true;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_root->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_root->setPosition(visible.width / 2, visible.height / 2);
    addChild(m_root, kRootZOrder, kRootTag);
    return true;
}

void PromptLayer::refresh(const std::string& text)
{
    if (m_root == nullptr)
        return;
    // Tags repeat across layout files; the panel scopes the search.
    engine::ui::Widget* panel = engine::ui::seekWidgetByTag(m_root, kPanelTag);
    if (panel == nullptr)
        return;
    auto* label = dynamic_cast<engine::ui::Text*>(engine::ui::seekWidgetByTag(panel, kTextTag));
    if (label == nullptr)
        return;
    label->setFontSize(30);
    label->setString(text);
    engine::ui::Widget* strip = engine::ui::seekWidgetByTag(panel, kStripTag);
    // A text 320 wide on a strip 200 wide gives (320 + 80) / 200, a scale of 2. The text is set
    // first because its width is measured here, and the width test avoids dividing by zero.
    if (strip != nullptr && strip->getContentSize().width > 0)
        strip->setScaleX((label->getContentSize().width + kStripPadding) / strip->getContentSize().width);
}

void PromptLayer::onEnter()
{
    engine::LayerColor::onEnter();
    // createObject sets m_text only after the layer was added, so this may write an empty text,
    // which its own refresh then replaces.
    refresh(m_text);
    scheduleOnce([this](float dt) { onSchedule(dt); }, kShowSeconds, "PromptLayer::onSchedule");
}

void PromptLayer::onSchedule(float)
{
    // Only the prompt on screen hides itself; a prompt already replaced has nothing to do.
    if (s_current == this)
        hideModal();
    else if (getParent() != nullptr)
        removeFromParent();
}

void PromptLayer::onExit()
{
    engine::LayerColor::onExit();
    // Cleared before the children go, so a later refresh cannot reach a destroyed widget.
    m_root = nullptr;
    removeAllChildren();
}
