/*
 * Collects the settings for a private table and starts the connection to a game server. init()
 * loads the frame, three panels and four tabs and puts the choices and markers in their starting
 * state; after that, tab taps go through MenuSelect() to showTab() and the other buttons through
 * touchButton(). The game kind is kept in DataManager, the other choices in members until the
 * create button copies them to UserInfo and calls connectGameServer(). While on screen the dialog
 * listens for notices: success closes it, failure or a lost connection goes to
 * setButtonTouchEnabled().
 */
#include "hall/ui/CreateGameLayer.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ProgressTimer.h"

#include <string>

CreateGameLayer* CreateGameLayer::instance = nullptr;

namespace {

constexpr const char* kTag = "CreateGameLayer";
constexpr int kGameSlot = NetworkManager::kGameSlot;
constexpr const char* kUnchecked = "createGame/check_n.png";
constexpr const char* kChecked = "createGame/check_s.png";

// The names onExit() unregisters. onEnter() spells them out again, so a notice added there has to
// be added here too.
const char* const kNotices[] = {"DELAY_CREATE_TABLE_SUCCESS", "DELAY_CREATE_TABLE_FAILURE", "GAME_DISCONNECT"};

// The normal and the selected image of each tab, in the order of kTabTags and tabKind(); the
// selected one also serves as the disabled image.
const char* const kTabImages[4][2] = {
    {"createGame/btn_pdk_n.png", "createGame/btn_pdk_d.png"},
    {"createGame/btn_zzmj_n.png", "createGame/btn_zzmj_d.png"},
    {"createGame/btn_ddz_n.png", "createGame/btn_ddz_d.png"},
    {"createGame/btn_zhajinhua_n.png", "createGame/btn_zhajinhua_d.png"},
};

// Which panel the kind's choices are made on; -1 for a kind the dialog does not create.
int panelOf(std::int32_t kind)
{
    const GameKind* game = gamekinds::find(kind);
    return game != nullptr ? static_cast<int>(game->panel) : -1;
}

// The mahjong panel creates two kinds: the one of its tab, or, with the red-dragon box ticked,
// the variant that has no tab of its own.
std::int32_t mahjongKind(bool redDragon)
{
    // With the box clear, redDragon is false and the kind that has a tab matches; with it ticked,
    // the kind without a tab does. The first match in the table wins, and 0 means there is none.
    for (const GameKind& game : gamekinds::all()) {
        if (game.panel == kCreateMahjongPanel && game.hasCreateTab != redDragon) {
            return game.kind;
        }
    }
    return 0;
}

} // namespace

std::int32_t CreateGameLayer::tabKind(int index)
{
    const std::vector<std::int32_t>& tabs = gamekinds::createTabs();
    // An index outside the table gives kind 0, so the loops over four tabs stay in bounds even
    // when the table lists fewer.
    return index >= 0 && static_cast<std::size_t>(index) < tabs.size() ? tabs[static_cast<std::size_t>(index)] : 0;
}

CreateGameLayer* CreateGameLayer::create()
{
    auto* layer = new CreateGameLayer();
    return adopt(layer, layer->init());
}

CreateGameLayer::~CreateGameLayer()
{
    forget(instance, this);
}

void CreateGameLayer::createObject()
{
    showFresh(instance, kZOrder);
}

void CreateGameLayer::hideModal()
{
    hideAndForget(instance);
}

engine::ui::Widget* CreateGameLayer::find(Panel panel, int tag) const
{
    // The search stays inside one panel because the panels share tags: kRounds8Tag, for one, is
    // looked up in all three. A panel not loaded yet gives null, which callers have to check.
    return m_pPanels[panel] != nullptr ? engine::ui::seekWidgetByTag(m_pPanels[panel], tag) : nullptr;
}

