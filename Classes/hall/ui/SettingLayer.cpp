#include "hall/ui/SettingLayer.h"

#include "core/SoundManager.h"
#include "core/VisibleRect.h"

#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"

SettingLayer* SettingLayer::s_pInstance = nullptr;

namespace {
// Sliders start here while the music is muted.
constexpr int kMutedMusicPercent = 50;
} // namespace

SettingLayer* SettingLayer::create()
{
    auto* layer = new SettingLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

SettingLayer::~SettingLayer()
{
    if (s_pInstance == this) {
        s_pInstance = nullptr;
    }
}

void SettingLayer::createObject()
{
    if (s_pInstance == nullptr) {
        s_pInstance = SettingLayer::create();
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (s_pInstance != nullptr && s_pInstance->getParent() == nullptr && scene != nullptr) {
        scene->addChild(s_pInstance, 0);
    }
}

void SettingLayer::hideModal()
{
    SettingLayer* dialog = s_pInstance;
    if (dialog == nullptr || dialog->getParent() == nullptr) {
        return;
    }
    s_pInstance = nullptr;
    dialog->removeFromParent();
}

bool SettingLayer::init()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 150), visible.width, visible.height)) {
        return false;
    }
    setSwallowsTouches(true);
    setTouchEnabled(true);
    m_pRoot = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile("setting.json");
    m_pRoot->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_pRoot->setPosition(VisibleRect::center());
    addChild(m_pRoot);

    if (engine::ui::Widget* close = engine::ui::seekWidgetByTag(m_pRoot, kCloseTag)) {
        close->setTouchEnabled(true);
        close->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) { touchButton(sender, type); });
    }
    SoundManager* sound = SoundManager::instance();
    const int music = sound->getBgMusicMute() ? kMutedMusicPercent : static_cast<int>(sound->getVolumValue() * 100);
    const int effects = sound->getGameMusicMute() ? 0 : static_cast<int>(sound->getEffectValue() * 100);
    for (const auto& [tag, percent] : {std::pair{kMusicSliderTag, music}, std::pair{kEffectSliderTag, effects}}) {
        if (auto* slider = dynamic_cast<engine::ui::Slider*>(engine::ui::seekWidgetByTag(m_pRoot, tag))) {
            slider->setPercent(percent);
            slider->addEventListener(
                [this](engine::Ref* sender, engine::ui::Slider::EventType type) { sliderEvent(sender, type); });
        }
    }
    return true;
}

void SettingLayer::onExit()
{
    removeAllChildren();
    m_pRoot = nullptr;
    engine::LayerColor::onExit();
}

void SettingLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const auto* node = dynamic_cast<engine::Node*>(sender);
    if (type == engine::ui::TouchEventType::ENDED && node != nullptr && node->getTag() == kCloseTag) {
        hideModal();
    }
}

void SettingLayer::sliderEvent(engine::Ref* sender, engine::ui::Slider::EventType type)
{
    auto* slider = dynamic_cast<engine::ui::Slider*>(sender);
    if (slider == nullptr || type != engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) {
        return;
    }
    const float value = static_cast<float>(slider->getPercent()) / 100.0f;
    if (slider->getTag() == kMusicSliderTag) {
        SoundManager::instance()->setVolumValue(value);
    } else {
        SoundManager::instance()->setEffectValue(value);
    }
}
