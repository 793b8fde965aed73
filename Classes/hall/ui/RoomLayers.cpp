/*
 * Runs three screens on the way into a game: a paged room list, a screen for one game kind, and a
 * dialog that sets up a new table. They share the server list and current kind in DataManager and
 * the user's choices in UserInfo. The room list and the table dialog store the chosen server
 * first, block further input, and then ask MainController to connect. The outcome does not return
 * from that call but arrives as a notice, whose observer unblocks the input or closes the dialog.
 */
#include "hall/ui/RoomLayers.h"

#include "table/LoadingScene.h"
#include "hall/ui/SettingLayer.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"
#include "table/SeatPanel.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iterator>

namespace {

const char* const kTag = "ConnectGameScene";

DataManager* store()
{
    return DataManager::getInstance();
}

bool gameSlotConnected()
{
    return NetworkManager::getInstance()->m_bConnected[NetworkManager::kGameSlot].load();
}

void hookTouches(engine::ui::Widget* widget, const std::function<void(int tag)>& pressed)
{
    widget->setTouchEnabled(true);
    // The callback is copied into the listener, so the caller's function object may go away. The
    // tag is read on release, so it is the widget's tag at that moment which counts, and only a
    // touch that ends on the widget is reported.
    widget->addTouchEventListener([pressed](engine::Ref* sender, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            if (auto* node = dynamic_cast<engine::Node*>(sender)) {
                pressed(node->getTag());
            }
        }
    });
}

engine::Label* label(const std::string& text, float size, const engine::Vec2& at, const engine::Color3B& colour)
{
    auto* l = engine::Label::createWithSystemFont(text, "Arial", size);
    // Every text of a room card starts at its point.
    l->setAnchorPoint(engine::Vec2(0, 0.5f));
    l->setPosition(at);
    l->setColor(colour);
    return l;
}

} // namespace

// Equal sort ids compare false in both directions, as a sort predicate must, so their order among
// themselves is left open.
bool serverComparisonLess(const tagGameServer& a, const tagGameServer& b)
{
    return a.wSortID < b.wSortID;
}

// ---- room list ----

ConnectGameScene* ConnectGameScene::create(int filterMode)
{
    return hallform::autoreleased(new ConnectGameScene(filterMode));
}

void ConnectGameScene::initView()
{
    m_pRoot = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile("room_list/room_list.json");
    m_pRoot->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_pRoot->setPosition(VisibleRect::center());
    addChild(m_pRoot);
    m_pageView = MyPageView::create();
    m_pageView->setListener(this);
    // The placeholder marks where the page view belongs in the layout. Its position, size, anchor,
    // z-order and parent are all read before it is removed, since removal may free it. Without a
    // placeholder the page view goes straight onto the root.
    if (engine::ui::Widget* placeholder = engine::ui::seekWidgetByTag(m_pRoot, kPagePlaceholderTag)) {
        m_pageView->setPosition(placeholder->getPosition());
        m_pageView->setContentSize(placeholder->getContentSize());
        m_pageView->setAnchorPoint(placeholder->getAnchorPoint());
        placeholder->getParent()->addChild(m_pageView, placeholder->getLocalZOrder());
        placeholder->removeFromParent();
    } else {
        m_pRoot->addChild(m_pageView);
    }
    m_pageView->addEventListener([this](engine::Ref*, engine::ui::PageView::EventType) { pageTurned(); });
    if (engine::ui::Widget* back = engine::ui::seekWidgetByTag(m_pRoot, kBackTag)) {
        hookTouches(back, [](int) { engine::Director::getInstance()->popScene(); });
    }
    auto* quickStart = engine::ui::Button::create("room_list/room_info/quickStart_btn_n.png",
                                                  "room_list/room_info/quickStart_btn_d.png");
    quickStart->setPosition(engine::Vec2(600, 100));
    quickStart->setVisible(false);
    addChild(quickStart);
    // Comes last because it needs both m_pRoot and m_pageView.
    buildList();
}

bool ConnectGameScene::listed(const tagGameServer& room) const
{
    const tagServerChat* chat = store()->getServerChat(room.wServerID);
    // Mode 1 lists the rooms whose chat record carries flag 1. Any other mode lists the rooms with
    // no chat record at all, so a room with a different flag appears in neither.
    return m_filterMode == 1 ? chat != nullptr && chat->cbFlag == 1 : chat == nullptr;
}

