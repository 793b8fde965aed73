#include "table/SettingsDialog.h"

#include "table/DismissDialogs.h"

#include "core/ZTLog.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"


namespace table {

namespace {
const char* const kRestKey = "settings_dismiss_rest";
}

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
    if (m_look.hideOnClose) {
        setVisible(false);
    } else {
        removeFromParent();
    }
}

engine::ui::Slider* SettingsDialog::getSlider(int tag) const
{
    return getPanel() != nullptr ? getPanel()->getChildByTag<engine::ui::Slider*>(tag) : nullptr;
}

engine::ui::CheckBox* SettingsDialog::getSwitch(int tag) const
{
    return getPanel() != nullptr ? getPanel()->getChildByTag<engine::ui::CheckBox*>(tag) : nullptr;
}

void SettingsDialog::build()
{
    m_nCoolDown = 0;
    buildFrame(m_look.logTag, m_look.background, m_look.panelSize);
    engine::ui::Layout* panel = getPanel();
    const std::string& dir = m_look.folder;
    addDialogButton(panel, m_look.closeNormal, m_look.closePressed, m_look.closeAt, -1, [this] { close(); }, 2);
    for (const SettingsPicture& picture : m_look.pictures) {
        addDialogImage(panel, picture.file, picture.at, picture.anchor, 1);
    }
    for (const SettingsSlider& s : m_hooks.sliders) {
        engine::ui::Slider* slider = engine::ui::Slider::create();
        slider->loadBarTexture(s.bar);
        slider->loadSlidBallTextures(s.thumbNormal, s.thumbPressed);
        slider->loadProgressBarTexture(s.progress);
        slider->setAnchorPoint(s.anchor);
        slider->setPosition(s.at);
        slider->setTouchEnabled(true);
        slider->setPercent(s.percent ? s.percent() : 0);
        const int tag = s.tag;
        slider->addEventListener([this, slider, tag](engine::Ref*, engine::ui::Slider::EventType type) {
            if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) {
                sliderEvent(tag, slider->getPercent());
            }
        });
        panel->addChild(slider, 2, tag);
    }
    if (!m_look.folderPictures) {
        m_pSlider = nullptr;
    } else {
    addDialogImage(panel, dir + "title.png", m_look.titleAt, {0.5f, 1}, 1);
    addDialogImage(panel, dir + "setting_bg.png", m_look.boardAt, {0, 1}, 1);

    m_pSlider = engine::ui::Slider::create();
    m_pSlider->loadBarTexture(dir + "slide_normal.png");
    m_pSlider->loadSlidBallTextures(dir + "thumb_n.png", dir + "thumb_d.png");
    m_pSlider->loadProgressBarTexture(dir + "slide_hight.png");
    m_pSlider->setPosition(m_look.sliderAt);
    m_pSlider->setTouchEnabled(true);
    m_pSlider->setPercent(m_hooks.volumePercent ? m_hooks.volumePercent() : 0);
    m_pSlider->addEventListener([this](engine::Ref*, engine::ui::Slider::EventType type) {
        if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) {
            sliderEvent(m_pSlider->getPercent());
        }
    });
    panel->addChild(m_pSlider, 2, kSliderTag);
    }

    for (const SettingsSwitch& s : m_hooks.switches) {
        engine::ui::CheckBox* box = engine::ui::CheckBox::create(dir + "setting_button_n.png", dir + "setting_button_d.png",
                                                                 dir + "setting_button_disable.png",
                                                                 dir + "setting_button_disable.png",
                                                                 dir + "setting_button_disable.png");
        box->setPosition(s.at);
        box->setTouchEnabled(true);
        box->setSelected(s.isOff && s.isOff());
        const int tag = s.tag;
        box->addEventListener([this, tag](engine::Ref*, engine::ui::CheckBox::EventType type) {
            selectedEvent(tag, type == engine::ui::CheckBox::EventType::SELECTED);
        });
        panel->addChild(box, 2, tag);
    }

    engine::ui::Button* dismiss = addDialogButton(panel, m_look.dismissNormal, m_look.dismissPressed, {}, kDismissTag,
                                                  [this] { requestDismiss(); }, 2);
    dismiss->setAnchorPoint({0.5f, 0});
    dismiss->setPosition(panelSize().width / 2, m_look.dismissY);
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
        if (s.tag == tag && s.setPercent) {
            s.setPercent(percent);
        }
    }
}

void SettingsDialog::requestDismiss()
{
    requestDismissal(this, m_nCoolDown, m_look.dismissRest, kRestKey);
}

} // namespace table
