/*
 * Builds the lobby from a JSON layout plus widgets made in code, then keeps it in step with the
 * signed-in user. Button taps go through one handler that picks the action from the sender's tag,
 * so tags tie the layout, the code-made widgets and the later lookups together. Server answers
 * arrive as named notifications between entering and leaving; they refresh the panel from
 * UserInfo, show a prompt or open a dialog. The lookups start at m_pRoot, so the layout has to be
 * loaded before the other methods do their work. A repeating timer moves the notice strip and asks
 * for the next message after each pass.
 */
#include "hall/ui/MainLayer.h"

#include "hall/ui/CardchargeLayer.h"
#include "hall/ui/CreateGameLayer.h"
#include "hall/ui/DailyLotteryLayer.h"
#include "hall/ui/ExitLayer.h"
#include "hall/ui/HeadInfoLayer.h"
#include "hall/ui/InsertGameLayer.h"
#include "hall/ui/LoginLayer_weichat.h"
#include "hall/ui/RecordLayer.h"
#include "hall/ui/RuleLayer.h"
#include "hall/ui/SettingLayer.h"
#include "hall/ui/TiShiLayer.h"
#include "hall/ui/UpgradeLayer.h"
#include "table/ModalDialog.h"
#include "table/TextFit.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/SoundManager.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

#include "engine/platform/JsonGuard.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

using engine::ui::Button;
using engine::ui::TouchEventType;
using engine::ui::Widget;

// The lobby only reads this, to report whether the WeChat popup is up; after the null start
// nothing in this class assigns it.
engine::Layer* MainLayer::s_pLoginLayer = nullptr;

namespace {

constexpr const char* kTag = "MainLayer";
// Names the repeating timer, so that onExit can stop exactly this one.
constexpr const char* kNoticeKey = "scheduleNotice";
constexpr const char* kResumeMusicKey = "resumeMusic";
// In seconds, counted from the notification that asks for the music to come back.
constexpr float kResumeMusicDelay = 1.0f;
constexpr float kNoCardTipSeconds = 2.0f;
// Distance per timer tick. With a tick of 0.2 seconds the strip moves 50 units a second.
constexpr float kNoticeStep = 10.0f;
// The room-card count stands this far right of its icon.
constexpr float kRoomCardLabelGap = 8.0f;
// Room left on the right of the user panel's texts.
constexpr float kUserPanelMargin = 16.0f;
// Distance between neighbouring page dots, measured from the template dot's position.
constexpr float kIndicatorPitch = 40.0f;
constexpr int kGamesPerPage = 4;
// The size limit handed to the JSON parser for game_list.json, 65536 bytes.
constexpr std::size_t kMaxGameListBytes = 64 * 1024;

// Observed from entering to exit; the handlers are set up in onEnter.
const char* const kUserUpdateNotices[] = {"LOGON_LOGON_SUCCESS", "LOGON_FACE_INFO", "LOGON_REFRESH_USER_INFO",
                                          "LOGON_USER_INSURE_SUCCESS", "LOGON_TRANSFER_SUCCESS"};
// onExit removes observers by the names in these two lists, while onEnter writes these seven out
// by hand. A name added there must be added here too, or its handler stays registered after the
// lobby has left.
const char* const kOtherNotices[] = {"LOGON_LOGON_FAILURE",    "LOGON_OPERATE_FAILURE",
                                     "DELAY_REMUSE_MUSIC",     "GET_WECHAT_HEAD_IMG",
                                     "LOGON_SERVER_LIST",      "LOGON_DAILY_LOTTERY_CONFIG_RESULT",
                                     "LOGON_RES_OPENGAMECOUNT"};

// Normal and pressed picture of each game button. Row i is given kGameButtonTags[i], so both
// arrays must keep the same order and length; swapping rows in one alone would make a picture
// start another game.
const char* const kGameButtonImages[4][2] = {
    {"hall/pdk_btn_n.png", "hall/pdk_btn_d.png"},
    {"hall/jdmj_btn_n.png", "hall/jdmj_btn_d.png"},
    {"hall/ddz_btn_n.png", "hall/ddz_btn_d.png"},
    {"hall/btn_zjh_n.png", "hall/btn_zjh_d.png"},
};

// Keeps the function in a local static, built on first use, so a setter may run before a lobby
// exists. The reference lets setRecordsOpener replace the default.
MainLayer::OpenRecords& recordsOpener()
{
    static MainLayer::OpenRecords open = &RecordLayer::createObject;
    return open;
}

// Works like recordsOpener, with the daily-lottery dialog as the default.
MainLayer::OpenDailyLottery& dailyLotteryOpener()
{
    static MainLayer::OpenDailyLottery open = &DailyLotteryLayer::createObject;
    return open;
}

// A node's position expressed in another node's space.
engine::Vec2 positionIn(const engine::Node* node, const engine::Node* space)
{
    // A node's position is relative to its parent. With no parent, or with the target space as
    // parent, it can be returned as it is.
    const engine::Node* parent = node->getParent();
    if (parent == nullptr || parent == space) {
        return node->getPosition();
    }
    // The parent does the conversion to world space, not the node itself, because the position is
    // expressed in the parent's space.
    return space->convertToNodeSpace(parent->convertToWorldSpace(node->getPosition()));
}

} // namespace

