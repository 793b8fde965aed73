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
    table::SettingsLook look;
    look.background = "commonresource/com_midbg.png";
    const engine::Size size = engine::Sprite::create(look.background)->getContentSize();
    const float w = size.width;
    const float h = size.height;
    look.panelSize = size;
    look.closeNormal = "commonresource/close1.png";
    look.closePressed = "commonresource/close2.png";
    look.closeAt = {w, h};
    look.folderPictures = false;
    look.pictures = {{"commonresource/com_titlebg.png", {w / 2, h}},
                     {"setting/set_title.png", {w / 2, h + 15}},
                     {"setting/backmusic.png", {w / 2 - 300, h / 2 + 100}, {0, 0.5f}},
                     {"setting/audio.png", {w / 2 - 300, h / 2}, {0, 0.5f}}};
    look.dismissNormal = "zzmj/button/btn_dismiss_normal.png";
    look.dismissPressed = "zzmj/button/btn_dismiss_pressed.png";
    look.dismissY = 70;
    look.hideOnClose = true;

    auto slider = [w](int tag, float y) {
        table::SettingsSlider s;
        s.tag = tag;
        s.at = {w / 2 - 50, y};
        s.anchor = {0, 0.5f};
        s.bar = "setting/set_progress_n.png";
        s.thumbNormal = "setting/slider_ball.png";
        s.thumbPressed = "setting/slider_ball.png";
        s.progress = "setting/set_progress_d.png";
        return s;
    };
    table::SettingsHooks hooks;
    table::SettingsSlider music = slider(kMusicTag, h / 2 + 100);
    music.percent = [sound] { return sound->getBgMusicMute() ? 50 : percentOf(sound->getVolumValue()); };
    music.setPercent = [sound](int p) { sound->setVolumValue(static_cast<float>(p) / 100.0f); };
    table::SettingsSlider effects = slider(kEffectTag, h / 2);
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
