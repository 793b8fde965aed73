/*
 * Runs the client's login and game connections from the main thread through a single instance.
 * NetworkManager hands link states and received data to onMsg, which updates the shared
 * countdowns, flags and overlay and passes the remaining data to the hall handler or the current
 * game's controller. Keyed scheduler timers carry everything that has to wait: the one-second
 * tick, login redials, reply timeouts, the room-login poll and the delayed re-entry. init must run
 * before start, because it picks the login host and installs the hooks; getInstance takes care of
 * that order.
 */
#include "core/MainController.h"

#include "core/BaseScene.h"
#include "core/DataManager.h"
#include "core/DeploymentSettings.h"
#include "core/GameKinds.h"
#include "core/HallMessageController.h"
#include "core/HallRecords.h"
#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/base/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameProbe.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kTag = "MainController";

constexpr const char* kAutoEnterNotice = "GAME_AUTO_ENTER";
// The keys below name timers together with their target, so an unschedule has to use the same key
// and target that the schedule call used.
constexpr const char* kUpdateKey = "MainControllerUpdate";
constexpr const char* kAutoEnterKey = "autoEnterGame";
constexpr const char* kScheduleLoginKey = "scheduleLogin";
constexpr const char* kDelayedCloseKey = "closeNetConnectLayout";
constexpr const char* kLoginRedialKey = "redialLogin";
constexpr const char* kRoomLoginWaitKey = "roomLoginTimeout";
constexpr const char* kSignInWaitKey = "signInTimeout";
// While the dispatch is held (the application is in the background) a due redial waits this long
// and looks again, without growing its pause.
constexpr float kRedialRecheckSeconds = 1.0f;

constexpr std::int64_t kReEntryWaitSeconds = 5;
constexpr const char* kTableGoneText = "房间已解散，请重新创建或加入房间";
// How long the overlay stays after the game link is up while a sign-in screen is showing; without
// such a screen it closes at once.
constexpr float kSignInCloseDelay = 10.0f;

constexpr int kLoginSlot = NetworkManager::kLoginSlot;
constexpr int kGameSlot = NetworkManager::kGameSlot;

MainController* s_instance = nullptr;

// Held in a function-local static, so the lobby can install its screens before the controller
// exists.
MainController::SignInScreens& signInScreens()
{
    static MainController::SignInScreens screens;
    return screens;
}

// What `start` shows until the hall's lobby exists: a plain lobby-based layer.
class FirstSceneLayer : public BaseScene {
public:
    // Two-step creation: a layer whose init fails is released and null comes back. A good one is
    // autoreleased, so the caller has to attach it to something that keeps it.
    static FirstSceneLayer* create()
    {
        auto* layer = new FirstSceneLayer();
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
};

// Falls back to a bare scene when the layer cannot be made, so that start still has something to
// run.
engine::Scene* emptyFirstScene()
{
    FirstSceneLayer* layer = FirstSceneLayer::create();
    return layer != nullptr ? BaseScene::createScene(layer) : engine::Scene::create();
}

MainController::FirstSceneFactory& firstSceneFactory()
{
    static MainController::FirstSceneFactory factory = emptyFirstScene;
    return factory;
}

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

constexpr float kRoomLoginPoll = 0.2f;

// One look of the room-login poll: once the game connection counts as connected, the poll ends
// and the room login goes out.
void pollRoomLogin(engine::Ref* poller)
{
    // onMsg raises this flag only after it has called sendVerifyReq, so the room login follows the
    // verification request on a new link.
    if (!NetworkManager::getInstance()->m_bConnected[kGameSlot].load()) {
        return;
    }
    ZTInfo("CreateGameLayer", "%s", "登录房间");
    // The poll ends before the login is sent, which keeps it to one room login. The target must be
    // the poller the timer was scheduled on, or the poll would go on.
    scheduler()->unschedule(kScheduleLoginKey, poller);
    SendMsg::sendRoomLoginReq(UserInfo::instance()->m_dwUserID);
}

} // namespace

void MainController::setSignInScreens(SignInScreens screens)
{
    signInScreens() = std::move(screens);
}

// Without an installed query the answer is None, so callers can compare or switch on the result
// without checking what the lobby has set.
MainController::SignInScreen MainController::currentSignInScreen()
{
    const SignInScreens& screens = signInScreens();
    return screens.current ? screens.current() : SignInScreen::None;
}

