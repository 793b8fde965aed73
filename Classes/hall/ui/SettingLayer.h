/*
 * Declares a modal dialog whose sliders are found by tag in its layout and share a single change
 * handler.
 */
#pragma once
// Sound settings: the music and the effects volume sliders.

#include "table/ModalDialog.h"

#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"

class SettingLayer : public ModalDialog {
public:
    static constexpr int kCloseTag = 1;
    // sliderEvent tells the two sliders apart by this tag alone; a slider with another tag sets
    // the effects volume.
    static constexpr int kMusicSliderTag = 16;
    static constexpr int kEffectSliderTag = 17;

    static SettingLayer* s_pInstance;

    static SettingLayer* create();
    static void createObject();
    static void hideModal();
    ~SettingLayer() override;

    bool init() override;
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void sliderEvent(engine::Ref* sender, engine::ui::Slider::EventType type);

    engine::ui::Widget* getRoot() const { return m_pRoot; }

protected:
    SettingLayer() = default;

private:
    engine::ui::Widget* m_pRoot = nullptr; // owned by the tree
};
