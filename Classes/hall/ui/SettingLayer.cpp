/*
 * Shows a dialog with two volume sliders and passes each movement straight to the SoundManager, so
 * there is no confirm step. Opening and closing both go through one shared instance pointer, which
 * the destructor hands to forget. The sliders are placed from the current sound state while the
 * dialog is built.
 */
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
    return adopt(layer, layer->init());
}

SettingLayer::~SettingLayer()
{
    forget(s_pInstance, this);
}

void SettingLayer::createObject()
{
    showOnce(s_pInstance, 0);
}

void SettingLayer::hideModal()
{
    hideIfShown(s_pInstance);
}

bool SettingLayer::init()
{
    if (!initModal(Shade::Dimmed)) {
        return false;
    }
    m_pRoot = addLayout("setting.json", VisibleRect::center());
    hookButton(m_pRoot, kCloseTag);
    SoundManager* sound = SoundManager::instance();
    // A volume of 0.5 gives percent 50, and the cast drops any fraction. Muted music starts at the
    // middle, while muted effects start at 0.
    const int music = sound->getBgMusicMute() ? kMutedMusicPercent : static_cast<int>(sound->getVolumValue() * 100);
    const int effects = sound->getGameMusicMute() ? 0 : static_cast<int>(sound->getEffectValue() * 100);
    for (const auto& [tag, percent] : {std::pair{kMusicSliderTag, music}, std::pair{kEffectSliderTag, effects}}) {
        if (auto* slider = dynamic_cast<engine::ui::Slider*>(engine::ui::seekWidgetByTag(m_pRoot, tag))) {
            // Placed before the listener is attached, so the starting percent is not written back
            // as a volume, such as 0.5 for muted music.
            slider->setPercent(percent);
            slider->addEventListener(
                [this](engine::Ref* sender, engine::ui::Slider::EventType type) { sliderEvent(sender, type); });
        }
    }
    return true;
}


void SettingLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const engine::Node* node = endedOn(sender, type);
    if (node != nullptr && node->getTag() == kCloseTag) {
        hideModal();
    }
}

void SettingLayer::sliderEvent(engine::Ref* sender, engine::ui::Slider::EventType type)
{
    auto* slider = dynamic_cast<engine::ui::Slider*>(sender);
    if (slider == nullptr || type != engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) {
        return;
    }
    // The reverse of the conversion in init: percent 35 becomes 0.35.
    const float value = static_cast<float>(slider->getPercent()) / 100.0f;
    if (slider->getTag() == kMusicSliderTag) {
        SoundManager::instance()->setVolumValue(value);
    } else {
        SoundManager::instance()->setEffectValue(value);
    }
}