const char* ConnectGameScene::crowdText(std::uint32_t online, std::uint32_t full)
{
    // Splits the room into thirds with integer division. For a full count of 300, up to 99 players
    // give the first text, 100 to 199 the second and 200 or more the third. A full count of 0
    // fails both comparisons and gets the last one.
    if (online < full / 3) {
        return "闲";
    }
    return online < 2 * full / 3 ? "挤" : "忙";
}

void ConnectGameScene::buildList()
{
    engine::ui::Widget* indicator = engine::ui::seekWidgetByTag(m_pRoot, kIndicatorTag);
    if (indicator != nullptr) {
        indicator->setVisible(false);
    }
    // The old page marks are removed by counting, so this must run while m_pageCount still holds
    // the previous number of pages. The mark of page p has the tag kIndicatorTag + p + 1.
    for (int page = 0; page < m_pageCount && indicator != nullptr; ++page) {
        if (engine::Node* old = indicator->getParent()->getChildByTag(kIndicatorTag + page + 1)) {
            old->removeFromParent();
        }
    }
    m_pageView->removeAllPages();
    m_pageCount = 0;
    m_currentPage = 0;
    // Sorts the shared list itself, so the loop below fills the pages in wSortID order.
    store()->sortServerList(serverComparisonLess);
    int n = 0;
    for (const tagGameServer* room : store()->getServerList()) {
        if (room->wKindID != store()->m_nCurrentKindID || !listed(*room)) {
            continue;
        }
        // n counts only the rooms that are shown, so filtered rooms leave no gaps. A page is
        // opened when its first room turns up, which means no empty page is made and an empty list
        // has no page.
        if (n % kRoomsPerPage == 0) {
            auto* page = engine::ui::Layout::create();
            page->setContentSize(engine::Size(1200, 500));
            m_pageView->addPage(page);
            if (indicator != nullptr) {
                auto* mark = engine::ui::CheckBox::create("room_list/room_info/page_n.png", "", "room_list/room_info/page_s.png", "", "");
                mark->setPosition(indicator->getPosition() + engine::Vec2(40.0f * static_cast<float>(m_pageCount), 0));
                mark->setTag(kIndicatorTag + m_pageCount + 1);
                // Only the first page's mark starts selected, in step with m_currentPage being 0;
                // pageTurned moves the selection later.
                mark->setSelected(m_pageCount == 0);
                mark->setTouchEnabled(false);
                indicator->getParent()->addChild(mark);
            }
            ++m_pageCount;
        }
        engine::Node* button = roomButton(*room);
        // Cards stand 275 apart from x 140, so the third card of a page lands at 690.
        button->setPosition(engine::Vec2(140.0f + 275.0f * static_cast<float>(n % kRoomsPerPage), 170));
        m_pageView->getPages().back()->addChild(button, 4);
        ++n;
    }
    // One page needs no page marks.
    if (m_pageCount == 1 && indicator != nullptr) {
        if (engine::Node* only = indicator->getParent()->getChildByTag(kSecondIndicatorTag)) {
            only->setVisible(false);
        }
    }
}

engine::Node* ConnectGameScene::roomButton(const tagGameServer& room)
{
    auto* card = engine::ui::ImageView::create("room_list/room_info/pageinfo.png");
    // The tag is the only link from a card to its room: touchCheck rebuilds it from the server id
    // to find the card, and does the same with the button's tag. Changing either base or formula
    // has to be done in both places.
    card->setTag(kRoomTagBase + room.wServerID);
    card->addChild(label(Util::getStringWithTChar(room.szServerName), 30, engine::Vec2(60, 108), engine::Color3B::WHITE));
    const char* crowd = crowdText(room.dwOnLineCount, room.dwFullCount);
    // Compared as strings because comparing the two pointers would test addresses and not the
    // text.
    const engine::Color3B crowdColour = std::string(crowd) == "闲" ? engine::Color3B(22, 255, 66)
                                        : std::string(crowd) == "挤"                     ? engine::Color3B(255, 241, 22)
                                                                                          : engine::Color3B(219, 0, 0);
    auto* busy = label(crowd, 30, engine::Vec2(124, 150), crowdColour);
    busy->setName("crowd");
    busy->setVisible(false);
    card->addChild(busy);
    auto* entry = label(Util::numToShortString(room.lMinEnterScore), 30 * 0.75f, engine::Vec2(55, 30), engine::Color3B(255, 220, 120));
    card->addChild(entry);
    card->addChild(label("  进场", 30, engine::Vec2(130, 30), engine::Color3B::WHITE));
    char cell[48];
    std::snprintf(cell, sizeof cell, "底分:%lld", static_cast<long long>(room.lCellScore));
    card->addChild(label(cell, 30, engine::Vec2(60, 65), engine::Color3B::WHITE));
    auto* enter = engine::ui::Button::create("room_list/room_info/btn_enter_n.png", "room_list/room_info/btn_enter_d.png");
    enter->setTag(kEnterTagBase + room.wServerID);
    enter->setPosition(engine::Vec2(card->getContentSize().width / 2, -40));
    // The page view decides what a tap means; the button only shows where to tap.
    enter->setTouchEnabled(false);
    card->addChild(enter);
    return card;
}