// An empty factory is replaced by the default here, which lets start call the stored function
// without testing it.
void MainController::setFirstSceneFactory(FirstSceneFactory factory)
{
    firstSceneFactory() = factory ? std::move(factory) : FirstSceneFactory(emptyFirstScene);
}

MainController* MainController::getInstance()
{
    if (s_instance == nullptr) {
        // The pointer is stored before init runs, so a getInstance call made during init finds
        // this object instead of creating a second one.
        s_instance = new MainController();
        s_instance->init();
    }
    return s_instance;
}

MainController::MainController() = default;

// Gives back the reference that buildNetConnectLayout took.
MainController::~MainController()
{
    if (m_pNetConnectLayout != nullptr) {
        m_pNetConnectLayout->release();
    }
}

void MainController::init()
{
    VisibleRect::lazyInit_1280();
    getLoginServerIP(DeploymentSettings::kLoginHostType);
    m_bEnteringRoom = false;
    // Countdowns at 0 mean "due now": the first tick sends the online update and both heartbeats.
    m_nOnlineCountdown = 0;
    m_nLobbyHeartbeatCountdown = 0;
    m_nGameHeartbeatCountdown = 0;
    m_nReEntryClock = 0;

    buildNetConnectLayout();
    engine::Director::getInstance()->setDisplayStats(false);

    // This observer, the timer and the hooks below capture the controller itself, so it has to
    // live for as long as they can be called.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](void* object) { autoEnterGame(object); }, kAutoEnterNotice);
    scheduler()->schedule([this](float dt) { MainControllerUpdate(dt); }, this, 1.0f,
                          engine::Scheduler::kRepeatForever, 1.0f, false, kUpdateKey);

    // The requests that set or clear the entering-room flag reach it through SendMsg.
    SendMsg::setEnteringRoomHook([this](bool entering) { m_bEnteringRoom = entering; });
    // A send on the down login slot reconnects it the way start does.
    NetworkManager::getInstance()->setLoginReconnect([this] { connectLogin(); });
    NetworkManager::getInstance()->setSendObserver(
        [this](int slot, std::uint16_t mainId, std::uint16_t subId) { onSent(slot, mainId, subId); });
}

// Arms the reply timers from the sends that NetworkManager reports, so no sender has to do it. A
// room login on the game slot starts the room-login wait; an account, WeChat or register request
// on the login slot starts the sign-in wait. Other messages arm nothing.
void MainController::onSent(int slot, std::uint16_t mainId, std::uint16_t subId)
{
    if (slot == kGameSlot && mainId == ROOM_LOGIN_REQUEST.mainId && subId == ROOM_LOGIN_REQUEST.subId) {
        awaitReply(m_bRoomLoginAwaited, kRoomLoginTimeoutSeconds, kRoomLoginWaitKey, kGameSlot);
        return;
    }
    const bool signIn = mainId == HALL_MAIN_LOGIN &&
                        (subId == HALL_LOGIN_BY_ACCOUNT.subId || subId == HALL_LOGIN_BY_WECHAT.subId ||
                         subId == HALL_LOGIN_REGISTER.subId);
    if (slot == kLoginSlot && signIn) {
        awaitReply(m_bSignInAwaited, kSignInTimeoutSeconds, kSignInWaitKey, kLoginSlot);
    }
}

// Raises the flag and restarts its timer, so a repeated request gets the full wait and not the
// rest of the earlier one. The timer keeps the address of the flag and the key pointer after this
// call returns: pass a field of the controller and a string constant, never a local.
void MainController::awaitReply(bool& awaited, float seconds, const char* key, int slot)
{
    awaited = true;
    bool* flag = &awaited;
    scheduler()->unschedule(key, this);
    scheduler()->scheduleOnce(
        [this, flag, seconds, slot, key](float) {
            if (NetworkManager::getInstance()->isPause()) {
                // Held messages may hold the answer: wait again once they flow.
                awaitReply(*flag, seconds, key, slot);
                // The flag stays raised through the hold, so stopAwaiting can still end the wait
                // when the held answer is dispatched.
                return;
            }
            *flag = false;
            // The server took the request and went quiet: end the link as lost, so that the loss
            // prompt and the reconnection follow.
            ZTErr(kTag, "no answer to the %s, the link counts as lost", key);
            NetworkManager::getInstance()->dropLink(slot);
        },
        this, seconds, key);
}