// A failed init gives up the new object's only reference and returns null. On success the
// autorelease pool holds it, so the caller must add it to a tree or retain it to keep it.
MainLayer* MainLayer::create()
{
    auto* layer = new MainLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Gives null when the layer could not be initialised, so no scene is built around a missing lobby.
engine::Scene* MainLayer::createScene()
{
    MainLayer* lobby = MainLayer::create();
    return lobby != nullptr ? BaseScene::createScene(lobby) : nullptr;
}

// Only registers functions; no lobby is created until the controller calls the factory.
void MainLayer::plugIntoMainController()
{
    MainController::setFirstSceneFactory(&MainLayer::createScene);
    BaseScene::setExitDialogFunction(&ExitLayer::createObject);
    MainController::SignInScreens screens;
    // Looks at the static pointer on every call, so the controller gets the state at that moment
    // and not the one at start-up.
    screens.current = [] {
        return MainLayer::s_pLoginLayer != nullptr ? MainController::SignInScreen::WeChat
                                                    : MainController::SignInScreen::None;
    };
    screens.hideWeChat = &LoginLayer_weichat::hideModal;
    MainController::setSignInScreens(std::move(screens));
}

// An empty function is accepted: a tap on the records button then only writes a log line.
void MainLayer::setRecordsOpener(OpenRecords open)
{
    recordsOpener() = std::move(open);
}

// With an empty function no dialog is opened, but onLotteryConfig still posts the lottery record
// to whoever listens.
void MainLayer::setDailyLotteryOpener(OpenDailyLottery open)
{
    dailyLotteryOpener() = std::move(open);
}

// Sends the tagged widget's touches to touchButton. A tag the layout lacks is logged and skipped,
// so the rest of the lobby is still built.
void MainLayer::hookButton(int tag)
{
    if (table::hookButton(m_pRoot, tag, [this](engine::Ref* sender, TouchEventType type) { touchButton(sender, type); }) ==
        nullptr) {
        ZTErr(kTag, "hall.json has no widget %d", tag);
    }
}

void MainLayer::initView()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Has to come first: the lookups and hookButton calls below search this tree.
    m_pRoot = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile("hall.json");
    m_pRoot->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_pRoot->setPosition(visible.width / 2, visible.height / 2);
    addChild(m_pRoot);

    // The placeholder only gives the fast-begin button its place.
    engine::Vec2 fastBeginAt(640, 110);
    // If the layout has no placeholder, the button stands at the fallback position (640, 110).
    if (Widget* placeholder = engine::ui::seekWidgetByTag(m_pRoot, kFastBeginPlaceholderTag)) {
        hookButton(kFastBeginPlaceholderTag);
        placeholder->setVisible(false);
        // The placeholder may sit deeper in the layout while the new button becomes a direct child
        // of the root, so the position is converted to the root's space.
        fastBeginAt = positionIn(placeholder, m_pRoot);
    }
    if (Button* fastBegin = Button::create("hall/fast_begin_n.png", "hall/fast_begin_d.png")) {
        fastBegin->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        fastBegin->setPosition(fastBeginAt);
        fastBegin->setTag(kFastBeginTag);
        fastBegin->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { touchButton(sender, type); });
        m_pRoot->addChild(fastBegin, 5);
    }

    hookButton(kLotteryTag);
    hookButton(kRoomCardRefreshTag);
    hookButton(kTopUpTag);

    if (engine::Sprite* cardFrame = engine::Sprite::create("hall/zy_zsk.png")) {
        cardFrame->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        cardFrame->setPosition(940, 650);
        cardFrame->setVisible(false);
        m_pRoot->addChild(cardFrame);
    }
    char count[16];
    // Sixteen bytes hold the longest 32-bit value, eleven characters with the sign, and the
    // terminator.
    std::snprintf(count, sizeof count, "%d", static_cast<int>(UserInfo::instance()->m_dwOpenGameCount));
    if (engine::Label* cards = engine::Label::createWithBMFont("fonts/font_coin.fnt", count)) {
        cards->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Beside the layout's room-card icon, wherever the layout puts it.
        engine::Vec2 at(945, 665);
        if (Widget* icon = engine::ui::seekWidgetByName(m_pRoot, "room_card_icon")) {
            const engine::Vec2 centre = positionIn(icon, m_pRoot);
            // Finds the icon's right edge whatever its horizontal anchor is, then adds the gap. An
            // icon 40 wide, anchored at 0.5 and standing at x 900, puts the label at 900 + 20 + 8
            // = 928.
            at = engine::Vec2(centre.x + icon->getContentSize().width * (1 - icon->getAnchorPoint().x) + kRoomCardLabelGap,
                              centre.y);
        }
        cards->setPosition(at);
        // updateUserInfo finds this label with getChildByTag on the root, so it must stay a direct
        // child of the root and keep this tag.
        m_pRoot->addChild(cards, 10, kRoomCardLabelTag);
    }

    hookButton(kRulesTag);
    hookButton(kExitTag);
    hookButton(kSettingsTag);
    hookButton(kRecordsTag);
    engine::Vec2 recordsAt(700, 90);
    engine::Node* recordsParent = m_pRoot;
    if (Widget* records = engine::ui::seekWidgetByTag(m_pRoot, kRecordsTag)) {
        // The position is taken together with the parent it is relative to. Buttons placed from it
        // are added to that same parent and need no conversion.
        recordsAt = records->getPosition();
        recordsParent = records->getParent();
    }
    if (Button* activity = Button::create("hall/activity_n.png", "hall/activity_d.png")) {
        activity->setPosition(engine::Vec2(recordsAt.x + 180, recordsAt.y));
        activity->setTag(kActivityTag);
        activity->setVisible(false);
        activity->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { touchButton(sender, type); });
        recordsParent->addChild(activity, 2);
    }

    // The game buttons lie in a band across the middle of the screen, every one of them in
    // sight: at 400 apart the last would start past the right edge, and nothing on the screen
    // tells a player to slide, so they share the band's width, shrunk to fit where needed.
    constexpr int kGameButtons = static_cast<int>(std::size(kGameButtonImages));
    constexpr float kBandWidth = 1280.0f;
    constexpr float kButtonGap = 20.0f;
    // Four buttons give 1280 / 4 = 320 each. With three or fewer the share would exceed 400, and
    // the cap would apply.
    const float pitch = std::min(400.0f, kBandWidth / kGameButtons);
    engine::ui::ScrollView* games = engine::ui::ScrollView::create();
    games->setContentSize(engine::Size(kBandWidth, 400));
    games->setPosition(engine::Vec2(0, VisibleRect::bottom().y + 200));
    // The inner container is as large as the view itself, so there is nothing to scroll to.
    games->setInnerContainerSize(engine::Size(kBandWidth, 400));
    games->setTouchEnabled(true);
    games->setDirection(engine::ui::ScrollView::Direction::BOTH);
    m_pRoot->addChild(games, 100);
    for (int i = 0; i < kGameButtons; ++i) {
        Button* button = Button::create(kGameButtonImages[i][0], kGameButtonImages[i][1]);
        if (button == nullptr) {
            // A button that could not be created leaves its slot empty; the others keep their
            // places, because the position depends on i and not on the number added.
            continue;
        }
        button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        const float width = button->getContentSize().width;
        if (width > pitch - kButtonGap) {
            // At a pitch of 320 a button may be 300 wide. One of 360 is scaled by 300 / 360, about
            // 0.83, in both directions.
            button->setScale((pitch - kButtonGap) / width);
        }
        // Centres each button in its slot: x is 160, 480, 800 and 1120.
        button->setPosition(engine::Vec2(pitch / 2 + pitch * static_cast<float>(i), 200));
        button->setTouchEnabled(true);
        button->setTag(kGameButtonTags[i]);
        button->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { touchButton(sender, type); });
        games->addChild(button, 2);
    }

    if (Button* tips = Button::create("hall/jh_0.png", "hall/jh_1.png")) {
        tips->setPosition(engine::Vec2(960, recordsAt.y));
        tips->setTouchEnabled(true);
        tips->setEnabled(true);
        tips->setVisible(false);
        tips->addTouchEventListener([](engine::Ref*, TouchEventType type) {
            if (type == TouchEventType::ENDED) {
                TiShiLayer::createObject();
            }
        });
        recordsParent->addChild(tips, 2);
    }

    if (Widget* notice = engine::ui::seekWidgetByTag(m_pRoot, kNoticePanelTag)) {
        notice->setTouchEnabled(false);
    }

    if (Widget* placeholder = engine::ui::seekWidgetByTag(m_pRoot, kPagePlaceholderTag)) {
        MyPageView* pages = MyPageView::create();
        pages->setTouchEnabled(true);
        pages->addEventListener([this](engine::Ref* sender, engine::ui::PageView::EventType) { pageViewEvent(sender); });
        pages->setPosition(placeholder->getPosition());
        pages->setContentSize(placeholder->getContentSize());
        pages->setAnchorPoint(placeholder->getAnchorPoint());
        // The placeholder's tag 7459906 gives 7457906 here. The lobby itself reaches the page view
        // through m_pPageView, not through a tag.
        pages->setActionTag(placeholder->getTag() - 2000);
        pages->setListener(this);
        engine::Node* parent = placeholder->getParent();
        parent->addChild(pages, placeholder->getLocalZOrder());
        // Comes after the last use of the placeholder: removing it can drop its last reference,
        // and its position, size, anchor, tag and z-order are all copied above.
        parent->removeChild(placeholder);
        m_pPageView = pages;
    }

    const std::string list = engine::FileUtils::getInstance()->getStringFromFile("game_list.json");
    rapidjson::Document doc;
    // The object test must come before FindMember, which RapidJSON allows only on an object; a
    // file holding a bare array ends in the error branch.
    if (engine::json::parseUntrusted(list, kMaxGameListBytes, doc) == engine::json::Refusal::None && doc.IsObject()) {
        const rapidjson::Value& top = doc;
        const auto games = top.FindMember("games");
        if (games != top.MemberEnd() && games->value.IsArray()) {
            Widget* indicator = engine::ui::seekWidgetByTag(m_pRoot, kIndicatorTemplateTag);
            const rapidjson::SizeType entries = games->value.Size();
            // Only the number of entries matters; their contents are not read. Each group of four
            // starts a page, so nine entries make pages at i = 0, 4 and 8.
            for (rapidjson::SizeType i = 0; i < entries; ++i) {
                if (i % kGamesPerPage != 0) {
                    continue;
                }
                if (m_pPageView != nullptr) {
                    m_pPageView->addPage(engine::ui::Layout::create());
                }
                if (indicator != nullptr) {
                    engine::ui::CheckBox* dot = engine::ui::CheckBox::create(
                        "commonresource/page_no_select.png", "commonresource/page_no_select.png",
                        "commonresource/page_select.png", "commonresource/page_select.png",
                        "commonresource/page_select.png");
                    // m_nPageCount is still the index of the page being made: the first dot covers
                    // the template, the third stands 80 to its right.
                    dot->setPosition(indicator->getPosition() +
                                     engine::Vec2(static_cast<float>(m_nPageCount) * kIndicatorPitch, 0));
                    // Dots are tagged 5001, 5002 and so on, leaving 5000 to the template.
                    // pageViewEvent computes the same tags to find them again.
                    dot->setTag(kIndicatorTemplateTag + m_nPageCount + 1);
                    dot->setTouchEnabled(false);
                    dot->setSelected(i == 0);
                    indicator->getParent()->addChild(dot, indicator->getLocalZOrder());
                }
                // Raised after the dot has used it as an index, and also when the layout has no
                // page view or no dot template.
                ++m_nPageCount;
            }
            if (indicator != nullptr) {
                indicator->setVisible(false);
                // A single page has nothing to switch to, so its only dot, tagged 5001, is hidden.
                if (m_nPageCount == 1) {
                    if (Widget* only = engine::ui::seekWidgetByTag(m_pRoot, kIndicatorTemplateTag + 1)) {
                        only->setVisible(false);
                    }
                }
            }
            if (Widget* panel = engine::ui::seekWidgetByTag(m_pRoot, kUserPanelTag)) {
                if (Widget* head = engine::ui::seekWidgetByTag(panel, kHeadImageTag)) {
                    head->setTouchEnabled(true);
                    head->addTouchEventListener(
                        [this](engine::Ref* sender, TouchEventType type) { touchHeadImage(sender, type); });
                }
            }
        } else {
            ZTInfo(kTag, "%s", "game_list.json has no games");
        }
    } else {
        ZTErr(kTag, "%s", "game_list.json is missing or not JSON");
    }
}