void ConnectGameScene::pageTurned()
{
    // The current page is read back from the page view, and each mark is set from it, so the marks
    // are right however many pages were skipped.
    m_currentPage = static_cast<int>(m_pageView->getCurrentPageIndex());
    engine::ui::Widget* indicator = engine::ui::seekWidgetByTag(m_pRoot, kIndicatorTag);
    for (int page = 0; indicator != nullptr && page < m_pageCount; ++page) {
        if (auto* mark = dynamic_cast<engine::ui::CheckBox*>(indicator->getParent()->getChildByTag(kIndicatorTag + page + 1))) {
            mark->setSelected(page == m_currentPage);
        }
    }
}

// Runs when the page view reports a tap that neither moved nor turned the page. It looks for an
// enter button under the point and hands the matching room to enter.
void ConnectGameScene::touchCheck(const engine::Vec2& point)
{
    ZTInfo(kTag, "touchCheck-begin,CurrentKindID()=%d", static_cast<int>(store()->m_nCurrentKindID));
    engine::ui::Layout* page = m_pageView->getPage(m_pageView->getCurrentPageIndex());
    if (page == nullptr) {
        return;
    }
    for (const tagGameServer* room : store()->getServerList()) {
        if (room->wKindID != store()->m_nCurrentKindID) {
            continue;
        }
        // Only the visible page is searched, so rooms on other pages, or left out by listed, give
        // no card and are passed over.
        engine::Node* card = page->getChildByTag(kRoomTagBase + room->wServerID);
        engine::Node* button = card != nullptr ? card->getChildByTag(kEnterTagBase + room->wServerID) : nullptr;
        if (button == nullptr) {
            continue;
        }
        // In the button's own space its area runs from (0, 0) to its size, wherever the card and
        // page stand. A tap exactly on an edge counts.
        const engine::Vec2 local = button->convertToNodeSpace(point);
        const engine::Size size = button->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) {
            enter(*room, button);
            return;
        }
    }
}

void ConnectGameScene::enter(const tagGameServer& room, engine::Node* button)
{
    button->runAction(engine::Sequence::create(engine::ScaleTo::create(0.06f, 1.05f), engine::ScaleTo::create(0.08f, 1.0f),
                                               engine::ScaleTo::create(0.08f, 1.0f), nullptr));
    UserInfo* user = UserInfo::instance();
    // The button's tag minus its base is the room's server id again.
    user->setCurrentServerID(button->getTag() - kEnterTagBase);
    user->m_strRoomName = Util::getStringWithTChar(room.szServerName);
    LoadingScene::createObject();
    // Turned off so that a second tap cannot start another connection while this one is pending.
    // finished or the recovery step below turns it on again.
    m_pageView->setTouchEnabled(false);
    // The wait ends in two steps if no answer comes: after kTimeoutSeconds a prompt appears, and
    // kRecoverSeconds later the loading screen goes and the list can be touched again. finished
    // cancels the first step by its key, so the two names must match.
    scheduleOnce(
        [this](float) {
            PromptLayer::createObject("连接服务器超时，请检查网络连接");
            scheduleOnce(
                [this](float) {
                    LoadingScene::hideModal();
                    m_pageView->setTouchEnabled(true);
                },
                kRecoverSeconds, "recover");
        },
        kTimeoutSeconds, "timeout");
    const std::string address = Util::getStringWithTChar(room.szServerAddr);
    // The check only decides about the log entry; the connect call below is made either way.
    if (!gameSlotConnected()) {
        ZTInfo(kTag, "连接游戏服务器%s ----- %d", address.c_str(), static_cast<int>(room.wServerPort));
    }
    MainController::getInstance()->connectGameServer(this, address, room.wServerPort);
}

