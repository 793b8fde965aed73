#pragma once
// The upgrade question: "游戏有版本更新需要升级吗？" with confirm, cancel and close. Confirming
// asks the target to upgrade the game of the key the question was opened with.

#include "table/ModalDialog.h"

// What the confirmation asks to upgrade a game.
// A target that goes while its question is open is forgotten by the question (confirming then
// only closes it).
class UpgradeTarget {
public:
    virtual ~UpgradeTarget();
    virtual void onUpgrade(int key) = 0;
};

class ConfirmLayer : public ModalDialog {
public:
    static constexpr int kConfirmTag = 1;
    static constexpr int kCancelTag = 2;
    static constexpr int kCloseTag = 3;
    static constexpr float kPanelWidth = 544;
    static constexpr float kPanelHeight = 292;

    static ConfirmLayer* s_pInstance;

    static ConfirmLayer* create();
    // Ignored while a confirmation is open; else remembers both and shows the question.
    static void createObject(UpgradeTarget* target, int key);
    static void hideModal();
    // The open question stops pointing at the target (called as the target goes).
    static void forgetTarget(const UpgradeTarget* target);
    ~ConfirmLayer() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;

    UpgradeTarget* getTarget() const { return m_pTarget; }
    int getKey() const { return m_nKey; }
    engine::Node* getPanel() const { return m_pPanel; }

protected:
    ConfirmLayer() = default;

private:
    void build();

    UpgradeTarget* m_pTarget = nullptr;
    int m_nKey = 0;
    engine::Node* m_pPanel = nullptr; // owned by the tree
};
