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
};

// A further slider, for a game whose effects have their own volume.
struct SettingsSlider {
    int tag = 0;
    engine::Vec2 at;
    std::function<int()> percent;
    std::function<void(int percent)> setPercent;
};

// A picture on the panel (captions, a title strip).
struct SettingsImage {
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
    engine::Vec2 boardAt{36, 332};
    engine::Vec2 sliderAt{359, 310};
    std::string dismissNormal = "ddz/lord/btn_dismiss_normal.png";
    std::string dismissPressed = "ddz/lord/btn_dismiss_pressed.png";
    int dismissRest = 20;
    float dismissY = 10;
    // The folder's title and board, or only the pictures below.
    bool folderBoard = true;
    std::vector<SettingsImage> images;
    // Slider pictures; empty names take the folder's own.
    std::string sliderBar;
    std::string sliderThumb;
    std::string sliderProgress;
    engine::Vec2 sliderAnchor{0.5f, 0.5f};
    int sliderTag = 3;
    // Closing hides the dialog (it keeps its sliders and a running rest) instead of removing it.
    bool hideOnClose = false;
};

struct SettingsHooks {
    // The slider's start, 0 to 100.
    std::function<int()> volumePercent;
    std::function<void(int percent)> setVolumePercent;
    std::vector<SettingsSwitch> switches;
    std::vector<SettingsSlider> sliders;
};

class SettingsDialog : public TableDialog {
public:
    static constexpr int kSliderTag = 3;
    static constexpr int kDismissTag = 8;

    static SettingsDialog* create(const SettingsLook& look, SettingsHooks hooks);

    // Logs "value = %d" and moves the slider.
    void setProgress(int percent);
    int getProgress() const;
    engine::ui::CheckBox* getSwitch(int tag) const;
    engine::ui::Slider* getSlider() const { return m_pSlider; }
    // The main slider or a further one by its tag.
    engine::ui::Slider* getSlider(int tag) const;
    void close();
    // Ticking or unticking a box as a touch does.
    void selectedEvent(int tag, bool selected);
    void sliderEvent(int percent);
    void requestDismiss();
    int getCoolDown() const { return m_nCoolDown; }

    void onEnter() override;

protected:
    SettingsDialog() = default;
    void onTouchOutside() override;

private:
    void build();
    engine::ui::Slider* addSlider(int tag, const engine::Vec2& at, int percent, std::function<void(int)> changed);

    SettingsLook m_look;
    SettingsHooks m_hooks;
    engine::ui::Slider* m_pSlider = nullptr;
    int m_nCoolDown = 0;
    bool m_built = false;
};

} // namespace table