bool CreateGameLayer::init()
{
    if (!initModal(Shade::Dimmed)) {
        return false;
    }

    engine::ui::LayoutReader* reader = engine::ui::LayoutReader::getInstance();
    m_pFrame = reader->widgetFromJsonFile("createGame.json");
    m_pFrame->setContentSize(engine::Director::getInstance()->getVisibleSize());
    m_pFrame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_pFrame->setPosition(VisibleRect::center());
    addChild(m_pFrame);

    // A widget missing from the layout arrives here as null and is skipped.
    auto hook = [this](engine::ui::Widget* widget) {
        if (widget != nullptr) {
            hookTouch(widget);
        }
    };
    hook(engine::ui::seekWidgetByTag(m_pFrame, kCloseTag));

    // m_pPanels is indexed by Panel, so the order of the files has to follow the values of that
    // enum.
    const char* const files[3] = {"createddzzmzGame.json", "createzzmjGame.json", "createddzgame.json"};
    for (int p = 0; p < 3; ++p) {
        engine::ui::Widget* panel = reader->widgetFromJsonFile(files[p]);
        panel->setPosition(engine::Vec2::ZERO);
        panel->setVisible(p == kCardPanel);
        m_pFrame->addChild(panel);
        m_pPanels[p] = panel;
    }
    // The card panels carry their own tags in the files; the dialog knows them by the shared ones.
    const int retag[2][4][2] = {
        {{10001, kRounds8Tag}, {10002, kRounds16Tag}, {10005, kRoundsMarkerTag}, {10004, kCreateTag}},
        {{20001, kRounds8Tag}, {20002, kRounds16Tag}, {20005, kRoundsMarkerTag}, {20004, kCreateTag}},
    };
    // In the order of the rows of retag.
    const Panel cardPanels[2] = {kCardPanel, kDdzPanel};
    for (int c = 0; c < 2; ++c) {
        // In the card panel 10001 becomes 1, 10002 becomes 2, 10005 becomes 5 and 10004 becomes 4.
        // This has to come before the hooks below, which look the buttons up by their new tags.
        for (const auto& [from, to] : retag[c]) {
            if (engine::ui::Widget* w = find(cardPanels[c], from)) {
                w->setTag(to);
            }
        }
        for (int tag : {kRounds8Tag, kRounds16Tag, kCreateTag}) {
            hook(find(cardPanels[c], tag));
        }
    }
    // The mahjong controls are hooked by a search inside this box. If the box is missing, inBox()
    // gives null for every tag, which hook() and the checks below accept.
    engine::ui::Widget* box = find(kMahjongPanel, kMahjongBoxTag);
    auto inBox = [box](int tag) { return box != nullptr ? engine::ui::seekWidgetByTag(box, tag) : nullptr; };
    for (int tag : {kRounds8Tag, kRounds16Tag, kPlayTypeTags[0], kPlayTypeTags[1], kPlayTypeTags[2], kOptionTag,
                    kPayerTags[0], kPayerTags[1], kRedDragonTag, kCreateTag}) {
        hook(inBox(tag));
    }
    // A chosen button takes no touches while its alternative does, the same rule chooseIn() keeps
    // later. Eight rounds is the starting choice, so that button starts disabled on each panel.
    for (Panel panel : {kMahjongPanel, kCardPanel, kDdzPanel}) {
        if (engine::ui::Widget* first = find(panel, kRounds8Tag)) {
            first->setTouchEnabled(false);
        }
    }
    if (engine::ui::Widget* payer0 = inBox(kPayerTags[0])) {
        payer0->setTouchEnabled(false);
    }
    if (engine::ui::Widget* redDragon = inBox(kRedDragonTag)) {
        redDragon->setTouchEnabled(true);
    }
    DataManager* data = DataManager::getInstance();
    const int preferred = data->m_nPreferredKindID;
    const GameKind* preferredGame = gamekinds::find(preferred);
    // The tab loop further down may show this button again, when the preferred kind is the one of
    // the second tab.
    if (preferredGame != nullptr && preferredGame->hidesMahjongVariant) {
        if (engine::ui::Widget* payer1 = inBox(kPayerTags[1])) {
            payer1->setVisible(false);
        }
    }

    // The game tabs down the left of the frame.
    engine::Menu* menu = engine::Menu::create();
    for (int i = 0; i < 4; ++i) {
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            kTabImages[i][0], kTabImages[i][1], kTabImages[i][1], [this](engine::Ref* sender) { MenuSelect(sender); });
        item->setTag(kTabTags[i]);
        menu->addItem(item, 0, kTabTags[i]);
        m_pTabs[i] = item;
    }
    // Spaces out the items already in the menu, so it has to follow the loop that adds them.
    menu->alignItemsVerticallyWithPadding(15);
    menu->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    menu->setPosition(engine::Vec2(250, 420));
    m_pFrame->addChild(menu, 2);
    // The first tab is the fallback. The next loop moves the highlight if the preferred kind has a
    // tab of its own; otherwise the first tab stays lit over the card panel, which was made
    // visible on loading, and the kind in DataManager is left alone.
    for (int i = 0; i < 4; ++i) {
        if (i == 0) {
            m_pTabs[i]->selected();
        } else {
            m_pTabs[i]->unselected();
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (tabKind(i) != preferred) {
            continue;
        }
        for (int j = 0; j < 4; ++j) {
            if (j == i) {
                m_pTabs[j]->selected();
            } else {
                m_pTabs[j]->unselected();
            }
        }
        // The panel is picked by the kind and not by the tab index, since four tabs have only
        // three panels between them.
        for (int p = 0; p < 3; ++p) {
            if (m_pPanels[p] != nullptr) {
                m_pPanels[p]->setVisible(p == panelOf(tabKind(i)));
            }
        }
        if (i == 1) {
            if (engine::ui::Widget* payer1 = inBox(kPayerTags[1])) {
                payer1->setVisible(true);
            }
            m_bMahjongTab = true;
        }
        data->setGameKindID(tabKind(i));
        break;
    }

    m_dwRounds = 8;
    m_dwPlayType = 0;
    // Bit 0 set is the state in which the option marker is hidden, which is why that marker is
    // switched off below.
    m_cbOptionBits = 1;
    m_dwPayer = 1;
    m_dwRedDragon = 0;
    for (Panel panel : {kMahjongPanel, kCardPanel, kDdzPanel}) {
        placeMarker(panel, kRoundsMarkerTag, kRounds8Tag);
    }
    placeMarker(kMahjongPanel, kPayerMarkerTag, kPayerTags[0]);
    if (engine::ui::Widget* marker = inBox(kOptionMarkerTag)) {
        marker->setVisible(false);
    }
    // UserInfo gets the starting values at once; the create button writes them again with whatever
    // was chosen by then.
    UserInfo* user = UserInfo::instance();
    user->setGamePlayType(m_dwPlayType);
    user->setZhuangXian(m_cbOptionBits);
    user->setFangKaBoss(m_dwPayer != 0);
    // The play type marker is put in place but hidden, because play type 0 means that none is
    // chosen.
    if (m_bMahjongTab) {
        placeMarker(kMahjongPanel, kOptionMarkerTag, kOptionTag);
        placeMarker(kMahjongPanel, kPlayTypeMarkerTag, kPlayTypeTags[0]);
        if (engine::ui::Widget* marker = inBox(kPlayTypeMarkerTag)) {
            marker->setVisible(false);
        }
    }
    return true;
}