void MainLayer::onEnter()
{
    BaseScene::onEnter();
    SoundManager::instance()->playBgMusic();

    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    // These notifications all mean that user data changed, so they share one handler that redraws
    // the panel from UserInfo.
    for (const char* name : kUserUpdateNotices) {
        notices->addObserver(
            this,
            [this](void*) {
                ZTInfo(kTag, "%s", "收到用户的更新消息");
                updateUserInfo();
            },
            name);
    }
    notices->addObserver(
        this,
        [](void* object) {
            if (object != nullptr) {
                // The payload comes as an untyped pointer, so the cast relies on the poster
                // sending this record type under this name.
                const auto* record = static_cast<const HallResultTextRecord*>(object);
                PromptLayer::createObject(Util::getStringWithTChar(record->szText));
            }
            ZTInfo(kTag, "%s", " 登录失败回调 ");
        },
        "LOGON_LOGON_FAILURE");
    notices->addObserver(this, [](void*) {}, "LOGON_OPERATE_FAILURE");
    notices->addObserver(
        this,
        [this](void*) {
            // Music and controller messages are released in the same callback, one second after
            // the notification.
            scheduleOnce(
                [](float) {
                    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
                    MainController::getInstance()->pauseMsg(false);
                },
                kResumeMusicDelay, kResumeMusicKey);
        },
        "DELAY_REMUSE_MUSIC");
    notices->addObserver(this, [this](void*) { showHead(); }, "GET_WECHAT_HEAD_IMG");
    notices->addObserver(this, [](void*) {}, "LOGON_SERVER_LIST");
    notices->addObserver(
        this, [this](void* object) { onLotteryConfig(static_cast<const HallLotteryConfigRecord*>(object)); },
        "LOGON_DAILY_LOTTERY_CONFIG_RESULT");
    notices->addObserver(
        this,
        [this](void* object) {
            if (object == nullptr) {
                return;
            }
            UserInfo* user = UserInfo::instance();
            // The count is stored even when nobody is signed in; only the redraw waits for a user.
            user->m_dwOpenGameCount = static_cast<const HallOpenGameCountRecord*>(object)->dwOpenGameCount;
            if (user->m_dwUserID != 0) {
                updateUserInfo();
            }
        },
        "LOGON_RES_OPENGAMECOUNT");

    schedule([this](float dt) { scheduleNotice(dt); }, kNoticeInterval, kNoticeKey);

    // A user id of 0 means that nobody is signed in. The popup then covers the lobby, and the
    // LOGON_LOGON_SUCCESS notification later fills the panel.
    if (UserInfo::instance()->m_dwUserID == 0) {
        LoginLayer_weichat::createObject(this, true);
    } else {
        updateUserInfo();
    }
    // Runs with or without a user, so the panel behind the popup also shows what UserInfo holds.
    updateUserInfo();
}

