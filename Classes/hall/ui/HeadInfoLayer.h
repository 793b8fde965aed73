/*
 * Declares a modal dialog reached through one static pointer: createObject() shows it, hideModal()
 * drops it, and initHeadInfoData() fills it once init() has loaded the widgets.
 */
#pragma once
// The player's profile card: head picture, nickname, room cards, game ID and client address.

#include "table/ModalDialog.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

class MainLayer;

class HeadInfoLayer : public ModalDialog {
public:
    // These tags are how the code finds widgets in headinfo.json, so a tag changed in the layout
    // has to change here as well.
    static constexpr int kCloseTag = 3;
    static constexpr int kHeadTag = 4;
    static constexpr int kFrameTag = 50;
    static constexpr int kNicknameTag = 20;
    static constexpr int kRoomCardsTag = 21;
    static constexpr int kGameIdTag = 22;
    static constexpr int kAddressTag = 23;
    static constexpr float kHeadWidth = 120.0f;

    static HeadInfoLayer* instance;

    static HeadInfoLayer* create();
    static void createObject();
    static void hideModal();
    ~HeadInfoLayer() override;

    bool init() override;
    void initHeadInfoData(MainLayer* lobby);
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;

    engine::ui::Widget* getRoot() const { return m_pRoot; }

protected:
    HeadInfoLayer() = default;

private:
    engine::ui::Widget* m_pRoot = nullptr; // owned by the tree
};
