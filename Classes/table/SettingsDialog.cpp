/*
 * Builds a settings dialog from a look, which holds pictures and places, and hooks, which read and
 * write the actual settings. Controls are made on entering the scene with their starting values
 * taken from the hooks; later changes go from a control's listener through an event method to the
 * matching hook. Sliders and switches listed in the hooks are matched by tag, while the folder's
 * own volume and effect sliders are kept as pointers. Those pointers may be null, so the methods
 * using them check first.
 */
#include "table/SettingsDialog.h"

#include "table/DismissDialogs.h"

#include "core/ZTLog.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"


namespace table {

namespace {
const char* const kRestKey = "settings_dismiss_rest";
}

// Look and hooks are stored after the widget is made, which works because nothing reads them until
// onEnter builds the content. They must therefore be in place before the dialog is added to a
// running scene.
SettingsDialog* SettingsDialog::create(const SettingsLook& look, SettingsHooks hooks)
{
    SettingsDialog* dialog = makeWidget<SettingsDialog>();
    dialog->m_look = look;
    dialog->m_hooks = std::move(hooks);
    return dialog;
}

void SettingsDialog::onEnter()
{
    TableDialog::onEnter();
    build();
}

void SettingsDialog::onTouchOutside()
{
    close();
}

void SettingsDialog::close()
{
    // A hidden dialog keeps its panel, controls and cool-down count for the next showing; a
    // removed one leaves its parent.
    if (m_look.hideOnClose) {
        setVisible(false);
    } else {
        removeFromParent();
    }
}

engine::ui::Slider* SettingsDialog::getSlider(int tag) const
{
    // Null before the frame is built, so callers have to check the result; getSwitch works the
    // same way.
    return getPanel() != nullptr ? getPanel()->getChildByTag<engine::ui::Slider*>(tag) : nullptr;
}

engine::ui::CheckBox* SettingsDialog::getSwitch(int tag) const
{
    return getPanel() != nullptr ? getPanel()->getChildByTag<engine::ui::CheckBox*>(tag) : nullptr;
}

void SettingsDialog::build()
{
    m_nCoolDown = 0;
    // Has to come before getPanel, as everything below is added to the panel it makes.
    buildFrame(m_look.logTag, m_look.background, m_look.panelSize);
    engine::ui::Layout* panel = getPanel();
    const std::string& dir = m_look.folder;
    addDialogButton(panel, m_look.closeNormal, m_look.closePressed, m_look.closeAt, -1, [this] { close(); }, 2);
    for (const SettingsPicture& picture : m_look.pictures) {
        addDialogImage(panel, picture.file, picture.at, picture.anchor, 1);
    }
    for (const SettingsSlider& s : m_hooks.sliders) {
        // The listener outlives this loop, so it takes a copy of the tag and looks the hook up
        // again on each change. A slider without a percent hook starts at 0.
        const int tag = s.tag;
        addSlider(s, s.percent ? s.percent() : 0, [this, tag](int percent) { sliderEvent(tag, percent); });
    }
    // Cleared on each build, so a look without folder pictures leaves both null; getProgress and
    // getEffectProgress then return 0.
    m_pSlider = nullptr;
    m_pEffectSlider = nullptr;
    if (m_look.folderPictures) {
        addDialogImage(panel, dir + "title.png", m_look.titleAt, {0.5f, 1}, 1)->setVisible(m_look.titleShown);
        addDialogImage(panel, dir + "setting_bg.png", m_look.boardAt, m_look.boardAnchor, 1);
        m_pSlider = addSlider(folderSlider(kSliderTag, m_look.sliderAt), m_hooks.volumePercent ? m_hooks.volumePercent() : 0,
                              [this](int percent) { sliderEvent(percent); });
        // The effect slider needs both its hooks, whereas the volume slider is made even without
        // any and then starts at 0.
        if (m_hooks.effectPercent && m_hooks.setEffectPercent) {
            m_pEffectSlider = addSlider(folderSlider(kEffectSliderTag, m_look.effectSliderAt), m_hooks.effectPercent(),
                                        [this](int percent) { sliderEffectEvent(percent); });
        }
    }

    for (const SettingsSwitch& s : m_hooks.switches) {
        engine::ui::CheckBox* box = engine::ui::CheckBox::create(dir + "setting_button_n.png", dir + "setting_button_d.png",
                                                                 dir + "setting_button_disable.png",
                                                                 dir + "setting_button_disable.png",
                                                                 dir + "setting_button_disable.png");
        box->setPosition(s.at);
        box->setTouchEnabled(true);
        // Selected means off: a switch whose isOff hook returns true starts selected, and one
        // without the hook starts unselected.
        box->setSelected(s.isOff && s.isOff());
        box->setVisible(s.shown);
        const int tag = s.tag;
        box->addEventListener([this, tag](engine::Ref*, engine::ui::CheckBox::EventType type) {
            selectedEvent(tag, type == engine::ui::CheckBox::EventType::SELECTED);
        });
        panel->addChild(box, 2, tag);
    }

    // Created at a default point and then moved, because it is anchored at its bottom centre and
    // placed at half the panel's width.
    engine::ui::Button* dismiss = addDialogButton(panel, m_look.dismissNormal, m_look.dismissPressed, {}, kDismissTag,
                                                  [this] { requestDismiss(); }, 2);
    dismiss->setAnchorPoint({0.5f, 0});
    dismiss->setPosition(panelSize().width / 2, m_look.dismissY);
}

SettingsSlider SettingsDialog::folderSlider(int tag, const engine::Vec2& at) const
{
    const std::string& dir = m_look.folder;
    SettingsSlider s;
    s.tag = tag;
    s.at = at;
    s.bar = dir + "slide_normal.png";
    s.thumbNormal = dir + "thumb_n.png";
    s.thumbPressed = dir + "thumb_d.png";
    s.progress = dir + "slide_hight.png";
    return s;
}

// Shared by both kinds of slider; `look` gives the pictures, place and tag, and `onChange`
// receives each new percentage.
engine::ui::Slider* SettingsDialog::addSlider(const SettingsSlider& look, int percent, std::function<void(int)> onChange)
{
    engine::ui::Slider* slider = engine::ui::Slider::create();
    slider->loadBarTexture(look.bar);
    slider->loadSlidBallTextures(look.thumbNormal, look.thumbPressed);
    slider->loadProgressBarTexture(look.progress);
    slider->setAnchorPoint(look.anchor);
    slider->setPosition(look.at);
    slider->setTouchEnabled(true);
    // Set before the listener is attached, so the starting value is not reported as a change by
    // the user.
    slider->setPercent(percent);
    slider->addEventListener([slider, onChange = std::move(onChange)](engine::Ref*, engine::ui::Slider::EventType type) {
        if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) {
            onChange(slider->getPercent());
        }
    });
    getPanel()->addChild(slider, 2, look.tag);
    return slider;
}