// Clears the flag and the timer together, so that a timeout cannot drop a link whose answer has
// arrived. Does nothing when no wait is running.
void MainController::stopAwaiting(bool& awaited, const char* key)
{
    if (awaited) {
        awaited = false;
        scheduler()->unschedule(key, this);
    }
}

// Builds the overlay once, detached from any scene; showNetConnectLayout attaches it when needed.
// If the layout cannot be created the pointer stays null, and the show and close methods check for
// that.
void MainController::buildNetConnectLayout()
{
    engine::ui::Layout* layout = engine::ui::Layout::create();
    if (layout == nullptr) {
        ZTErr(kTag, "%s", "network overlay could not be built");
        return;
    }
    layout->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::NONE);
    layout->setContentSize(engine::Size(1280, 800));
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layout->setPosition(640, 400);
    // The overlay has no parent while hidden, so the controller's own reference is what keeps it
    // alive between showings.
    layout->retain();
    m_pNetConnectLayout = layout;

    struct AnimationFile {
        int tag;
        const char* name;
        const char* file;
    };
    const AnimationFile files[] = {
        {kEnterAnimationTag, "jinruyouxi", "dengluloading/jinruyouxi.ExportJson"},
        {kInterruptedAnimationTag, "wangluozhongduan", "duankailoading/wangluozhongduan.ExportJson"},
    };
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    for (const AnimationFile& f : files) {
        armatures->addArmatureFileInfo(f.file);
        engine::Armature* armature = engine::Armature::create(f.name);
        if (armature == nullptr) {
            // The overlay still covers the screen; only its animation is missing.
            ZTErr(kTag, "network overlay: no armature %s", f.name);
            continue;
        }
        armature->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        armature->setPosition(640, 400);
        armature->getAnimation()->play("Animation1", -1, 1);
        // showNetConnectLayout finds the two armatures by these tags and makes one of them
        // visible.
        layout->addChild(armature, 2, f.tag);
    }
}

// The parity of the clock spreads clients over the two hosts of a row. Type 5 at second 1001 gives
// row 0, index 1; m_nHostType still records 5, not the row that was used.
void MainController::getLoginServerIP(int type)
{
    const int index = static_cast<int>(engine::clock::nowSeconds() % 2);
    const int row = (type == 1 || type == 2) ? type : 0;
    m_strLoginServerIP = DeploymentSettings::kLoginHosts[row][index];
    m_nHostType = type;
    ZTInfo(kTag, "MainController::getLoginServerIP,index=%d", index);
    ZTInfo(kTag, "MainController::getLoginServerIP-LoginServerIP=%s", m_strLoginServerIP.c_str());
}

// Takes effect at the next connect and leaves an open link alone. A later getLoginServerIP call
// replaces the host but not the port.
void MainController::setLoginEndpoint(const std::string& host, int port)
{
    m_strLoginServerIP = host;
    m_nLoginPort = port;
}

// The connection attempt does not depend on the scene: if the factory returns null, no scene is
// run but the login link is still being opened.
void MainController::start()
{
    connectLogin();
    engine::Scene* scene = firstSceneFactory()();
    if (scene != nullptr) {
        engine::Director::getInstance()->runWithScene(scene);
    }
}

// Makes onMsg the receiver for the slot, so states and data from both connections arrive at the
// same method.
void MainController::startConnect(int slot, const std::string& ip, int port)
{
    NetworkManager::getInstance()->startConnect(
        this, [this](engine::Ref*, MsgBase* msg) { onMsg(msg); }, slot, ip, port);
}

void MainController::connectLogin()
{
    // The host name goes to the connection's worker, which resolves it.
    startConnect(kLoginSlot, m_strLoginServerIP, m_nLoginPort);
}

