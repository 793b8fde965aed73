// From launch to a signed-in lobby: the sign-in popup over the lobby, WeChat's authorisation
// through the Java part and the HTTPS stand-in, and the login server's answer.
#include "HallFixture.h"

#include "hall/ui/ExitLayer.h"
#include "hall/ui/LoginLayer_weichat.h"

#include "core/PromptLayer.h"
#include "support/TouchDriver.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using halltest::HallFixture;

namespace {

std::string textOf(engine::ui::Widget* root, int tag)
{
    auto* text = dynamic_cast<engine::ui::Text*>(root != nullptr ? engine::ui::seekWidgetByTag(root, tag) : nullptr);
    return text != nullptr ? text->getString() : "<none>";
}

} // namespace

TEST_F(HallFixture, LaunchShowsTheLobbyWithTheSignInPopupWhileNoUserIsSignedIn)
{
    startApp();
    MainLayer* lobby = runningLobby();
    ASSERT_NE(lobby, nullptr) << "the lobby is the first scene";
    ASSERT_NE(LoginLayer_weichat::s_pInstance, nullptr);
    // The lobby and the popup class each hold a static pointer to the popup; both must name the
    // same object while it is up, and both must be null once it is gone.
    EXPECT_EQ(MainLayer::s_pLoginLayer, LoginLayer_weichat::s_pInstance);
    EXPECT_EQ(LoginLayer_weichat::s_pInstance->getParent(), lobby);
    EXPECT_EQ(MainController::currentSignInScreen(), MainController::SignInScreen::WeChat);

    // The popup takes every touch: the lobby's exit button below it does nothing.
    engine::ui::Widget* exitButton = widget(lobby->getRoot(), MainLayer::kExitTag);
    ASSERT_NE(exitButton, nullptr);
    // The result is ignored: the touch is expected to end at the popup, and the checks below look
    // at what did not happen.
    testsupport::tapWidget(exitButton);
    testsupport::runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildByTag(PromptLayer::kOverlayTag), nullptr);
    EXPECT_TRUE(login.requests(HALL_LOGIN_BY_WECHAT).empty());
}

TEST_F(HallFixture, SigningInFillsTheUserPanelAndHidesThePopup)
{
    startApp();
    // Sex 2 and this nickname are what WeChat reports. The nickname differs from the one in the
    // server's answer, so the checks can tell which of the two is shown.
    scriptWeChat(2, "小红");
    // The answer is scripted before the sign-in starts. The 7 given to player() is the room card
    // count read from the label at the end.
    login.on(HALL_LOGIN_BY_WECHAT, {testsupport::LoginServerStandIn::reply(
                                       HALL_LOGIN_SUCCESS, testsupport::LoginServerStandIn::loginSuccess(player(7)))});
    tapSignIn();
    // The sign-in passes through Java and HTTPS while frames run, so the second operand keeps
    // drawing until the login request has arrived.
    ASSERT_TRUE(login.waitForRequests(HALL_LOGIN_BY_WECHAT, 1, 0.0) ||
                testsupport::runFramesUntil([&] { return !login.requests(HALL_LOGIN_BY_WECHAT).empty(); }));
    const auto requests = login.requests(HALL_LOGIN_BY_WECHAT);
    ASSERT_EQ(requests.size(), 1u);
    const std::vector<std::uint8_t>& bytes = requests[0].payload;
    // The offsets below are only meaningful when the payload has exactly the record's size.
    ASSERT_EQ(bytes.size(), sizeof(HallWeChatLoginRecord));
    EXPECT_EQ(testsupport::fieldText(bytes, offsetof(HallWeChatLoginRecord, szOpenID), 32), halltest::kOpenId);
    EXPECT_EQ(testsupport::fieldText(bytes, offsetof(HallWeChatLoginRecord, szNickName), 32), "小红");
    EXPECT_EQ(bytes[offsetof(HallWeChatLoginRecord, cbGender)], 0) << "WeChat's sex 2 is gender 0";

    // The popup going away marks the login as handled; two more frames let the lobby settle before
    // its texts are read.
    ASSERT_TRUE(testsupport::runFramesUntil([] { return LoginLayer_weichat::s_pInstance == nullptr; }));
    testsupport::runFrames(2);
    EXPECT_EQ(MainLayer::s_pLoginLayer, nullptr);
    EXPECT_EQ(MainController::currentSignInScreen(), MainController::SignInScreen::None);

    MainLayer* lobby = runningLobby();
    ASSERT_NE(lobby, nullptr);
    engine::ui::Widget* panel = widget(lobby->getRoot(), MainLayer::kUserPanelTag);
    // The name sent was 小红, yet the panel reads 小明: it shows the user data of the login answer and
    // not WeChat's.
    EXPECT_EQ(textOf(panel, MainLayer::kNicknameTag), "小明");
    EXPECT_EQ(textOf(panel, MainLayer::kGameIdTag), "I D:880123");
    EXPECT_EQ(textOf(panel, MainLayer::kBankTag), "保险柜:0");
    auto* cards = dynamic_cast<engine::Label*>(lobby->getRoot()->getChildByTag(MainLayer::kRoomCardLabelTag));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->getString(), "7");
    // No saved WeChat picture and no face picture 3: the default of gender 1.
    auto* head = dynamic_cast<engine::ui::ImageView*>(widget(panel, MainLayer::kHeadImageTag));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getTextureFile(), "head/head_0.png");
    EXPECT_TRUE(logs.contains("登录完成，请求头像"));
}

