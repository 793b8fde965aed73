/*
 * Shows the WeChat sign-in screen and carries a sign-in from the tap to the server's answer.
 * touchSignIn() asks WeChat for authorisation, accessToken() passes the resulting identity to the
 * server, and the logon notices heard between onEnter() and onExit() bring the outcome to
 * notifySuccess() or notifyFail(). The popup is named by two static pointers, s_pInstance and
 * MainLayer::s_pLoginLayer, which are set and cleared together.
 */
#include "hall/ui/LoginLayer_weichat.h"

#include "hall/ui/MainLayer.h"

#include "core/DeploymentSettings.h"
#include "core/MainController.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/SoundManager.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/WeChatLogin.h"
#include "core/ZTLog.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

using engine::ui::TouchEventType;

LoginLayer_weichat* LoginLayer_weichat::s_pInstance = nullptr;

namespace {

constexpr const char* kTag = "LoginLayer_weichat";
constexpr int kHeadImageSize = 96;
constexpr int kDecorZOrder = 10;
constexpr float kAgreeGap = 8.0f;

} // namespace

LoginLayer_weichat* LoginLayer_weichat::create()
{
    auto* layer = new LoginLayer_weichat();
    return adopt(layer, layer->init());
}

LoginLayer_weichat::~LoginLayer_weichat()
{
    // Both pointers are compared with this layer before they are cleared, since after hideModal()
    // they may already name a newer popup.
    forget(s_pInstance, this);
    if (MainLayer::s_pLoginLayer == this) {
        MainLayer::s_pLoginLayer = nullptr;
    }
}

void LoginLayer_weichat::createObject(engine::Node* parent, bool withParent)
{
    (void)withParent;
    if (s_pInstance == nullptr) {
        s_pInstance = LoginLayer_weichat::create();
        MainLayer::s_pLoginLayer = s_pInstance;
    }
    // A popup that is already in the tree stays where it is, so repeated calls do not stack popups
    // and a different parent given then has no effect.
    if (s_pInstance == nullptr || s_pInstance->getParent() != nullptr) {
        return;
    }
    // The flag records a parent chosen by the caller; falling back to the running scene leaves it
    // as it was.
    if (parent != nullptr) {
        s_pInstance->m_cbHasParent = 1;
    } else {
        parent = engine::Director::getInstance()->getRunningScene();
    }
    if (parent != nullptr) {
        parent->addChild(s_pInstance, kZOrder);
    }
}

void LoginLayer_weichat::hideModal()
{
    // The local copy keeps the popup reachable while both static pointers are cleared. They are
    // cleared first because removeFromParent() may destroy it.
    LoginLayer_weichat* popup = s_pInstance;
    if (popup == nullptr) {
        return;
    }
    if (MainLayer::s_pLoginLayer == popup) {
        MainLayer::s_pLoginLayer = nullptr;
    }
    s_pInstance = nullptr;
    if (popup->getParent() != nullptr) {
        popup->removeFromParent();
    }
}

bool LoginLayer_weichat::init()
{
    if (!initModal(Shade::Clear)) {
        return false;
    }

    const engine::Vec2 centre = VisibleRect::center();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Added first and with no z-order given, so the sign-in button added later is drawn over it.
    engine::ui::ImageView* bg = engine::ui::ImageView::create("login/login_bg.jpg");
    bg->setPosition(centre);
    addChild(bg);
    // The background's children are placed in screen points; its corner sits at the screen's.
    auto onBg = [bg](const engine::Vec2& screen) { return bg->convertToNodeSpace(screen); };

    if (engine::Sprite* agreeText = engine::Sprite::create("login/login_agree.png")) {
        agreeText->setPosition(onBg(engine::Vec2(centre.x, VisibleRect::bottom().y + 80)));
        bg->addChild(agreeText, kDecorZOrder);
    }

    engine::ui::Button* signIn = engine::ui::Button::create("login/btn_register_n.png", "login/btn_register_d.png");
    signIn->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    // The anchor is the middle of the top edge, so the button hangs down from this point: at a
    // visible height of 720 its top is at 280. It is a child of the layer, not of the background,
    // and needs no onBg().
    signIn->setPosition(engine::Vec2(visible.width / 2, visible.height / 2 - 80));
    signIn->setTag(kSignInButtonTag);
    signIn->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { touchSignIn(sender, type); });
    addChild(signIn);

    const engine::Size button = signIn->getContentSize();
    engine::Sprite* agree = engine::Sprite::create("login/agree.png");
    // 1.2 button heights below the button's top leaves a gap of 0.2 heights to the centre of the
    // text. With the top at 280 and a height of 100, the button ends at 180 and the text is
    // centred at 160.
    const engine::Vec2 agreeAt(centre.x + 25, signIn->getPositionY() - 1.2f * button.height);
    agree->setPosition(onBg(agreeAt));
    bg->addChild(agree, kDecorZOrder);
    // Both pictures get their place from the same sum, so they lie on top of each other, the
    // second over the first. Each one's right edge ends 8 short of the text whatever its width:
    // with the text centred at 665 and 200 wide, a box 30 wide is centred at 665 - 100 - 8 - 15 =
    // 542.
    for (const char* file : {"login/dldgk.png", "login/dldg.png"}) {
        engine::ui::ImageView* check = engine::ui::ImageView::create(file);
        // The tick box stands just left of the text it confirms.
        const engine::Vec2 checkAt(agreeAt.x - agree->getContentSize().width / 2 - kAgreeGap -
                                       check->getContentSize().width / 2,
                                   agreeAt.y);
        check->setPosition(onBg(checkAt));
        bg->addChild(check, kDecorZOrder);
    }
    return true;
}