namespace {

constexpr int kDouDizhuKind = 200;
constexpr int kPaoDeKuaiKind = 151;
constexpr int kZhaJinHuaKind = 5;

// Whether a notice's object is the body of the game-server message being handled: a raw record,
// whose length only the router knows.
bool isRawBody(const void* object)
{
    // The address decides, not the content. The null test is needed because a null object would
    // otherwise match when no message body is being routed.
    return object != nullptr && object == MainController::getInstance()->routedGameBody();
}

std::string postedText(const void* object)
{
    return object != nullptr ? std::string(static_cast<const char*>(object)) : std::string();
}

// The text of a refused request. Dou Dizhu and Pao De Kuai post it as text; Zha Jin Hua posts the
// raw refusal record and leaves the prompt to the room screen, so its text is decoded within what
// arrived and within its field; the mahjong tables prompt theirs themselves.
std::string refusalText(const void* object)
{
    const int kind = store()->m_nCurrentKindID;
    if (isRawBody(object)) {
        if (kind != kZhaJinHuaKind) {
            return {};
        }
        // only whole units that arrived: half a unit at a cut is no character
        constexpr std::size_t kTextAt = offsetof(RoomReqFailureRecord, szDescribeString);
        constexpr std::size_t kFieldUnits = std::size(RoomReqFailureRecord{}.szDescribeString);
        const std::size_t length = MainController::getInstance()->routedGameLength();
        // The test against kTextAt comes first because the subtraction is unsigned and would wrap
        // for a short record. With 21 bytes after kTextAt there are 10 whole units, and never more
        // than the field holds.
        const std::size_t units = length > kTextAt ? std::min((length - kTextAt) / 2, kFieldUnits) : 0;
        return Util::getStringWithTChar(static_cast<const unsigned char*>(object) + kTextAt, units);
    }
    // For other kinds the empty text makes finished skip its prompt, so the player does not get
    // the same refusal twice.
    return kind == kDouDizhuKind || kind == kPaoDeKuaiKind || kind == kZhaJinHuaKind ? postedText(object)
                                                                                        : std::string();
}

} // namespace

// Ends a connection attempt for success and failure alike: the loading screen goes and the list
// takes touches again. Only a failure closes the game connection, since after a success it is
// needed, and an empty text means someone else does the prompting.
void ConnectGameScene::finished(bool failed, const std::string& text)
{
    if (failed) {
        ZTInfo(kTag, "%s", " 登录失败回调 ");
        if (!text.empty()) {
            PromptLayer::createObject(text);
        }
    }
    LoadingScene::hideModal();
    m_pageView->setTouchEnabled(true);
    // Left running, the timer would report a timeout for an attempt that has already been
    // answered.
    unschedule("timeout");
    if (failed) {
        NetworkManager::getInstance()->disconnect(NetworkManager::kGameSlot);
    }
}

void ConnectGameScene::onEnter()
{
    SceneBase::onEnter();
    // Observers are added on each entry and all removed in onExit, because their lambdas capture
    // this and a scene that is not showing should not react.
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, [this](void*) { finished(false, ""); }, "GAME_LOGIN_FINISH");
    centre->addObserver(this, [this](void*) { finished(false, ""); }, "LOGON_LOGON_SUCCESS");
    // A game that posts the raw record prompts its text itself.
    centre->addObserver(this, [this](void* o) { finished(true, isRawBody(o) ? std::string() : postedText(o)); },
                        "GAME_LOGON_FAILURE");
    centre->addObserver(this, [this](void* o) { finished(true, refusalText(o)); },
                        "GAME_REQUEST_FAILURE");
    centre->addObserver(this, [this](void* o) { finished(true, hallform::resultText(o)); }, "LOGON_LOGON_FAILURE");
    centre->addObserver(this,
                        [this](void*) {
                            ZTInfo(kTag, "初始化房间  房间类型：%d 房间个数:%d", static_cast<int>(store()->m_nCurrentKindID),
                                   static_cast<int>(store()->getServerList().size()));
                            // Builds the pages afresh from the new list, which also takes the
                            // player back to the first page.
                            buildList();
                        },
                        "LOGON_SERVER_LIST");
}