// A report that comes in while a redial is pending is ignored, so it neither adds a timer nor
// doubles the pause again. Example: with the stored pause at 16, a random draw of 0.5 waits 16 *
// 0.95 = 15.2 s and stores 30, because 32 exceeds the maximum. The jitter affects only this wait,
// not the stored pause.
void MainController::scheduleLoginRedial()
{
    if (m_bLoginRedialPending) {
        return;
    }
    const double base = std::min(m_dLoginRedialPause, kLoginRedialMaxSeconds);
    const double pause = base * (1.0 - kLoginRedialJitter * engine::clock::random01());
    m_dLoginRedialPause = std::min(base * 2, kLoginRedialMaxSeconds);
    m_bLoginRedialPending = true;
    ZTInfo(kTag, "login server redial in %.2f s", pause);
    showNetworkPrompt("登录服务器连接断开,重连中...");
    scheduler()->scheduleOnce([this](float dt) { redialLogin(dt); }, this, static_cast<float>(pause), kLoginRedialKey);
}

// Leaves the stored pause as it is; data from the login server is what sets it back to the first
// value.
void MainController::cancelLoginRedial()
{
    m_bLoginRedialPending = false;
    scheduler()->unschedule(kLoginRedialKey, this);
}

void MainController::redialLogin(float /*dt*/)
{
    // The pending flag stays set while the dispatch is held, so another loss report cannot
    // schedule a second redial beside this one.
    if (NetworkManager::getInstance()->isPause()) {
        scheduler()->scheduleOnce([this](float dt) { redialLogin(dt); }, this, kRedialRecheckSeconds, kLoginRedialKey);
        return;
    }
    // Cleared before connecting, so that a failure of this very attempt can schedule the next
    // redial.
    m_bLoginRedialPending = false;
    connectLogin();
}

void MainController::stopConnect(int slot)
{
    NetworkManager::getInstance()->disconnect(slot);
}

void MainController::stop() {}

void MainController::pauseMsg(bool flag)
{
    ZTInfo(kTag, "pauseMsg, flag=%d", static_cast<int>(flag));
    NetworkManager::getInstance()->setPause(flag);
}

// Runs once a second. A countdown is sent on the tick that finds it at 0, so a reload of 10 sends
// on every eleventh tick and one of 30 on every thirty-first. The lobby and game countdowns are
// also reloaded by onMsg when their acknowledgement arrives, which measures the gap from the
// answer.
void MainController::MainControllerUpdate(float /*dt*/)
{
    if (m_nOnlineCountdown > 0) {
        --m_nOnlineCountdown;
    } else {
        m_nOnlineCountdown = 10;
        SendMsg::sendUpdateOnLine();
    }
    if (m_nLobbyHeartbeatCountdown > 0) {
        --m_nLobbyHeartbeatCountdown;
    } else {
        m_nLobbyHeartbeatCountdown = 30;
        SendMsg::sendHeartBeat();
    }
    if (m_nGameHeartbeatCountdown > 0) {
        --m_nGameHeartbeatCountdown;
    } else {
        m_nGameHeartbeatCountdown = 10;
        SendMsg::sendUserHeartBeat(0);
    }
    // A non-zero clock means a lost game link is still to be re-entered; a new connection, a
    // deliberate close or a vanished table sets it back to 0. The comparison is strict: with the
    // clock at 100, the next attempt comes on the first tick that reads 106 or later.
    if (m_nReEntryClock != 0) {
        const std::int64_t now = engine::clock::nowSeconds();
        if (now > m_nReEntryClock + kReEntryWaitSeconds) {
            m_nReEntryClock = now;
            engine::NotificationCenter::getInstance()->postNotification(kAutoEnterNotice);
        }
    }
}

// A current kind that matches no known game counts as not being in a room.
bool MainController::currentGameInRoom() const
{
    const GameKind* game = gamekinds::find(DataManager::getInstance()->m_nCurrentKindID);
    return game != nullptr && game->controller()->tableOpen();
}

// Publishes the body for the time of the dispatch, for observers that receive only a raw pointer.
// Messages for an unknown game kind are dropped.
void MainController::routeGameMessage(int mainId, int subId, const void* data, std::uint16_t length)
{
    const GameKind* game = gamekinds::find(DataManager::getInstance()->m_nCurrentKindID);
    if (game == nullptr) {
        return;
    }
    // The previous values are kept and put back because a handler may cause another message to be
    // routed; the outer handler then still finds its own body. After the outermost call they are
    // null and 0 again.
    const void* outerBody = m_routedBody;
    const std::size_t outerLength = m_routedLength;
    m_routedBody = data;
    // A null body is published with length 0, whatever length came with it.
    m_routedLength = data != nullptr ? length : 0;
    game->controller()->dispatch(mainId, subId, data, length);
    m_routedBody = outerBody;
    m_routedLength = outerLength;
}

