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
    // A dialog that hides is built once: hiding keeps what it shows.
    if (!m_look.hideOnClose || !m_built) {
        m_built = true;
        build();
    }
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

engine::ui::Slider* SettingsDialog::addSlider(int tag, const engine::Vec2& at, int percent, std::function<void(int)> changed)
{
    const std::string& dir = m_look.folder;
    auto named = [](const std::string& file, const std::string& fallback) { return file.empty() ? fallback : file; };
    const std::string thumb = named(m_look.sliderThumb, dir + "thumb_n.png");
    engine::ui::Slider* slider = engine::ui::Slider::create();
    slider->loadBarTexture(named(m_look.sliderBar, dir + "slide_normal.png"));
    slider->loadSlidBallTextures(thumb, m_look.sliderThumb.empty() ? dir + "thumb_d.png" : thumb);
    slider->loadProgressBarTexture(named(m_look.sliderProgress, dir + "slide_hight.png"));
    slider->setAnchorPoint(m_look.sliderAnchor);
    slider->setPosition(at);
    slider->setTouchEnabled(true);
    slider->setPercent(percent);
    slider->addEventListener([slider, changed = std::move(changed)](engine::Ref*, engine::ui::Slider::EventType type) {
        if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) {
            changed(slider->getPercent());
        }
    });
    getPanel()->addChild(slider, 2, tag);
    return slider;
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
    if (m_look.folderBoard) {
        addDialogImage(panel, dir + "title.png", m_look.titleAt, {0.5f, 1}, 1);
        addDialogImage(panel, dir + "setting_bg.png", m_look.boardAt, {0, 1}, 1);
    }
    for (const SettingsImage& image : m_look.images) {
        addDialogImage(panel, image.file, image.at, image.anchor, 1);
    }

    m_pSlider = addSlider(m_look.sliderTag, m_look.sliderAt, m_hooks.volumePercent ? m_hooks.volumePercent() : 0,
                          [this](int percent) { sliderEvent(percent); });
    for (const SettingsSlider& extra : m_hooks.sliders) {
        addSlider(extra.tag, extra.at, extra.percent ? extra.percent() : 0, [set = extra.setPercent](int percent) {
            if (set) {
                set(percent);
            }
        });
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

void SettingsDialog::requestDismiss()
{
    requestDismissal(this, m_nCoolDown, m_look.dismissRest, kRestKey);
}

} // namespace table