// Marker and button may hang under different parents, so the button's position goes through world
// space. With unscaled parents whose origins lie at (100, 0) for the button and (30, 0) for the
// marker, a button at (10, 5) is at (110, 5) in the world and the marker is set to (80, 5). If
// either widget or its parent is missing, the marker stays where it is.
void CreateGameLayer::placeMarker(Panel panel, int markerTag, int buttonTag)
{
    engine::ui::Widget* marker = find(panel, markerTag);
    engine::ui::Widget* button = find(panel, buttonTag);
    if (marker == nullptr || button == nullptr || marker->getParent() == nullptr || button->getParent() == nullptr) {
        return;
    }
    marker->setPosition(
        marker->getParent()->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition())));
}

// Disabling the chosen button keeps it from being tapped again while it is the current choice;
// enabling the other is what allows switching back. A missing widget is skipped without affecting
// its partner.
void CreateGameLayer::chooseIn(Panel panel, int chosenTag, int otherTag)
{
    if (engine::ui::Widget* chosen = find(panel, chosenTag)) {
        chosen->setTouchEnabled(false);
    }
    if (engine::ui::Widget* other = find(panel, otherTag)) {
        other->setTouchEnabled(true);
    }
}

void CreateGameLayer::onEnter()
{
    engine::LayerColor::onEnter();
    // The callbacks capture this, so each registration needs its removal in onExit(); otherwise a
    // notice could reach a dialog that is gone.
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    notices->addObserver(this, [this](void* object) { notifySuccess(object); }, "DELAY_CREATE_TABLE_SUCCESS");
    notices->addObserver(this, [this](void* object) { notifyFail(object); }, "DELAY_CREATE_TABLE_FAILURE");
    notices->addObserver(this, [this](void* object) { gameDisconnect(object); }, "GAME_DISCONNECT");
}