// Link states are handled completely in the first half. Data then splits by slot: on the login
// slot it resets the redial pause and goes to the hall handler, on the game slot it passes the
// re-entry watch before it reaches the game. Heartbeat acknowledgements end here and are not
// forwarded.
void MainController::onMsg(MsgBase* msg)
{
    if (msg == nullptr) {
        return;
    }
    ZTInfo(kTag, "MainController::onMsg, type=%d", msg->getType());
    const int slot = msg->getSlot();
    NetworkManager* net = NetworkManager::getInstance();
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();

    if (msg->getType() == MsgBase::TYPE_STATE) {
        const int state = static_cast<NetworkStateMsg*>(msg)->getState();
        if (state != NET_STATE_CONNECTING) {
            // Whatever the link did, the request that waited went with the old one.
            stopAwaiting(slot == kLoginSlot ? m_bSignInAwaited : m_bRoomLoginAwaited,
                         slot == kLoginSlot ? kSignInWaitKey : kRoomLoginWaitKey);
        }
        // Only a close ends the re-entry here. After a loss or a failed connect the flag stays
        // until autoEnterGame decides afresh.
        if (state == NET_STATE_CLOSED && slot != kLoginSlot) {
            m_bReEntering = false;
        }
        switch (static_cast<NetworkStateMsg*>(msg)->getState()) {
        case NET_STATE_CONNECTED:
            SendMsg::sendVerifyReq(slot);
            if (slot == kLoginSlot) {
                ZTInfo(kTag, "%s", "=========连接登录服务器成功=========");
            } else {
                ZTInfo(kTag, "%s", "=========连接游戏服务器成功=========");
                // The link is back, so the tick must stop asking for a re-entry.
                m_nReEntryClock = 0;
                // closeNetConnectLayout also hides the sign-in screen, so with one showing both go
                // together after the delay.
                if (currentSignInScreen() != SignInScreen::None) {
                    scheduler()->scheduleOnce([this](float dt) { closeNetConnectLayout(dt); }, this, kSignInCloseDelay,
                                              kDelayedCloseKey);
                } else {
                    closeNetConnectLayout(0);
                }
            }
            // A link closed on request while this report waited in the queue stays closed: only
            // a link that is still up becomes the logical connection.
            if (slot >= 0 && slot < NetworkManager::kSlotCount && net->m_bConnect[slot].load()) {
                net->m_bConnected[slot].store(true);
            }
            break;
        case NET_STATE_CONNECT_FAILED:
            notices->postNotification("CONNECT_SERVER_FAIL", const_cast<char*>("连接登录服务器失败"));
            // Only the login slot is redialled from here. A failed game connect is tried again by
            // the tick, provided the re-entry clock is set.
            if (slot == kLoginSlot) {
                scheduleLoginRedial();
            }
            break;
        case NET_STATE_LOST:
            if (slot == kLoginSlot) {
                ZTInfo(kTag, "%s", "=========登录服务器 断线了=========");
                scheduleLoginRedial();
            } else {
                ZTInfo(kTag, "%s", "=========游戏服务器 断线了=========");
                m_bEnteringRoom = false;
                // A lost game link is re-entered only with a table open or a sign-in screen up;
                // otherwise the loss is just announced.
                if (currentGameInRoom() || currentSignInScreen() != SignInScreen::None) {
                    // Setting the clock makes the tick repeat the attempt until a connection
                    // succeeds. The notice only starts a 0.1 s timer, so the overlay is put up
                    // before the first attempt runs.
                    m_nReEntryClock = engine::clock::nowSeconds();
                    notices->postNotification(kAutoEnterNotice);
                    showNetConnectLayout();
                } else {
                    notices->postNotification("GAME_DISCONNECT", const_cast<char*>("与游戏服务器连接断开"));
                }
            }
            break;
        case NET_STATE_CLOSED:
            if (slot == kLoginSlot) {
                // Closed on purpose (signing out): nothing redials it.
                ZTInfo(kTag, "%s", "=========关闭 登录服务器 连接=========");
                cancelLoginRedial();
            } else {
                ZTInfo(kTag, "%s", "=========关闭 游戏服务器 连接=========");
                m_bEnteringRoom = false;
                // Without this the tick would re-enter a game whose link was closed on purpose.
                m_nReEntryClock = 0;
                closeNetConnectLayout(0);
            }
            break;
        case NET_STATE_CONNECTING:
            break;
        }
        return;
    }

    if (msg->getType() != MsgBase::TYPE_DATA) {
        return;
    }
    auto* data = static_cast<NetworkMsg*>(msg);
    const int mainId = data->getMainId();
    const int subId = data->getSubId();
    const engine::frameprobe::Scope probe("message ", "main=" + std::to_string(mainId) + " sub=" + std::to_string(subId));
    ZTInfo(kTag, "系统接受到的消息 main=%d   sub=%d", mainId, subId);
    if (slot == kLoginSlot) {
        // The login server answers on this connection: it is a working one, so the next loss
        // starts the redial pause afresh.
        m_dLoginRedialPause = kLoginRedialFirstSeconds;
        // The wait does not depend on success: any sub id from HALL_LOGIN_SUCCESS upward under the
        // login main id counts as the server's answer.
        if (mainId == HALL_MAIN_LOGIN && subId >= HALL_LOGIN_SUCCESS.subId) {
            stopAwaiting(m_bSignInAwaited, kSignInWaitKey);
        }
        if (mainId == HALL_HEARTBEAT_ACK.mainId && subId == HALL_HEARTBEAT_ACK.subId) {
            ZTInfo(kTag, "%s", "大厅里面的 心跳包返回 ");
            m_nLobbyHeartbeatCountdown = 30;
            return;
        }
        HallMessageController::instance()->handleMessage(mainId, subId, data->getBuffer(), data->getLen());
        return;
    }
    if (mainId == ROOM_USER_HEARTBEAT_ACK.mainId && subId == ROOM_USER_HEARTBEAT_ACK.subId) {
        ZTInfo(kTag, "%s", "游戏里面的 心跳包返回 ");
        m_nGameHeartbeatCountdown = 10;
        return;
    }
    // Any message under the room login's main id ends the wait. This comes before watchReEntry,
    // which may take the message and return early.
    if (mainId == ROOM_MAIN_LOGIN) {
        stopAwaiting(m_bRoomLoginAwaited, kRoomLoginWaitKey);
    }
    // Has to come before the routing, since the watch may withhold the login finish from the game.
    if (watchReEntry(mainId, subId, data->getBuffer(), data->getLen())) {
        return;
    }
    routeGameMessage(mainId, subId, data->getBuffer(), data->getLen());
}

