#pragma once
// The settings dialog of a table: a volume slider, sound switches (a ticked box means that sound
// is off) and a dismissal button with its own 20-second rest. A game gives its art and, for each
// switch, what reading and toggling it does in its sound manager.

#include "table/TableDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class CheckBox;
class Slider;
} // namespace engine::ui

namespace table {

class SettingsDialog;

struct SettingsSwitch {
    int tag = 0;
    engine::Vec2 at;
    std::function<bool()> isOff;
    // The dialog is passed for switches that move the slider too.
    std::function<void(bool off, SettingsDialog& dialog)> setOff;
    // A switch built hidden still keeps its setting (the table shows it when it wants).
    bool shown = true;
};

// A further slider with its own pictures, reading and setting its value through the game.
struct SettingsSlider {
    int tag = 0;
    engine::Vec2 at;
    engine::Vec2 anchor{0.5f, 0.5f};
    std::string bar, thumbNormal, thumbPressed, progress;
    std::function<int()> percent;
    std::function<void(int percent)> setPercent;
};

// A picture on the panel (a title plate, a caption).
struct SettingsPicture {
    std::string file;
    engine::Vec2 at;
    engine::Vec2 anchor{0.5f, 0.5f};
};

struct SettingsLook {
    std::string logTag = "settings ";
    std::string background = "ddz/common/bg_common.png";
    engine::Size panelSize{667, 427};
    std::string closeNormal = "ddz/common/btn_close_n.png";
    std::string closePressed = "ddz/common/btn_close_d.png";
    engine::Vec2 closeAt{725, 463};
    std::string folder = "ddz/setting/";   // title, board, slider, thumb and boxes
    engine::Vec2 titleAt{333, 412};
    bool titleShown = true;
    engine::Vec2 boardAt{36, 332};
    engine::Vec2 boardAnchor{0, 1};
    engine::Vec2 sliderAt{359, 310};
    // Where the second slider (the effects volume) goes, when the table has one.
    engine::Vec2 effectSliderAt{359, 250};
    std::string dismissNormal = "ddz/lord/btn_dismiss_normal.png";
    std::string dismissPressed = "ddz/lord/btn_dismiss_pressed.png";
    int dismissRest = 20;
    float dismissY = 10;
    // The folder's title, board and volume slider; a game that lays its panel out from
    // `pictures` and further sliders leaves them out.
    bool folderPictures = true;
    std::vector<SettingsPicture> pictures;
    // Closing (the button or a touch outside) hides the dialog instead of removing it, so that
    // its dismissal rest goes on counting.
    bool hideOnClose = false;
};

struct SettingsHooks {
    // The slider's start, 0 to 100.
    std::function<int()> volumePercent;
    std::function<void(int percent)> setVolumePercent;
    // The effects slider is built only when both are given.
    std::function<int()> effectPercent;
    std::function<void(int percent)> setEffectPercent;
    std::vector<SettingsSwitch> switches;
    std::vector<SettingsSlider> sliders;
};

// The mahjong tables' settings panel: the hall's middle board with its title strip and the music
// and effects captions, no folder pictures, the mahjong dismissal button; closing hides it.
SettingsLook mahjongSettingsLook();
// One of its two sliders (the hall's settings pictures): music above, effects below.
SettingsSlider mahjongSlider(const SettingsLook& look, int tag, bool music);

class SettingsDialog : public TableDialog {
public:
    static constexpr int kSliderTag = 3;
    static constexpr int kDismissTag = 8;
    static constexpr int kEffectSliderTag = 9;

    static SettingsDialog* create(const SettingsLook& look, SettingsHooks hooks);

    // Logs "value = %d" and moves the slider.
    void setProgress(int percent);
    int getProgress() const;
    engine::ui::CheckBox* getSwitch(int tag) const;
    engine::ui::Slider* getSlider() const { return m_pSlider; }
    // Ticking or unticking a box as a touch does.
    void selectedEvent(int tag, bool selected);
    void sliderEvent(int percent);
    // A change of the further slider of this tag.
    void sliderEvent(int tag, int percent);
    engine::ui::Slider* getSlider(int tag) const;
    // Logs "setEffectProgress value = %d" and moves the effects slider.
    void setEffectProgress(int percent);
    int getEffectProgress() const;
    engine::ui::Slider* getEffectSlider() const { return m_pEffectSlider; }
    void sliderEffectEvent(int percent);
    void requestDismiss();
    int getCoolDown() const { return m_nCoolDown; }

    void onEnter() override;
    // The close button's press: hides the dialog or takes it away, as the look says.
    void close();

protected:
    SettingsDialog() = default;
    void onTouchOutside() override;

private:
    void build();

    SettingsLook m_look;
    SettingsHooks m_hooks;
    // The folder's own slider pictures, for the volume and effects sliders.
    SettingsSlider folderSlider(int tag, const engine::Vec2& at) const;
    engine::ui::Slider* addSlider(const SettingsSlider& look, int percent, std::function<void(int)> onChange);

    engine::ui::Slider* m_pSlider = nullptr;
    engine::ui::Slider* m_pEffectSlider = nullptr;
    int m_nCoolDown = 0;
};

} // namespace table
