#pragma once
// The game rules: three tabs, each showing one page.

#include "table/ModalDialog.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

class RuleLayer : public ModalDialog {
public:
    static constexpr int kCloseTag = 59;
    static constexpr int kTabTags[3] = {50743, 50744, 50745};
    static constexpr int kPageTags[3] = {12, 40000, 50000};
    static constexpr int kFirstIndex = 1;

    static RuleLayer* s_pInstance;

    static RuleLayer* create();
    static void createObject();
    static void hideModal();
    ~RuleLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // Shows page 0, 1 or 2; any other index changes nothing.
    void onChangHelpInfo(int index);

    engine::ui::Widget* getRoot() const { return m_pRoot; }

protected:
    RuleLayer() = default;

private:
    engine::ui::Widget* m_pRoot = nullptr;       // owned by the tree
    engine::ui::Widget* m_pTabs[3] = {};          // owned by the tree
    engine::ui::Widget* m_pPages[3] = {};         // owned by the tree
};
