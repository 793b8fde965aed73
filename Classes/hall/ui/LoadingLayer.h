#pragma once
// The wait overlay: a see-through layer that takes every touch while a small animation plays.

#include "table/ModalDialog.h"

namespace engine {
class Armature;
}

class LoadingLayer : public ModalDialog {
public:
    static constexpr int kArmatureTag = 1212;
    static constexpr int kArmatureZOrder = 2;
    static constexpr float kArmatureScale = 0.4f;

    static LoadingLayer* s_pInstance;

    static LoadingLayer* create();
    static void createObject();
    static void hideModal();
    ~LoadingLayer() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    LoadingLayer() = default;
};