// Undoes the registrations of onEnter. Those handlers hold a plain pointer to this layer, and
// entering again would otherwise register them a second time.
void MainLayer::onExit()
{
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    for (const char* name : kUserUpdateNotices) {
        notices->removeObserver(this, name);
    }
    for (const char* name : kOtherNotices) {
        notices->removeObserver(this, name);
    }
    unschedule(kNoticeKey);
    BaseScene::onExit();
}

// Takes the answer to the request sent by the lottery or activity button. A result of 1 shows the
// record's text and stops; other results open the dialog.
void MainLayer::onLotteryConfig(const HallLotteryConfigRecord* record)
{
    if (record == nullptr) {
        return;
    }
    if (record->dwResult == 1) {
        PromptLayer::createObject(Util::getStringWithTChar(record->szText));
        return;
    }
    if (dailyLotteryOpener()) {
        dailyLotteryOpener()();
    }
    // Posted after the opener has run, so that a dialog it has put up can already be listening.
    // The cast is there because the notification carries a non-const pointer.
    engine::NotificationCenter::getInstance()->postNotification("LOGON_DAILY_LOTTERY_LEFT_TIME",
                                                                const_cast<HallLotteryConfigRecord*>(record));
}

// The lobby does nothing with the point; the cast only keeps the unused parameter from raising a
// warning.
void MainLayer::touchCheck(const engine::Vec2& point)
{
    (void)point;
}

