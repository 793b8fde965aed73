#pragma once
// Screens that lead to a game server or a game's own app: the paged list of the rooms of one game
// kind, the room-type screen with the user panel, and a table-creation dialog of its own. Nothing
// in the running lobby opens them yet.

#include "hall/ui/HallScreen.h"
#include "hall/ui/MyPageView.h"

#include "core/BaseScene.h"
#include "core/HallRecords.h"
#include "core/SceneBase.h"

#include <string>

// The ordering of the room list: by the unsigned sort key.
bool serverComparisonLess(const tagGameServer& a, const tagGameServer& b);

class ConnectGameScene : public SceneBase, public MyPageViewListener {
public:
    static constexpr int kBackTag = 63, kPagePlaceholderTag = 7463638, kIndicatorTag = 7463639;
    // The first page's mark (the template's tag plus one), hidden when there is one page.
    static constexpr int kSecondIndicatorTag = 7463640;
    static constexpr int kRoomTagBase = 20000, kEnterTagBase = 10000;
    static constexpr int kRoomsPerPage = 4;
    static constexpr float kTimeoutSeconds = 20.0f, kRecoverSeconds = 3.0f;

    static ConnectGameScene* create(int filterMode);
    void initView() override;
    void onEnter() override;
    void onExit() override;
    void touchCheck(const engine::Vec2& point) override;

    // Whether a room is listed under the filter mode.
    bool listed(const tagGameServer& room) const;
    // The crowd word of a room, with its colour.
    static const char* crowdText(std::uint32_t online, std::uint32_t full);

    MyPageView* pageView() const { return m_pageView; }
    int pageCount() const { return m_pageCount; }
    engine::ui::Widget* getRoot() const { return m_pRoot; }

private:
    explicit ConnectGameScene(int filterMode) : m_filterMode(filterMode) {}
    void buildList();
    engine::Node* roomButton(const tagGameServer& room);
    void enter(const tagGameServer& room, engine::Node* button);
    void finished(bool failed, const std::string& text);
    void pageTurned();

    int m_filterMode;
    engine::ui::Widget* m_pRoot = nullptr;
    MyPageView* m_pageView = nullptr;
    int m_pageCount = 0;
    int m_currentPage = 0;
};

class RoomTypeLayer : public BaseScene {
public:
    static constexpr int kBackTag = 17, kPayTags[2] = {14, 4361}, kLaunchTags[2] = {26, 27}, kSettingsTag = 70;
    static constexpr int kScoreButtonTag = 4139, kPanelTag = 1, kRoomPanelTag = 24;
    static constexpr int kNameTag = 7, kScoreTag = 13, kHeadTag = 3, kGameIdTag = 7457318;
    static constexpr int kWaitTag = 2222222;

    static RoomTypeLayer* create(int kindID);
    void initView() override;
    void onEnter() override;
    void onExit() override;

    // The text handed to the game's own app.
    std::string launchText() const;
    // A wait overlay over the node (a dark layer with the spinning armature), and its removal.
    static void showWait(engine::Node* host);
    static void hideWait(engine::Node* host);
    engine::ui::Widget* getRoot() const { return m_pRoot; }

private:
    explicit RoomTypeLayer(int kindID) : m_kindID(kindID) {}
    void pressed(int tag);
    void refreshUser();
    void refreshLaunch();

    int m_kindID;
    engine::ui::Widget* m_pRoot = nullptr;
};

class NormalGameLayer : public SingleScreen<NormalGameLayer> {
public:
    static constexpr int kExitTag = 2, kRounds8Tag = 4, kRounds16Tag = 5, kPlayTypeTags[3] = {6, 7, 8}, kCreateTag = 9;

    // A new dialog every time, replacing one that is open.
    static void createObject();

    int rounds() const { return m_rounds; }
    int playType() const { return m_playType; }

private:
    friend class SingleScreen<NormalGameLayer>;
    NormalGameLayer() = default;
    const char* layoutFile() const override { return "normalGame/createGame.json"; }
    void build() override;
    std::vector<Observer> observers() override;
    void pressed(int tag) override;
    void choose(int tag);
    void startCreating();
    void setCreateTouchable(bool touchable);

    int m_rounds = 8;
    int m_playType = 1;
    engine::Node* m_roundsMarker = nullptr;
    engine::Node* m_playMarker = nullptr;
};
