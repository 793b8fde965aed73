#include "zzmj/ui/Setting.h"

#include "zzmj/SoundManager.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace zzmj {

namespace {

int percentOf(float volume) { return static_cast<int>(std::lround(volume * 100)); }

} // namespace

table::SettingsDialog* Setting::create()
{
    SoundManager* sound = SoundManager::instance();
    const table::SettingsLook look = table::mahjongSettingsLook();
    table::SettingsHooks hooks;
    table::SettingsSlider music = table::mahjongSlider(look, kMusicTag, true);
    music.percent = [sound] { return sound->getBgMusicMute() ? 50 : percentOf(sound->getVolumValue()); };
    music.setPercent = [sound](int p) { sound->setVolumValue(static_cast<float>(p) / 100.0f); };
    table::SettingsSlider effects = table::mahjongSlider(look, kEffectTag, false);
    effects.percent = [sound] { return sound->getSoundConfig() ? 50 : percentOf(sound->getEffectSoundVolume()); };
    effects.setPercent = [sound](int p) { sound->setEffectSoundVolume(static_cast<float>(p) / 100.0f); };
    hooks.sliders = {music, effects};
    return table::SettingsDialog::create(look, std::move(hooks));
}

table::PlayerCard* PlayerInfoDetail::create()
{
    table::PlayerCardLook look;
    look.background = "zzmj/sparrow/personal_info_bg.png";
    look.nicknameAt = {98, 97};
    table::PlayerCard* card = table::PlayerCard::create(look);
    // This card centres its lines: the nickname hangs from its point, ID and IP sit mid-card.
    const engine::Size size = card->getContentSize();
    const struct {
        int tag;
        engine::Vec2 anchor;
        engine::Vec2 at;
    } lines[] = {{table::PlayerCard::kNicknameTag, {0.5f, 1}, {98, 97}},
                 {table::PlayerCard::kIdTag, {0.5f, 0.5f}, {size.width / 2, size.height / 2 + 10}},
                 {table::PlayerCard::kIpTag, {0.5f, 0.5f}, {size.width / 2, size.height / 2 - 20}}};
    for (const auto& line : lines) {
        if (auto* text = card->getChildByTag<engine::ui::Text*>(line.tag)) {
            // One line each across the card, whatever the length of the number.
            text->setTextAreaSize({size.width - 16, 0});
            text->setTextHorizontalAlignment(engine::TextHAlign::Center);
            text->setAnchorPoint(line.anchor);
            text->setPosition(line.at);
        }
    }
    return card;
}

} // namespace zzmj