void MainLayer::touchButton(engine::Ref* sender, TouchEventType type)
{
    // Acts only when the touch ends on the widget, so the began, moved and cancelled phases do not
    // trigger the action as well.
    if (type != TouchEventType::ENDED) {
        return;
    }
    const auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    const int tag = node->getTag();
    switch (tag) {
    case kFastBeginTag:
        InsertGameLayer::createObject();
        break;
    case kLotteryTag:
    case kActivityTag:
        // Only asks the server. The dialog opens later, when the configuration arrives in
        // onLotteryConfig.
        SendMsg::sendDailyLotteryConfigReq();
        break;
    case kRoomCardRefreshTag:
        // Nothing on screen changes here; the label follows when a notification brings the new
        // count.
        SendMsg::sendUpdateGameCountReq();
        break;
    case kTopUpTag:
        CardchargeLayer::createObject();
        break;
    case kRulesTag:
        RuleLayer::createObject();
        break;
    case kExitTag:
        ExitLayer::createObject();
        break;
    case kSettingsTag:
        SettingLayer::createObject();
        break;
    case kRecordsTag:
        // Calling an empty std::function throws, so it is tested first.
        if (recordsOpener()) {
            recordsOpener()();
        } else {
            ZTInfo(kTag, "%s", "records: no records screen");
        }
        break;
    default:
        // The game tags live in an array and not in case labels, so a new game needs no change
        // here. A tag found in neither place is ignored.
        for (int gameTag : kGameButtonTags) {
            if (tag == gameTag) {
                touchGameBtn(tag);
                break;
            }
        }
        break;
    }
}