void ConnectGameScene::onExit()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    SceneBase::onExit();
}

// ---- room type ----

RoomTypeLayer* RoomTypeLayer::create(int kindID)
{
    return hallform::autoreleased(new RoomTypeLayer(kindID));
}

void RoomTypeLayer::initView()
{
    m_pRoot = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile("room_type_list.json");
    m_pRoot->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_pRoot->setPosition(VisibleRect::center());
    addChild(m_pRoot);
    auto on = [this](int tag) { pressed(tag); };
    for (int tag : {kBackTag, kLaunchTags[0], kLaunchTags[1], kPayTags[0], kPayTags[1], kSettingsTag, kScoreButtonTag, 4363, 7457250}) {
        if (engine::ui::Widget* button = engine::ui::seekWidgetByTag(m_pRoot, tag)) {
            hookTouches(button, on);
        }
    }
    if (engine::ui::Widget* score = engine::ui::seekWidgetByTag(m_pRoot, kScoreButtonTag)) {
        // The button was hooked in the loop above but is not shown, so its branch in pressed is
        // not reached by touch while it stays hidden.
        score->setVisible(false);
    }
    refreshUser();
}

void RoomTypeLayer::refreshUser()
{
    const UserInfo* user = UserInfo::instance();
    engine::ui::Widget* panel = engine::ui::seekWidgetByTag(m_pRoot, kPanelTag);
    hallform::setText(panel, kNameTag, user->m_strNickName);
    hallform::setText(panel, kScoreTag, hallform::decimal(user->m_lScore));
    hallform::setText(m_pRoot, kGameIdTag, hallform::decimal(user->m_dwGameID));
    if (auto* head = dynamic_cast<engine::ui::ImageView*>(panel != nullptr ? engine::ui::seekWidgetByTag(panel, kHeadTag) : nullptr)) {
        // The picture is a default one chosen by face id and by whether the gender value is 1.
        head->loadTexture(table::SeatPanel::defaultHeadFile(user->m_wFaceID, user->m_cbGender == 1));
    }
}

void RoomTypeLayer::refreshLaunch()
{
    // Becomes true once a single room of this kind is listed. Only the second launch button
    // depends on it; the first is left as the layout has it.
    bool any = false;
    for (const tagGameServer* room : store()->getServerList()) {
        any = any || room->wKindID == m_kindID;
    }
    engine::ui::Widget* panel = engine::ui::seekWidgetByTag(m_pRoot, kRoomPanelTag);
    if (engine::ui::Widget* launch = panel != nullptr ? engine::ui::seekWidgetByTag(panel, kLaunchTags[1]) : nullptr) {
        launch->setTouchEnabled(any);
        launch->setBright(any);
    }
}

// Builds the text that pressed hands to Util::openApp. Bars separate the fields and '#' separates
// the rooms, whose own parts are joined by '-'. With no room of this kind the room field is empty
// but its bars remain, so the later fields keep their positions. The order is a contract with the
// opened app.
std::string RoomTypeLayer::launchText() const
{
    std::string rooms;
    for (const tagGameServer* room : store()->getServerList()) {
        if (room->wKindID != m_kindID) {
            continue;
        }
        char entry[256];
        // The converted strings are temporaries that live until this call ends, so their c_str
        // pointers are valid here and must not be kept.
        std::snprintf(entry, sizeof entry, "%s-%u-%u-%d-%s-%d-%d", Util::getStringWithTChar(room->szServerName).c_str(),
                      room->dwOnLineCount, room->dwFullCount, 0, Util::getStringWithTChar(room->szServerAddr).c_str(),
                      static_cast<int>(room->wServerPort), static_cast<int>(room->wServerID));
        rooms += (rooms.empty() ? "" : "#") + std::string(entry);
    }
    const UserInfo* user = UserInfo::instance();
    return store()->getParamsFromGameList(m_kindID) + "|" + rooms + "|0|" + user->m_strAccount + "|" + user->m_strPassword +
           "|" + std::to_string(user->m_dwUserID) + "|" + std::to_string(static_cast<std::int32_t>(user->m_lScore));
}

