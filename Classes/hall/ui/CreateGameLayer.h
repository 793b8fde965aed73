#pragma once
// Setting up a private table: the game (one of four tabs), the rounds, the play type and option
// bits, and the mahjong variant. Create stores the choices in UserInfo, picks the least-loaded
// game server of the kind and connects to it (or sends the room login at once when the game
// connection is already up); the game's controller sends the creation request itself.

#include "table/ModalDialog.h"

#include "core/GameKinds.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <cstdint>

namespace engine {
class Menu;
class MenuItemImage;
} // namespace engine

class CreateGameLayer : public ModalDialog {
public:
    static constexpr int kCloseTag = 6666;
    static constexpr int kTabTags[4] = {6000, 6001, 6002, 6003};
    // Tags inside the panels (the two card panels are re-tagged to these on loading).
    static constexpr int kRounds8Tag = 1;
    static constexpr int kRounds16Tag = 2;
    static constexpr int kCreateTag = 4;
    static constexpr int kRoundsMarkerTag = 5;
    static constexpr int kPlayTypeMarkerTag = 6;
    static constexpr int kPlayTypeTags[3] = {20, 21, 22};
    static constexpr int kOptionTag = 23;
    static constexpr int kOptionMarkerTag = 60;
    static constexpr int kPayerTags[2] = {40, 41};
    static constexpr int kPayerMarkerTag = 42;
    static constexpr int kRedDragonTag = 73;
    static constexpr int kMahjongBoxTag = 3;
    static constexpr int kZOrder = 10;

    enum Panel { kCardPanel = kCreateCardPanel, kMahjongPanel = kCreateMahjongPanel, kDdzPanel = kCreateDdzPanel };
    // The kind of each tab, top to bottom (the game-kind table's tabs).
    static std::int32_t tabKind(int index);

    static CreateGameLayer* instance;

    static CreateGameLayer* create();
    static void createObject();
    static void hideModal();
    ~CreateGameLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void MenuSelect(engine::Ref* sender);
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void selectTurn();
    void selectPlayType(int type);
    void selectBoss();
    void connectGameServer();
    void setButtonTouchEnabled(bool enabled);
    void notifySuccess(void* object);
    void notifyFail(void* object);
    void gameDisconnect(void* object);

    // ---- what tests and the screens read ----
    std::uint32_t getRounds() const { return m_dwRounds; }
    std::uint32_t getPlayType() const { return m_dwPlayType; }
    std::uint8_t getOptionBits() const { return m_cbOptionBits; }
    std::uint32_t getPayer() const { return m_dwPayer; }
    std::uint32_t getRedDragon() const { return m_dwRedDragon; }
    bool isMahjongTab() const { return m_bMahjongTab; }
    engine::ui::Widget* getPanel(Panel panel) const { return m_pPanels[panel]; }
    engine::ui::Widget* getFrame() const { return m_pFrame; }
    engine::MenuItemImage* getTab(int index) const { return (index >= 0 && index < 4) ? m_pTabs[index] : nullptr; }
    // A widget of a panel by tag.
    engine::ui::Widget* find(Panel panel, int tag) const;

protected:
    CreateGameLayer() = default;

private:
    void showTab(int index);
    void placeMarker(Panel panel, int markerTag, int buttonTag);
    void chooseIn(Panel panel, int chosenTag, int otherTag);

    std::uint32_t m_dwRounds = 8;
    std::uint32_t m_dwPlayType = 0;
    std::uint8_t m_cbOptionBits = 1;
    std::uint32_t m_dwPayer = 1;
    std::uint32_t m_dwRedDragon = 0;
    bool m_bMahjongTab = false;

    engine::ui::Widget* m_pFrame = nullptr;             // owned by the tree
    engine::ui::Widget* m_pPanels[3] = {};              // owned by the tree
    engine::MenuItemImage* m_pTabs[4] = {};             // owned by the tree
};