void MainLayer::touchGameBtn(int tag)
{
    DataManager* data = DataManager::getInstance();
    // Tag 20151 gives kind 151 and tag 20005 gives kind 5. The choice is stored before the checks
    // below, so it stays set even when no dialog opens.
    data->setGameKindID(tag - kGameButtonBase);
    SoundManager::instance()->playEffect(SoundManager::kClickEffect);

    // Checked before the server list: a player without room cards gets the tip whatever servers
    // are running.
    if (UserInfo::instance()->m_dwOpenGameCount == 0) {
        showNoCardTip();
        return;
    }
    const std::vector<tagGameServer*> servers = data->getServerList();
    ZTInfo(kTag, "server list size:%d", static_cast<int>(servers.size()));
    if (servers.empty()) {
        PromptLayer::createObject("服务器列表为空，请确认是否开启服务器！");
        return;
    }
    for (const tagGameServer* server : servers) {
        ZTInfo(kTag, "server type:%d   game type:%d", static_cast<int>(server->wKindID),
               static_cast<int>(data->m_nPreferredKindID));
        // The first server of the preferred kind is enough. Returning here keeps a second match
        // from opening another dialog and skips the not-found prompt below.
        if (server->wKindID == data->m_nPreferredKindID) {
            ZTInfo(kTag, "%s", "find server");
            CreateGameLayer::createObject();
            ZTInfo(kTag, "%s", "create game layer created");
            ZTInfo(kTag, "%s", "create CreateGame Room");
            return;
        }
    }
    PromptLayer::createObject("该游戏服务器未找到，请确认是否开启服务器！");
}