void CreateGameLayer::onExit()
{
    engine::LayerColor::onExit();
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    for (const char* name : kNotices) {
        notices->removeObserver(this, name);
    }
}

void CreateGameLayer::notifySuccess(void* /*object*/)
{
    hideModal();
}

void CreateGameLayer::notifyFail(void* /*object*/)
{
    // Undoes the setButtonTouchEnabled(false) of the create press.
    setButtonTouchEnabled(true);
}

void CreateGameLayer::gameDisconnect(void* /*object*/)
{
    setButtonTouchEnabled(true);
    PromptLayer::createObject("与游戏服务器连接断开");
}

// Does for a tap what init() does for the preferred kind: lights one tab, shows the panel of its
// kind and hands the kind to DataManager. Index 1 is the tab that sets m_bMahjongTab and shows the
// second payer button; the other tabs clear and hide these.
void CreateGameLayer::showTab(int index)
{
    for (int j = 0; j < 4; ++j) {
        if (m_pTabs[j] == nullptr) {
            continue;
        }
        if (j == index) {
            m_pTabs[j]->selected();
        } else {
            m_pTabs[j]->unselected();
        }
    }
    for (int p = 0; p < 3; ++p) {
        if (m_pPanels[p] != nullptr) {
            // panelOf() gives -1 for an unknown kind, which equals no p, so all panels are hidden
            // then.
            m_pPanels[p]->setVisible(p == panelOf(tabKind(index)));
        }
    }
    DataManager::getInstance()->setGameKindID(tabKind(index));
    engine::ui::Widget* payer1 = find(kMahjongPanel, kPayerTags[1]);
    if (index == 1) {
        if (payer1 != nullptr) {
            payer1->setVisible(true);
        }
        m_bMahjongTab = true;
        if (engine::ui::Widget* marker = find(kMahjongPanel, kPlayTypeMarkerTag)) {
            marker->setVisible(false);
        }
    } else {
        if (payer1 != nullptr) {
            payer1->setVisible(false);
        }
        m_bMahjongTab = false;
    }
}

void CreateGameLayer::MenuSelect(engine::Ref* sender)
{
    const auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    // The tag is translated to an index, so 6002 leads to showTab(2); a sender with another tag
    // changes nothing.
    for (int i = 0; i < 4; ++i) {
        if (node->getTag() == kTabTags[i]) {
            showTab(i);
            return;
        }
    }
}

// Brings the marker and the touchable button in line with m_dwRounds, which touchButton() sets
// just before. The panel comes from the kind in DataManager, not from the button that was touched.
void CreateGameLayer::selectTurn()
{
    const int found = panelOf(DataManager::getInstance()->m_nPreferredKindID);
    // Has to come before the cast: -1 as a Panel would index m_pPanels out of bounds.
    if (found < 0) {
        return;
    }
    const auto panel = static_cast<Panel>(found);
    if (m_dwRounds == 8) {
        placeMarker(panel, kRoundsMarkerTag, kRounds8Tag);
        chooseIn(panel, kRounds8Tag, kRounds16Tag);
    } else if (m_dwRounds == 16) {
        placeMarker(panel, kRoundsMarkerTag, kRounds16Tag);
        chooseIn(panel, kRounds16Tag, kRounds8Tag);
    }
}