TEST_F(HallFixture, AFailedAuthorisationSendsNoLoginAndShowsItsMessage)
{
    startApp();
    // The Java answers are set by hand instead of through scriptWeChat, because the token request
    // has to fail here.
    jnitest::setAnswer("getAppID", halltest::kAppId);
    jnitest::setAnswer("getAppSecret", halltest::kSecret);
    jnitest::setAnswer("weixinLogin.code", halltest::kCode);
    // The HTTP status is 200 and the failure stands only in the JSON body, so the client has to
    // look at errcode and not just at the status.
    https.on("/sns/oauth2/access_token",
             testsupport::HttpsResponse{200, "{\"errcode\":40029,\"errmsg\":\"invalid code\"}"});
    tapSignIn();
    ASSERT_TRUE(testsupport::runFramesUntil([] { return PromptLayer::getCurrent() != nullptr; }));
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "invalid code");
    // Give a login request every chance to leave and arrive.
    testsupport::runFrames(30);
    EXPECT_TRUE(login.requests(HALL_LOGIN_BY_WECHAT).empty());
    ASSERT_NE(LoginLayer_weichat::s_pInstance, nullptr) << "the popup stays up for another try";
    EXPECT_NE(LoginLayer_weichat::s_pInstance->getParent(), nullptr);
}

TEST_F(HallFixture, ARefusedLoginShowsTheServersTextAndLeavesThePopup)
{
    startApp();
    scriptWeChat();
    login.on(HALL_LOGIN_BY_WECHAT, {testsupport::LoginServerStandIn::reply(
                                       HALL_LOGIN_FAILURE, testsupport::LoginServerStandIn::resultText(3, "帐号已冻结"))});
    tapSignIn();
    // Waits for the exact text, since another prompt may be up earlier. The null test comes first
    // because no prompt may be showing at all.
    ASSERT_TRUE(testsupport::runFramesUntil(
        [] { return PromptLayer::getCurrent() != nullptr && PromptLayer::getCurrent()->getText() == "帐号已冻结"; }));
    EXPECT_NE(LoginLayer_weichat::s_pInstance, nullptr);
    // User ID 0 means that nobody is signed in; a refused login must not fill it.
    EXPECT_EQ(UserInfo::instance()->m_dwUserID, 0u);
}

TEST_F(HallFixture, ALoginWhileAPrivateTableWasBeingEnteredKeepsThePopupUnderTheOverlay)
{
    // Stored before startApp, so the client finds it at launch as if it had been closed while a
    // table was being entered.
    engine::UserDefault::getInstance()->setIntegerForKey(UserInfo::kEnterTypeKey, 1);
    startApp();
    signIn(2);
    ASSERT_NE(LoginLayer_weichat::s_pInstance, nullptr);
    ASSERT_NE(controller->getNetConnectLayout(), nullptr);
    EXPECT_NE(controller->getNetConnectLayout()->getParent(), nullptr) << "the network overlay covers the popup";
    // Closing the overlay takes the popup with it.
    controller->closeNetConnectLayout(0);
    EXPECT_EQ(LoginLayer_weichat::s_pInstance, nullptr);
    EXPECT_EQ(MainLayer::s_pLoginLayer, nullptr);
}

TEST_F(HallFixture, BackKeyOnTheLobbyOpensTheExitDialog)
{
    startApp();
    // Signed in first, so the sign-in popup no longer lies over the lobby when the key is pressed.
    signIn(1);
    // Shows that the dialog found below was opened by the key and was not there before.
    ASSERT_EQ(ExitLayer::instance, nullptr);
    testsupport::pressBack();
    testsupport::runFrames(1);
    ASSERT_NE(ExitLayer::instance, nullptr);
    // The dialog hangs on the scene and not on the lobby layer.
    EXPECT_EQ(ExitLayer::instance->getParent(), engine::Director::getInstance()->getRunningScene());
}