void MainLayer::showNoCardTip()
{
    engine::Sprite* bg = engine::Sprite::create("commonresource/com_midbg.png");
    if (bg == nullptr) {
        return;
    }
    bg->setName("noCardTip");
    bg->setPosition(VisibleRect::center());
    // Added to the layer and not to m_pRoot, with a high z-order, so it is drawn over the whole
    // layout.
    addChild(bg, kNoCardTipZOrder);
    const engine::Size bgSize = bg->getContentSize();
    table::addCardTitle(bg, "exit/tip.png");
    if (engine::Sprite* text = engine::Sprite::create("hall/nocreate.png")) {
        text->setPosition(bgSize.width / 2, bgSize.height / 2);
        bg->addChild(text, kNoCardTipZOrder);
    }
    // The tip takes itself and its children off the screen after two seconds, so no pointer to it
    // has to be kept.
    bg->runAction(engine::Sequence::create(engine::DelayTime::create(kNoCardTipSeconds), engine::RemoveSelf::create()));
}

void MainLayer::touchHeadImage(engine::Ref* /*sender*/, TouchEventType type)
{
    if (type != TouchEventType::ENDED) {
        return;
    }
    HeadInfoLayer::createObject();
    // The dialog is reached through its static pointer, which is tested in case none was put up.
    if (HeadInfoLayer::instance != nullptr) {
        HeadInfoLayer::instance->initHeadInfoData(this);
    }
}

void MainLayer::updateUserInfo()
{
    UserInfo* user = UserInfo::instance();
    Widget* panel = engine::ui::seekWidgetByTag(m_pRoot, kUserPanelTag);
    // Leaves out a text whose panel or widget is missing or of another type, so a changed layout
    // loses that one value and the rest still update.
    auto setText = [panel](int tag, const std::string& text) {
        if (auto* t = dynamic_cast<engine::ui::Text*>(panel != nullptr ? engine::ui::seekWidgetByTag(panel, tag) : nullptr)) {
            t->setString(text);
        }
    };
    if (auto* nickname = dynamic_cast<engine::ui::Text*>(panel != nullptr ? engine::ui::seekWidgetByTag(panel, kNicknameTag) : nullptr)) {
        // The room runs from the nickname's x to the panel's right edge, less the margin: a panel
        // 300 wide with the name at 100 leaves 300 - 100 - 16 = 184.
        table::setTextWithin(nickname, user->m_strNickName,
                                panel->getContentSize().width - nickname->getPositionX() - kUserPanelMargin);
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(user->m_lScore));
    setText(kScoreTag, buffer);
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(user->m_lBankScore));
    setText(kBankTag, std::string("保险柜:") + buffer);
    if (auto* cards = dynamic_cast<engine::Label*>(m_pRoot->getChildByTag(kRoomCardLabelTag))) {
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(user->m_dwOpenGameCount));
        cards->setString(buffer);
    }
    std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(user->m_dwGameID));
    setText(kGameIdTag, std::string("I D:") + buffer);
    // The picture depends on the user id, face and gender, so it is chosen again with each refresh
    // of the panel.
    showHead();
}

std::string MainLayer::headImagePath()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    UserInfo* user = UserInfo::instance();
    std::string writable = files->getWritablePath();
    files->addSearchPath(writable);
    // Makes sure exactly one separator is added when it is missing: "/data/app" and user 42 give
    // "/data/app/42.png".
    if (writable.empty() || writable.back() != '/') {
        writable += "/";
    }
    std::string path = writable + std::to_string(user->m_dwUserID) + ".png";
    ZTInfo(kTag, "头像url:%s", path.c_str());
    if (files->isFileExist(path)) {
        return path;
    }
    ZTInfo(kTag, "头像url不存在：%s", path.c_str());
    char face[32];
    // Face 7 gives "head/head_7.png". It is used only when no picture was saved under the user id.
    std::snprintf(face, sizeof face, "head/head_%d.png", static_cast<int>(user->m_wFaceID));
    path = face;
    if (files->isFileExist(path)) {
        return path;
    }
    ZTInfo(kTag, "头像url不存在：%s", path.c_str());
    // The last resort is returned without checking that the file exists. Gender 1 gets head_0,
    // every other value head_50.
    return user->m_cbGender == 1 ? "head/head_0.png" : "head/head_50.png";
}

