#pragma once
// The tips: up to three texts the login server sends; the dialog stays hidden until they arrive.

#include "core/HallRecords.h"

#include "table/ModalDialog.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <cstddef>

class TiShiLayer : public ModalDialog {
public:
    static constexpr int kCloseTags[3] = {15, 16, 17};
    static constexpr int kBoardTag = 4;
    static constexpr int kTextTags[3] = {9, 10, 11};
    static constexpr int kMaxTips = 3;

    static TiShiLayer* instance;

    static TiShiLayer* create();
    // Creates the dialog when needed, keeps it hidden and asks the login server for the tips.
    static void createObject();
    static void hideModal();
    ~TiShiLayer() override;

    void onEnter() override;
    void onExit() override;
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // The records that arrived, at most three of them read.
    void notifyInfo(const HallTipRecord* records, std::size_t count);

    engine::ui::Widget* getRoot() const { return m_pRoot; }

protected:
    TiShiLayer() = default;

private:
    void build();

    engine::ui::Widget* m_pRoot = nullptr; // owned by the tree
};
