#pragma once
// How to top up room cards: an information card with a close button.

#include "table/ModalDialog.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

class CardchargeLayer : public ModalDialog {
public:
    static constexpr int kCloseTag = 5;

    static CardchargeLayer* instance;

    static CardchargeLayer* create();
    static void createObject();
    static void hideModal();
    ~CardchargeLayer() override;

    void onEnter() override;
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;

    engine::ui::Widget* getRoot() const { return m_pRoot; }

protected:
    CardchargeLayer() = default;

private:
    engine::ui::Widget* m_pRoot = nullptr; // owned by the tree
};
