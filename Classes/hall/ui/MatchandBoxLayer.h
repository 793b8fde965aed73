#pragma once
// The two-game chooser: one item for each of two game kinds that has a room in the catalogue,
// outside the anti-cheat rooms. Leaving it (the back item, or a touch away from the items) opens
// a new lobby.

#include "table/ModalDialog.h"

namespace engine {
class MenuItemImage;
namespace ui {
class ScrollView;
}
} // namespace engine

class MatchandBoxLayer : public ModalDialog {
public:
    static constexpr int kScrollTag = 6;
    static constexpr int kFirstKind = 630;
    static constexpr int kSecondKind = 5012;
    static constexpr int kFirstTemplateTag = 8;
    static constexpr int kSecondTemplateTag = 7;
    static constexpr int kItemTagBase = 10000;
    static constexpr int kMenuTagBase = 11000;
    static constexpr int kItemZOrder = 4;
    static constexpr int kBackZOrder = 2;

    static MatchandBoxLayer* s_pInstance;

    static MatchandBoxLayer* create();
    // Nothing while a chooser exists.
    static void createObject();
    static void hideModal();
    ~MatchandBoxLayer() override;

    bool init() override;

    engine::ui::Widget* getRoot() const { return m_pRoot; }
    engine::ui::ScrollView* getScrollView() const { return m_pScroll; }
    engine::MenuItemImage* getBackItem() const { return m_pBack; }

protected:
    MatchandBoxLayer() = default;

private:
    void addGameItems();
    void addGameItem(int kind);
    // Closes the chooser and opens a new lobby.
    static void leave();
    bool isOverGameItem(const engine::Vec2& world) const;

    engine::ui::Widget* m_pRoot = nullptr;        // owned by the tree
    engine::ui::ScrollView* m_pScroll = nullptr;  // owned by the tree
    engine::ui::Widget* m_pTemplates[2] = {};     // owned by the tree
    engine::MenuItemImage* m_pBack = nullptr;     // owned by the tree
};