// Works as a switch with at most one type on. Type 2 tapped at play type 0 stores 2 and shows the
// marker on tag 21; tapped again it goes back to 0 and hides the marker; type 3 tapped instead
// replaces the 2 and moves the marker. The play type buttons therefore stay touchable when chosen,
// unlike the rounds.
void CreateGameLayer::selectPlayType(int type)
{
    engine::ui::Widget* marker = find(kMahjongPanel, kPlayTypeMarkerTag);
    if (type >= 1 && type <= 3) {
        placeMarker(kMahjongPanel, kPlayTypeMarkerTag, kPlayTypeTags[type - 1]);
    }
    if (static_cast<std::uint32_t>(type) == m_dwPlayType) {
        m_dwPlayType = 0;
        if (marker != nullptr) {
            marker->setVisible(false);
        }
    } else {
        m_dwPlayType = static_cast<std::uint32_t>(type);
        if (marker != nullptr) {
            marker->setVisible(true);
        }
    }
}

void CreateGameLayer::selectBoss()
{
    // Payer 0 belongs to tag 40, and any other value to tag 41.
    const int chosen = m_dwPayer == 0 ? kPayerTags[0] : kPayerTags[1];
    const int other = m_dwPayer == 0 ? kPayerTags[1] : kPayerTags[0];
    placeMarker(kMahjongPanel, kPayerMarkerTag, chosen);
    chooseIn(kMahjongPanel, chosen, other);
}

void CreateGameLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const auto* node = dynamic_cast<engine::Node*>(sender);
    // Only the release counts; the other touch phases of the same tap end here.
    if (type != engine::ui::TouchEventType::ENDED || node == nullptr) {
        return;
    }
    const int tag = node->getTag();
    DataManager* data = DataManager::getInstance();
    switch (tag) {
    case kRounds8Tag:
    case kRounds16Tag:
        // The tag serves as the factor: 1 gives 8 rounds and 2 gives 16. Changing the round tags
        // would change the rounds.
        m_dwRounds = static_cast<std::uint32_t>(tag) * 8;
        selectTurn();
        break;
    case kPlayTypeTags[0]:
    case kPlayTypeTags[1]:
    case kPlayTypeTags[2]:
        // Tags 20 to 22 become types 1 to 3, which leaves 0 free for no choice.
        selectPlayType(tag - 19);
        break;
    case kOptionTag:
        // Flips bit 0 alone: starting from 1, the first tap clears it and shows the marker, the
        // second sets it and hides the marker.
        m_cbOptionBits ^= 0x01;
        if (engine::ui::Widget* marker = find(kMahjongPanel, kOptionMarkerTag)) {
            marker->setVisible((m_cbOptionBits & 0x01) == 0);
        }
        break;
    case kPayerTags[0]:
    case kPayerTags[1]: {
        if (engine::ui::Widget* marker = find(kMahjongPanel, kPayerMarkerTag)) {
            marker->setVisible(true);
        }
        m_dwPayer = static_cast<std::uint32_t>(tag - kPayerTags[0]);
        selectBoss();
        m_cbOptionBits ^= 0x02;
        if ((m_cbOptionBits & 0x02) != 0) {
            placeMarker(kMahjongPanel, kPayerMarkerTag, kPayerTags[1]);
            chooseIn(kMahjongPanel, kPayerTags[1], kPayerTags[0]);
        } else {
            placeMarker(kMahjongPanel, kPayerMarkerTag, kPayerTags[0]);
            chooseIn(kMahjongPanel, kPayerTags[0], kPayerTags[1]);
        }
        // Choosing a payer also unticks the red-dragon box, just as ticking the box hides the
        // payer marker.
        m_dwRedDragon = 0;
        if (auto* check = dynamic_cast<engine::ui::ImageView*>(find(kMahjongPanel, kRedDragonTag))) {
            check->loadTexture(kUnchecked);
        }
        break;
    }
    case kRedDragonTag: {
        auto* check = dynamic_cast<engine::ui::ImageView*>(find(kMahjongPanel, kRedDragonTag));
        if (m_dwRedDragon == 0) {
            m_dwRedDragon = 1;
            if (check != nullptr) {
                check->loadTexture(kChecked);
            }
            if (engine::ui::Widget* marker = find(kMahjongPanel, kPayerMarkerTag)) {
                marker->setVisible(false);
            }
        } else {
            m_dwRedDragon = 0;
            if (check != nullptr) {
                check->loadTexture(kUnchecked);
            }
        }
        break;
    }
    case kCreateTag: {
        ZTInfo(kTag, "GAMEKINDID = %d", static_cast<int>(data->m_nPreferredKindID));
        // Two kinds share the mahjong panel, so which of them is created is settled only here,
        // from the red-dragon box. The other panels keep the kind their tab has set.
        if (panelOf(data->m_nPreferredKindID) == kMahjongPanel) {
            data->setGameKindID(mahjongKind(m_dwRedDragon != 0));
        }
        UserInfo* user = UserInfo::instance();
        // Stored before connectGameServer(), so that the choices are in place when the connection
        // is started.
        user->setGameCount(m_dwRounds);
        user->setGamePlayType(m_dwPlayType);
        user->setZhuangXian(m_cbOptionBits);
        user->setFangKaBoss(m_dwPayer != 0);
        connectGameServer();
        setButtonTouchEnabled(false);
        break;
    }
    case kCloseTag:
        hideModal();
        break;
    default:
        break;
    }
}