// Active from a private-table entry by autoEnterGame until the room login finishes. Records about
// the player's own id update m_bReEntrySeatSeen, the latest one deciding, and still go on to the
// game. The login finish ends the watch: with a seat seen it is passed on, without one it is kept
// back and tableGone runs.
bool MainController::watchReEntry(int mainId, int subId, const void* data, std::uint16_t length)
{
    if (!m_bReEntering) {
        return false;
    }
    const std::uint32_t self = UserInfo::instance()->m_dwUserID;
    // Both parts are needed: chair 2 with a status below USER_STATUS_SEATED is no seat, and
    // neither is a seated status with chair 0xFFFF.
    auto seated = [](std::uint16_t chair, std::uint8_t status) {
        return chair != 0xFFFF && status >= USER_STATUS_SEATED;
    };
    if (mainId == ROOM_USER_ENTER.mainId && subId == ROOM_USER_ENTER.subId) {
        RoomUserEnter entry;
        if (parseRoomUserEnter(data, length, entry) && entry.head.dwUserID == self) {
            m_bReEntrySeatSeen = seated(entry.head.wChairID, entry.head.cbUserStatus);
        }
        return false;
    }
    const bool status = mainId == ROOM_USER_STATUS.mainId &&
                        (subId == ROOM_USER_STATUS.subId || subId == ROOM_MOBILE_USER_STATUS.subId);
    // The record is copied only from a body of exactly its size.
    if (status && length == sizeof(CMD_GR_UserStatus)) {
        const auto record = roomCopyRecord<CMD_GR_UserStatus>(data, length);
        if (record.dwUserID == self) {
            m_bReEntrySeatSeen = seated(record.wChairID, record.cbUserStatus);
        }
        return false;
    }
    if (mainId != ROOM_LOGIN_FINISH.mainId || subId != ROOM_LOGIN_FINISH.subId) {
        return false;
    }
    m_bReEntering = false;
    if (m_bReEntrySeatSeen) {
        return false;
    }
    // The server has no seat for the player: the table is gone. Only the player may open a new
    // one, so the login finish never reaches the game, which would ask for a table.
    tableGone();
    return true;
}