void MainLayer::showHead()
{
    ZTInfo(kTag, "%s", "设置用户头像");
    Widget* panel = engine::ui::seekWidgetByTag(m_pRoot, kUserPanelTag);
    auto* head = dynamic_cast<engine::ui::ImageView*>(panel != nullptr ? engine::ui::seekWidgetByTag(panel, kHeadImageTag) : nullptr);
    if (head == nullptr) {
        return;
    }
    // The layout gives the head its size; a picture of any size is drawn into it.
    const engine::Size size = head->getContentSize();
    head->loadTexture(headImagePath());
    if (size.width > 0 && size.height > 0) {
        // Without this the widget would take the texture's size and not the one set next. A layout
        // size of zero is left alone, since it would make the head invisible.
        head->ignoreContentAdaptWithSize(false);
        head->setContentSize(size);
    }
}

// One tick of the notice strip: it either moves a step to the left or, once it is out of sight,
// loads the next text.
void MainLayer::scheduleNotice(float /*dt*/)
{
    Widget* panel = engine::ui::seekWidgetByTag(m_pRoot, kNoticePanelTag);
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(panel != nullptr ? engine::ui::seekWidgetByTag(panel, kNoticeScrollTag) : nullptr);
    Widget* strip = scroll != nullptr ? engine::ui::seekWidgetByTag(scroll, kNoticeStripTag) : nullptr;
    if (strip == nullptr) {
        return;
    }
    panel->setTouchEnabled(false);
    scroll->setTouchEnabled(false);
    strip->setTouchEnabled(false);
    scroll->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);

    // The sum is the strip's right edge. A text 200 wide in a view 600 wide starts at x 600 and
    // needs 80 steps, 16 seconds, until the edge reaches 0.
    if (strip->getPositionX() + strip->getContentSize().width > 0) {
        strip->setPositionX(strip->getPositionX() - kNoticeStep);
        return;
    }
    const std::string text = DataManager::getInstance()->getMessage();
    if (!text.empty()) {
        panel->setVisible(true);
    }
    // An empty text is passed on too: it puts the strip back at the right edge, so the next
    // request waits for another pass and is not sent on every tick.
    setNotice(text);
    // Sent after the current text was taken, so the answer can show on a later pass at the
    // earliest.
    SendMsg::sendGetNoticeSystemMessage();
}

void MainLayer::setNotice(const std::string& text)
{
    Widget* panel = engine::ui::seekWidgetByTag(m_pRoot, kNoticePanelTag);
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(panel != nullptr ? engine::ui::seekWidgetByTag(panel, kNoticeScrollTag) : nullptr);
    Widget* strip = scroll != nullptr ? engine::ui::seekWidgetByTag(scroll, kNoticeStripTag) : nullptr;
    auto* label = dynamic_cast<engine::ui::Text*>(strip != nullptr ? engine::ui::seekWidgetByTag(strip, kNoticeTextTag) : nullptr);
    // A label can be found only through the panel, scroll view and strip, so this one test also
    // covers the pointers used below.
    if (label == nullptr) {
        return;
    }
    label->setString(text);
    label->setTouchEnabled(false);
    label->setColor(engine::Color3B::YELLOW);
    // Read after the new string is set, because the size follows from the text.
    const engine::Size textSize = label->getContentSize();
    const engine::Size view = scroll->getContentSize();
    // Wide enough for the strip at its starting place: a text of 200 in a view of 600 needs 800,
    // as the strip begins at 600.
    scroll->setInnerContainerSize(engine::Size(textSize.width + view.width, view.height));
    strip->setContentSize(textSize);
    // It enters at the view's right edge: no blank seconds before the text shows.
    strip->setPositionX(view.width);
}

void MainLayer::pageViewEvent(engine::Ref* /*sender*/)
{
    if (m_pPageView == nullptr) {
        return;
    }
    const ssize_t current = m_pPageView->getCurrentPageIndex();
    for (int i = 0; i < m_nPageCount; ++i) {
        // Uses the tags given in initView, 5001 for page 0. Visiting every dot clears the old
        // selection as well as setting the new one.
        if (auto* dot = dynamic_cast<engine::ui::CheckBox*>(engine::ui::seekWidgetByTag(m_pRoot, kIndicatorTemplateTag + 1 + i))) {
            dot->setSelected(i == current);
        }
    }
}

// The key is only logged. Replacing the scene takes the lobby off the screen; if the upgrade scene
// cannot be created, the lobby stays.
void MainLayer::onUpgrade(int key)
{
    ZTInfo("MainLayer", "onUpgrade key=%d", key);
    if (engine::Scene* upgrade = UpgradeLayer::createScene()) {
        engine::Director::getInstance()->replaceScene(upgrade);
    }
}