void RoomTypeLayer::pressed(int tag)
{
    const UserInfo* user = UserInfo::instance();
    if (tag == kPayTags[0] || tag == kPayTags[1]) {
        Util::iPay(hallform::decimal(user->m_lScore), user->m_strAccount);
    } else if (tag == kBackTag) {
        engine::Director::getInstance()->popScene();
    } else if (tag == kLaunchTags[0] || tag == kLaunchTags[1]) {
        Util::openApp(launchText());
    } else if (tag == kSettingsTag) {
        SettingLayer::createObject();
    } else if (tag == kScoreButtonTag) {
        SendMsg::getUserScore();
    }
}

void RoomTypeLayer::onEnter()
{
    BaseScene::onEnter();
    // Covers a list that is already loaded. If it is empty, one is requested, and the
    // LOGON_SERVER_LIST observer below updates the button when that notice is posted.
    refreshLaunch();
    if (store()->getServerList().empty()) {
        SendMsg::sendServerList();
    }
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // One handler serves all four notices because refreshUser reads everything again from UserInfo
    // and needs nothing from the notice.
    for (const char* name : {"LOGON_LOGON_SUCCESS", "LOGON_REFRESH_USER_INFO", "LOGON_FACE_INFO", "LOGON_USER_INSURE_SUCCESS"}) {
        centre->addObserver(this,
                            [this](void*) {
                                ZTInfo("RoomTypeLayer", "%s", " 接收到头像修改通知 ");
                                refreshUser();
                            },
                            name);
    }
    centre->addObserver(this, [this](void*) { refreshLaunch(); }, "LOGON_SERVER_LIST");
}

void RoomTypeLayer::onExit()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    BaseScene::onExit();
}

void RoomTypeLayer::showWait(engine::Node* host)
{
    // The tag allows one wait cover per host. Calls are not counted, so a single hideWait ends the
    // wait however often showWait was called.
    if (host == nullptr || host->getChildByTag(kWaitTag) != nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), visible.width, visible.height);
    shade->setTag(kWaitTag);
    shade->setTouchEnabled(true);
    // The cover takes the touches itself, so nothing beneath it can be pressed during the wait.
    shade->setSwallowsTouches(true);
    auto* box = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), 100, 100);
    // Half the box's 100 is taken off each way to centre it: on a visible width of 1280 it runs
    // from 590 to 690.
    box->setPosition(engine::Vec2(visible.width / 2 - 50, visible.height / 2 - 50));
    shade->addChild(box);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/loading/dh.ExportJson");
    // Without the animation the cover still goes up and blocks input, just with no spinner.
    if (auto* spinner = engine::Armature::create("dh")) {
        spinner->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
        spinner->setScale(0.3f);
        spinner->getAnimation()->play("Animation1", -1, 1);
        shade->addChild(spinner, 2);
    }
    host->addChild(shade, 20);
}

void RoomTypeLayer::hideWait(engine::Node* host)
{
    if (host != nullptr) {
        host->removeChildByTag(kWaitTag);
    }
}

// ---- table creation ----

void NormalGameLayer::createObject()
{
    showFresh(instance, kDialogZOrder);
}

void NormalGameLayer::build()
{
    // The layout's buttons are found by name once and given tags, since the rest of the dialog
    // works by tag. This has to happen before hookButtons and choose, which look the buttons up by
    // those tags.
    const struct {
        const char* name;
        int tag;
    } names[] = {{"btn_exit", kExitTag},           {"btn_select_8", kRounds8Tag},          {"btn_select_16", kRounds16Tag},
                 {"btn_select_qiangganghu", 6},     {"btn_select_zimo", 7},                 {"btn_select_258", 8},
                 {"btn_createGame", kCreateTag}};
    for (const auto& n : names) {
        if (engine::ui::Widget* w = engine::ui::seekWidgetByName(m_pRoot, n.name)) {
            w->setTag(n.tag);
        }
    }
    hookButtons({kExitTag, kRounds8Tag, kRounds16Tag, 6, 7, 8, kCreateTag});
    for (engine::Node** marker : {&m_roundsMarker, &m_playMarker}) {
        *marker = engine::Sprite::create("createGame/selecting.png");
    }
    // Sets a default in each group, so a table can be created without touching anything. It also
    // gives the two new markers their parent, and until then no node holds them.
    choose(kRounds8Tag);
    choose(6);
}