// Undoes everything that would lead to another attempt: the clock is stopped, and with the saved
// enter type and GAME_IS_PLAYING both at 0, autoEnterGame returns without entering. The store is
// flushed before the link is closed.
void MainController::tableGone()
{
    ZTErr(kTag, "%s", "re-entry found no seat: the table is gone");
    m_nReEntryClock = 0;
    UserInfo::instance()->setEnterGameType(ENTER_GAME_TABLE_LIST);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(UserInfo::kEnterTypeKey, 0);
    store->setIntegerForKey("GAME_IS_PLAYING", 0);
    store->flush();
    closeNetConnectLayout(0);
    NetworkManager::getInstance()->disconnect(kGameSlot);
    // The table scenes take this back to the lobby and drop what they showed; the lobby's
    // dialogs show the text.
    engine::NotificationCenter::getInstance()->postNotification("GAME_DISCONNECT", const_cast<char*>(kTableGoneText));
    // Asked after the notice has gone out: the prompt appears here only if no table is open at
    // this point.
    if (!currentGameInRoom()) {
        PromptLayer::createObject(kTableGoneText);
    }
}

// Does nothing when the overlay is already attached, so repeated losses do not add it twice.
// Without a built overlay or a running scene there is nothing to show either.
void MainController::showNetConnectLayout()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (m_pNetConnectLayout == nullptr || m_pNetConnectLayout->getParent() != nullptr || running == nullptr) {
        return;
    }
    const bool signingIn = currentSignInScreen() != SignInScreen::None;
    // Exactly one animation is meant to be seen: entering during sign-in, interrupted otherwise.
    // Either armature may be absent if it could not be created.
    if (engine::Node* entering = m_pNetConnectLayout->getChildByTag(kEnterAnimationTag)) {
        entering->setVisible(signingIn);
    }
    if (engine::Node* interrupted = m_pNetConnectLayout->getChildByTag(kInterruptedAnimationTag)) {
        interrupted->setVisible(!signingIn);
    }
    m_pNetConnectLayout->setPosition(VisibleRect::center());
    running->addChild(m_pNetConnectLayout, kOverlayZOrder);
}

void MainController::closeNetConnectLayout(float /*dt*/)
{
    if (m_pNetConnectLayout != nullptr && m_pNetConnectLayout->getParent() != nullptr) {
        // Removed with cleanup off, because the same object is attached again at the next loss.
        m_pNetConnectLayout->removeFromParentAndCleanup(false);
    }
    // A delayed close that is still waiting must go too, or it could take down an overlay shown
    // after this one.
    scheduler()->unschedule(kDelayedCloseKey, this);
    const SignInScreens& screens = signInScreens();
    // The sign-in screen is hidden even if the overlay was not attached.
    switch (currentSignInScreen()) {
    case SignInScreen::WeChat:
        if (screens.hideWeChat) {
            screens.hideWeChat();
        }
        break;
    case SignInScreen::Account:
        if (screens.hideAccount) {
            screens.hideAccount();
        }
        break;
    case SignInScreen::None:
        break;
    }
}

// Takes a single look with the controller as poller; the repetition comes from the timer that
// connectGameServer sets.
void MainController::scheduleLogin(float /*dt*/)
{
    pollRoomLogin(this);
}

