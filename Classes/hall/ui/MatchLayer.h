#pragma once
// The match information dialog: a dimmed screen with the match layout and its close button.

#include "table/ModalDialog.h"

class MatchLayer : public ModalDialog {
public:
    static constexpr int kCloseTag = 6;

    static MatchLayer* s_pInstance;

    static MatchLayer* create();
    static void createObject();
    // Only while the dialog is on a scene.
    static void hideModal();
    ~MatchLayer() override;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;

    engine::ui::Widget* getRoot() const { return m_pRoot; }

protected:
    MatchLayer() = default;

private:
    engine::ui::Widget* m_pRoot = nullptr; // owned by the tree
};