void NormalGameLayer::choose(int tag)
{
    const bool rounds = tag == kRounds8Tag || tag == kRounds16Tag;
    // Rounds and play types are separate groups, and a choice in one leaves the other alone.
    const std::vector<int> group = rounds ? std::vector<int>{kRounds8Tag, kRounds16Tag} : std::vector<int>{6, 7, 8};
    engine::Node* marker = rounds ? m_roundsMarker : m_playMarker;
    for (int other : group) {
        if (engine::ui::Widget* w = engine::ui::seekWidgetByTag(m_pRoot, other)) {
            // The chosen button stops taking touches and the others in its group take them again,
            // so exactly one choice stays active.
            w->setTouchEnabled(other != tag);
            if (other == tag && marker != nullptr) {
                // The marker is attached on its first use and only moved afterwards, which relies
                // on the buttons of a group having the same parent.
                if (marker->getParent() == nullptr && w->getParent() != nullptr) {
                    w->getParent()->addChild(marker, 1);
                }
                marker->setPosition(w->getPosition());
            }
        }
    }
    if (rounds) {
        // Tag 4 gives 8 rounds and tag 5 gives 16, so the tags are part of the arithmetic and
        // cannot be renumbered freely.
        m_rounds = (tag - 3) * 8;
    } else {
        // Tags 6, 7 and 8 become play types 1, 2 and 3. This is stored in UserInfo at once, while
        // the rounds are stored only when creation starts.
        m_playType = tag - 5;
        UserInfo::instance()->setGamePlayType(static_cast<std::uint32_t>(m_playType));
    }
}

std::vector<HallScreenDialog::Observer> NormalGameLayer::observers()
{
    // Success closes the dialog. A failure or a lost connection keeps it open and gives back the
    // create button that startCreating turned off, so the player can try again.
    return {{"DELAY_CREATE_TABLE_SUCCESS", [](void*) { hideModal(); }},
            {"DELAY_CREATE_TABLE_FAILURE", [this](void*) { setCreateTouchable(true); }},
            {"GAME_DISCONNECT", [this](void*) {
                 setCreateTouchable(true);
                 PromptLayer::createObject("与游戏服务器连接断开");
             }}};
}

void NormalGameLayer::setCreateTouchable(bool touchable)
{
    if (engine::ui::Widget* create = engine::ui::seekWidgetByTag(m_pRoot, kCreateTag)) {
        create->setTouchEnabled(touchable);
    }
}

void NormalGameLayer::pressed(int tag)
{
    if (tag == kExitTag || tag == 1 || tag == 3) {
        hideModal();
    } else if (tag == kCreateTag) {
        startCreating();
    } else if (tag >= kRounds8Tag && tag <= 8) {
        choose(tag);
    }
}

// Stores the choices, picks a server and starts connecting. The create button is off from here on;
// each early return has to turn it on again, and after the connect call the observers do so.
void NormalGameLayer::startCreating()
{
    UserInfo* user = UserInfo::instance();
    user->setGameCount(static_cast<std::uint32_t>(m_rounds));
    user->setGamePlayType(static_cast<std::uint32_t>(m_playType));
    setCreateTouchable(false);
    if (store()->getServerChatList().empty()) {
        PromptLayer::createObject("服务器列表为空，请确认已开启相应服务器！");
        setCreateTouchable(true);
        return;
    }
    const tagGameServer* chosen = nullptr;
    for (const tagGameServer* room : store()->getServerList()) {
        // Takes rooms of the preferred kind that have no chat record. The loop does not stop at a
        // match, so the last such room in the list is used.
        if (store()->getServerChat(room->wServerID) == nullptr && room->wKindID == store()->m_nPreferredKindID) {
            chosen = room;
        }
    }
    if (chosen == nullptr) {
        PromptLayer::createObject("无法找到游戏服务器，请确认已开启游戏服务器！");
        setCreateTouchable(true);
        return;
    }
    // The server, kind and entry type are all stored before the connection starts, so whatever
    // handles its replies finds the chosen room in place.
    user->setCurrentServerID(chosen->wServerID);
    store()->m_nCurrentKindID = chosen->wKindID;
    user->setEnterGameType(ENTER_GAME_TABLE_LIST);
    user->setGamePlayType(static_cast<std::uint32_t>(m_playType));
    MainController::getInstance()->connectGameServer(this, Util::getStringWithTChar(chosen->szServerAddr), chosen->wServerPort);
}