void MainController::connectGameServer(engine::Ref* poller, const std::string& address, int port)
{
    // The poller tells who is asking: enterServer passes the controller itself, while a dialog
    // passes its own object and thereby ends the watch for a missing seat.
    if (poller != this) {
        // The player's own entry: whatever it finds at the server is what they asked for.
        m_bReEntering = false;
    }
    if (NetworkManager::getInstance()->m_bConnected[kGameSlot].load()) {
        SendMsg::sendRoomLoginReq(UserInfo::instance()->m_dwUserID);
        return;
    }
    m_bEnteringRoom = true;
    // The address may be a host name: the connection's worker resolves it.
    startConnect(kGameSlot, address, port);
    // A failed connect does not end this poll, so a later attempt that succeeds still gets its
    // room login.
    scheduler()->schedule([poller](float) { pollRoomLogin(poller); }, poller, kRoomLoginPoll, false, kScheduleLoginKey);
}

// Called while the notice is being posted, for instance from within onMsg, so it only sets a
// timer; the overload taking a float makes the decision.
void MainController::autoEnterGame(void* /*object*/)
{
    scheduler()->scheduleOnce([this](float dt) { autoEnterGame(dt); }, this, 0.1f, kAutoEnterKey);
}

void MainController::enterServer(std::uint16_t serverID, std::uint16_t kind, const std::string& address,
                                 std::uint16_t port, int enterType)
{
    UserInfo* user = UserInfo::instance();
    user->setGameCount(0);
    user->setCurrentServerID(serverID);
    // Must be set before connecting, because routeGameMessage picks the game's controller by this
    // kind.
    DataManager::getInstance()->m_nCurrentKindID = kind;
    user->setEnterGameType(static_cast<enterGameType>(enterType));
    user->setGamePlayType(1);
    // Passing the controller as poller is what keeps m_bReEntering set through connectGameServer.
    connectGameServer(this, address, port);
}

// Chooses between two ways back. A saved enter type other than 0 looks for the private-table
// server the player was on; with 0, a game marked as playing leads to a server from the general
// list. It reads the lists as they are now, so a retry can succeed where an earlier attempt found
// nothing.
void MainController::autoEnterGame(float /*dt*/)
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    DataManager* data = DataManager::getInstance();
    const int enterType = store->getIntegerForKey(UserInfo::kEnterTypeKey, 0);

    // Set again below when this attempt enters a private table.
    m_bReEntering = false;
    if (enterType != 0) {
        const std::int32_t preferredKind = data->m_nPreferredKindID;
        const std::int32_t serverID = UserInfo::instance()->m_nCurrentServerID;
        for (const tagServerChat* entry : data->getServerChatList()) {
            // A candidate needs flag 1 in its chat entry and a game server that matches both the
            // preferred kind and the current server id.
            if (entry == nullptr || entry->cbFlag != 1) {
                continue;
            }
            const tagGameServer* server = data->getGameServer(entry->wServerID);
            if (server == nullptr || server->wKindID != preferredKind || server->wServerID != serverID) {
                continue;
            }
            // Armed before enterServer, since on a usable connection the room login is sent within
            // that call.
            m_bReEntering = true;
            m_bReEntrySeatSeen = false;
            enterServer(server->wServerID, server->wKindID, Util::getStringWithTChar(server->szServerAddr),
                        server->wServerPort, ENTER_GAME_CREATE_TABLE);
            return;
        }
        // No match takes the overlay down but leaves the re-entry clock alone, so the tick tries
        // again if the clock is set.
        closeNetConnectLayout(0);
        return;
    }

    if (store->getIntegerForKey("GAME_IS_PLAYING", 0) == 0) {
        return;
    }
    if (data->getServerChatList().empty()) {
        PromptLayer::createObject("服务器列表为空，请确认已开启相应服务器！");
        return;
    }
    const tagGameServer* chosen = nullptr;
    for (const tagGameServer* server : data->getServerList()) {
        // Only servers without a chat entry qualify, and the loop runs to the end, so the last one
        // wins: of A, B and C with an entry for B alone, C is chosen.
        if (server != nullptr && data->getServerChat(server->wServerID) == nullptr) {
            chosen = server;
        }
    }
    if (chosen == nullptr) {
        PromptLayer::createObject("无法找到游戏服务器，请确认已开启游戏服务器！");
        return;
    }
    enterServer(chosen->wServerID, chosen->wKindID, Util::getStringWithTChar(chosen->szServerAddr),
                chosen->wServerPort, ENTER_GAME_TABLE_LIST);
}