void LoginLayer_weichat::touchSignIn(engine::Ref* /*sender*/, TouchEventType type)
{
    // Presses and moves also arrive here; acting on the release alone gives one request for each
    // tap.
    if (type != TouchEventType::ENDED) {
        return;
    }
    SoundManager::instance()->playEffect(SoundManager::kClickEffect);
    // The answer may come after this popup is gone; it then reaches no one.
    WeChatLogin::getInstance()->auth([](int code, const std::string& message) {
        // The pointer is read when the answer comes, not captured at the tap, so a popup opened
        // again in between receives it.
        if (s_pInstance != nullptr) {
            s_pInstance->accessToken(code, message);
        } else {
            ZTInfo(kTag, "%s", "sign-in answer after the popup closed: dropped");
        }
    });
}

void LoginLayer_weichat::accessToken(int code, const std::string& message)
{
    ZTInfo(kTag, "%s", "获取信息结束，开始游客登录");
    ZTInfo(kTag, "code:%d msg:%s", code, message.c_str());
    if (code != 0) {
        // Without a WeChat identity there is nothing to sign in with: the player is told and
        // may tap again.
        PromptLayer::createObject(message.empty() ? std::string("微信授权失败，请重试") : message);
        return;
    }
    // Stored before the request goes out, so it is in place when the server's answer arrives.
    UserInfo::instance()->m_strPendingPassword = DeploymentSettings::kWeChatLoginPassword;
    WeChatLogin* login = WeChatLogin::getInstance();
    const int sex = login->getSex();
    ZTInfo(kTag, "sex:%d", sex);
    SendMsg::sendWeChatLogin(login->getOpenID(), login->getNickname(), sex);
}

void LoginLayer_weichat::notifySuccess(void* /*object*/)
{
    // With a non-zero enter type the connection layout is shown and the popup is not hidden here;
    // with 0, also the default when nothing is stored, the popup goes away at once.
    if (engine::UserDefault::getInstance()->getIntegerForKey(UserInfo::kEnterTypeKey, 0) != 0) {
        MainController::getInstance()->showNetConnectLayout();
    } else {
        // This may destroy the popup, so the lines after it use no members, and the picture
        // callback captures nothing.
        hideModal();
    }
    ZTInfo(kTag, "%s", "登录完成，请求头像");
    WeChatLogin::getInstance()->requestHeadImg(
        [](int code, const std::string&, const unsigned char*, std::size_t length) {
            ZTInfo(kTag, "获取头像结束 code:%d   size:%d", code, static_cast<int>(length));
        },
        kHeadImageSize);
}

void LoginLayer_weichat::notifyFail(void* /*object*/) {}

void LoginLayer_weichat::onEnter()
{
    engine::LayerColor::onEnter();
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    // Registered on entering and dropped on leaving, so the callbacks, which capture this, do not
    // outlive the popup's time in the scene.
    notices->addObserver(this, [this](void* object) { notifySuccess(object); }, "LOGON_LOGON_SUCCESS");
    notices->addObserver(this, [this](void* object) { notifyFail(object); }, "LOGON_LOGON_FAILURE");
}

void LoginLayer_weichat::onExit()
{
    // Removes by target rather than by name, so a notice added in onEnter() needs no matching line
    // here.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::LayerColor::onExit();
}

void LoginLayer_weichat::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/)
{
    // A touch on the layer itself is just logged; signing in goes through the button's own
    // listener, set in init().
    ZTInfo(kTag, "%s", "  onTouchend ");
}

void LoginLayer_weichat::editBoxEditingDidBegin(engine::ui::EditBox* /*editBox*/) {}
void LoginLayer_weichat::editBoxEditingDidEnd(engine::ui::EditBox* /*editBox*/) {}
void LoginLayer_weichat::editBoxTextChanged(engine::ui::EditBox* /*editBox*/, const std::string& /*text*/) {}
void LoginLayer_weichat::editBoxReturn(engine::ui::EditBox* /*editBox*/) {}
