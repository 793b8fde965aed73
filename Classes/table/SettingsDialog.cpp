#include "table/SettingsDialog.h"

#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/ZTLog.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

#include <cstdio>

namespace table {

namespace {
const char* const kRestKey = "settings_dismiss_rest";
}

SettingsDialog* SettingsDialog::create(const SettingsLook& look, SettingsHooks hooks)
{
    auto* dialog = new SettingsDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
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
    removeFromParent();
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
    addDialogButton(panel, m_look.closeNormal, m_look.closePressed, m_look.closeAt, -1, [this] { removeFromParent(); }, 2);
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
    dismiss->setPosition(m_look.panelSize.width / 2, 10);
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
    if (m_nCoolDown > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "无法申请解散，剩余时间%d秒", m_nCoolDown);
        PromptLayer::createObject(text);
        return;
    }
    SendMsg::sendDismissTable(SendMsg::kGameSlot);
    m_nCoolDown = m_look.dismissRest;
    schedule([this](float) { updateTime(); }, 1.0f, kRestKey);
}

void SettingsDialog::updateTime()
{
    if (m_nCoolDown > 0) {
        --m_nCoolDown;
    }
    if (m_nCoolDown <= 0) {
        unschedule(kRestKey);
    }
}

} // namespace table