// Goes through the chat list for entries with cbFlag 1 whose game server is known and runs the
// preferred kind, and keeps the one with the fewest players online.
void CreateGameLayer::connectGameServer()
{
    DataManager* data = DataManager::getInstance();
    const tagGameServer* chosen = nullptr;
    for (const tagServerChat* entry : data->getServerChatList()) {
        if (entry == nullptr || entry->cbFlag != 1) {
            continue;
        }
        const tagGameServer* server = data->getGameServer(entry->wServerID);
        if (server == nullptr || server->wKindID != data->m_nPreferredKindID) {
            continue;
        }
        // The strict comparison keeps the earlier entry on a tie: with 40, 12 and 12 online, the
        // second server is taken.
        if (chosen == nullptr || server->dwOnLineCount < chosen->dwOnLineCount) {
            chosen = server;
        }
    }
    // Without a match nothing is connected and UserInfo keeps its current server; the two list
    // sizes in the log help to tell empty lists from lists without a fitting server.
    if (chosen == nullptr) {
        ZTInfo(kTag, "=====CreateGameLayer::connectGameServer pGameServer == null ServerList=%d ChatList=%d",
               static_cast<int>(data->getServerList().size()), static_cast<int>(data->getServerChatList().size()));
        return;
    }
    UserInfo* user = UserInfo::instance();
    // Server, kind and entry type are set before the call below, so that they are there once the
    // connection is made.
    user->setCurrentServerID(chosen->wServerID);
    data->m_nCurrentKindID = chosen->wKindID;
    user->setEnterGameType(ENTER_GAME_CREATE_TABLE);
    user->setGamePlayType(m_dwPlayType);
    user->setFangKaBoss(m_dwPayer != 0);

    // The flag only picks the text of the log line; MainController gets the same call either way.
    const bool connected = NetworkManager::getInstance()->m_bConnected[kGameSlot].load();
    ZTInfo(kTag, "%s", connected ? "登录房间" : "连接游戏服务器");
    MainController::getInstance()->connectGameServer(this, Util::getStringWithTChar(chosen->szServerAddr),
                                                     chosen->wServerPort);
}

void CreateGameLayer::setButtonTouchEnabled(bool enabled)
{
    if (engine::ui::Widget* create = find(kMahjongPanel, kCreateTag)) {
        create->setTouchEnabled(enabled);
    }
}