void SettingsDialog::setProgress(int percent)
{
    ZTInfo("Setting", "value = %d", percent);
    if (m_pSlider != nullptr) {
        m_pSlider->setPercent(percent);
    }
}

int SettingsDialog::getProgress() const
{
    return m_pSlider != nullptr ? m_pSlider->getPercent() : 0;
}

// The hooks run before the box is set, and they get the dialog itself so that they can reach other
// controls. The box is set last, so it ends in the state passed in, whatever a hook did to it.
void SettingsDialog::selectedEvent(int tag, bool selected)
{
    for (const SettingsSwitch& s : m_hooks.switches) {
        if (s.tag == tag && s.setOff) {
            s.setOff(selected, *this);
        }
    }
    if (engine::ui::CheckBox* box = getSwitch(tag)) {
        box->setSelected(selected);
    }
}

// For the folder's volume slider only; the overload with a tag serves the sliders listed in the
// hooks.
void SettingsDialog::sliderEvent(int percent)
{
    setProgress(percent);
    if (m_hooks.setVolumePercent) {
        m_hooks.setVolumePercent(percent);
    }
}

void SettingsDialog::sliderEvent(int tag, int percent)
{
    for (const SettingsSlider& s : m_hooks.sliders) {
        // No early exit, so two entries with the same tag would both be told; an entry without a
        // setter is passed over.
        if (s.tag == tag && s.setPercent) {
            s.setPercent(percent);
        }
    }
}

void SettingsDialog::setEffectProgress(int percent)
{
    ZTInfo("Setting", "setEffectProgress value = %d", percent);
    if (m_pEffectSlider != nullptr) {
        m_pEffectSlider->setPercent(percent);
    }
}

int SettingsDialog::getEffectProgress() const
{
    return m_pEffectSlider != nullptr ? m_pEffectSlider->getPercent() : 0;
}

void SettingsDialog::sliderEffectEvent(int percent)
{
    setEffectProgress(percent);
    if (m_hooks.setEffectPercent) {
        m_hooks.setEffectPercent(percent);
    }
}

void SettingsDialog::requestDismiss()
{
    // The count belongs to the dialog, so build starts it again at 0, and the key names the timer
    // for this dialog's rest period.
    requestDismissal(this, m_nCoolDown, m_look.dismissRest, kRestKey);
}

SettingsLook mahjongSettingsLook()
{
    SettingsLook look;
    look.background = "commonresource/com_midbg.png";
    // The picture is loaded just to learn its size, since the other points are worked out from it;
    // closeAt, for one, is the panel's top right corner.
    const engine::Size size = engine::Sprite::create(look.background)->getContentSize();
    const float w = size.width;
    const float h = size.height;
    look.panelSize = size;
    look.closeNormal = "commonresource/close1.png";
    look.closePressed = "commonresource/close2.png";
    look.closeAt = {w, h};
    // Leaves out the folder's title, board and sliders; the pictures below take their place, and
    // sliders come from the hooks, for instance from mahjongSlider.
    look.folderPictures = false;
    look.pictures = {{"commonresource/com_titlebg.png", {w / 2, h}},
                     {"setting/set_title.png", {w / 2, h + 15}},
                     {"setting/backmusic.png", {w / 2 - 300, h / 2 + 100}, {0, 0.5f}},
                     {"setting/audio.png", {w / 2 - 300, h / 2}, {0, 0.5f}}};
    look.dismissNormal = "zzmj/button/btn_dismiss_normal.png";
    look.dismissPressed = "zzmj/button/btn_dismiss_pressed.png";
    look.dismissY = 70;
    look.hideOnClose = true;
    return look;
}

SettingsSlider mahjongSlider(const SettingsLook& look, int tag, bool music)
{
    SettingsSlider s;
    s.tag = tag;
    // Lines up with the captions in mahjongSettingsLook: on an 800 by 500 panel the music caption
    // starts at (100, 350) and its slider at (350, 350), with the other pair 100 lower. The look
    // must already carry its panel size.
    s.at = {look.panelSize.width / 2 - 50, look.panelSize.height / 2 + (music ? 100.0f : 0.0f)};
    s.anchor = {0, 0.5f};
    s.bar = "setting/set_progress_n.png";
    s.thumbNormal = "setting/slider_ball.png";
    s.thumbPressed = "setting/slider_ball.png";
    s.progress = "setting/set_progress_d.png";
    return s;
}

} // namespace table
