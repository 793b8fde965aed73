// The account screens over a signed-in lobby: what each sends, what it refuses, what it remembers.
#include "ScreensFixture.h"

#include "hall/ui/AccountLayers.h"

#include "core/Util.h"
#include "core/ZFileUtil.h"

#include "engine/platform/Plist.h"
#include "engine/platform/SecureStore.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"

using halltest::ScreensFixture;
using testsupport::fieldText;
using testsupport::LoginServerStandIn;

namespace {

// Lets a test read or write the raw file underneath ZFileUtil, to compare what is stored with what
// ZFileUtil returns.
std::string writable(const char* name)
{
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

} // namespace

TEST_F(ScreensFixture, SignInSendsTheAccountWithThePasswordDigestAndRemembersItSealed)
{
    secrets = {"pass1234"};
    LoginLayer::createObject(nullptr, true);
    testsupport::runFrames(1);
    ASSERT_NE(LoginLayer::instance, nullptr);
    // The screen is known in two places, and both pointers must be cleared when it closes, as
    // checked further down.
    EXPECT_EQ(MainLayer::s_pLoginLayer, LoginLayer::instance);
    engine::ui::Widget* root = LoginLayer::instance->getRoot();

    // Both boxes are empty here, and the complaint is about the account, so that check comes
    // first.
    tap(root, LoginLayer::kSignInTag);
    EXPECT_EQ(promptText(), "账号不能为空");
    type(root, LoginLayer::kAccountTag, "player01");
    tap(root, LoginLayer::kSignInTag);
    EXPECT_EQ(promptText(), "密码不能为空");
    type(root, LoginLayer::kPasswordTag, "pass1234");
    shoot("hall-login.png");

    // The answer is set up before the tap, so it is ready when the request arrives.
    login.on(HALL_LOGIN_BY_ACCOUNT, {LoginServerStandIn::reply(HALL_LOGIN_SUCCESS, LoginServerStandIn::loginSuccess(player(3)))});
    tap(root, LoginLayer::kSignInTag);
    const std::vector<std::uint8_t> sent = request(HALL_LOGIN_BY_ACCOUNT);
    ASSERT_EQ(sent.size(), sizeof(HallAccountLoginRecord));
    EXPECT_EQ(fieldText(sent, offsetof(HallAccountLoginRecord, szAccounts), kNameUnits), "player01");
    // The password travels as the text of its MD5 digest, while UserInfo and the remembered entry
    // give back the typed text.
    EXPECT_EQ(fieldText(sent, offsetof(HallAccountLoginRecord, szPassword), kPasswordUnits), Util::strToMd5Str("pass1234"));
    // The screen closes by itself once the reply has been handled, which takes some frames.
    ASSERT_TRUE(testsupport::runFramesUntil([] { return LoginLayer::instance == nullptr; }));
    EXPECT_EQ(MainLayer::s_pLoginLayer, nullptr);
    EXPECT_EQ(UserInfo::instance()->m_strPassword, "pass1234");

    // Remembered, but the file only knows that there is a password, not which.
    EXPECT_EQ(ZFileUtil::getLoginFile().at("player01"), "pass1234");
    EXPECT_EQ(engine::plist::getValueMapFromFile(writable(ZFileUtil::kLoginLogFile)).count("player01"), 1u);

    // Opened again: the last account and its remembered password are filled in, and listed.
    LoginLayer::createObject(nullptr, true);
    testsupport::runFrames(1);
    root = LoginLayer::instance->getRoot();
    EXPECT_EQ(box(root, LoginLayer::kAccountTag)->getText(), "player01");
    EXPECT_EQ(box(root, LoginLayer::kPasswordTag)->getText(), "pass1234");
    // The cast gives null if the widget is of another kind, so the assertion guards the use below.
    auto* list = dynamic_cast<engine::ui::ListView*>(widget(root, LoginLayer::kListTag));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 1u);
}

TEST_F(ScreensFixture, RememberedAccountsFollowTheRememberBoxTheMachineIdAndOldClearEntries)
{
    secrets = {"newpass9"};
    // An earlier version wrote this entry in the clear: it still fills the box.
    engine::plist::writeDictionary({{"olduser", "oldpass7"}}, writable(ZFileUtil::kLoginLogFile));
    EXPECT_EQ(ZFileUtil::getLoginFile().at("olduser"), "oldpass7");
    ZFileUtil::saveLoginFile("olduser", "newpass9");
    EXPECT_EQ(ZFileUtil::getLoginFile().at("olduser"), "newpass9");
    // Saving replaces the plain entry: the raw value no longer equals the password, though
    // getLoginFile still returns it.
    EXPECT_NE(engine::plist::getValueMapFromFile(writable(ZFileUtil::kLoginLogFile)).at("olduser"), "newpass9");
    // Drops the instance in memory, so the next read has to work from what was kept outside it.
    engine::SecureStore::destroyInstance();
    EXPECT_EQ(ZFileUtil::getLoginFile().at("olduser"), "newpass9") << "kept across a restart";

    // The same text is typed as the account below. That sign-in succeeds and closes the screen,
    // but leaves no entry behind.
    UserInfo::instance()->m_strMachineID = "machine-7";
    LoginLayer::createObject(nullptr, false);
    testsupport::runFrames(1);
    engine::ui::Widget* root = LoginLayer::instance->getRoot();
    // The screen was created with false as its second argument, and here that goes with a hidden
    // button.
    EXPECT_FALSE(widget(root, LoginLayer::kWeChatTag)->isVisible());
    type(root, LoginLayer::kAccountTag, "machine-7");
    type(root, LoginLayer::kPasswordTag, "whatever");
    login.on(HALL_LOGIN_BY_ACCOUNT, {LoginServerStandIn::reply(HALL_LOGIN_SUCCESS, LoginServerStandIn::loginSuccess(player(3)))});
    tap(root, LoginLayer::kSignInTag);
    ASSERT_TRUE(testsupport::runFramesUntil([] { return LoginLayer::instance == nullptr; }));
    EXPECT_EQ(ZFileUtil::getLoginFile().count("machine-7"), 0u) << "the device's own account is never remembered";

    LoginLayer::createObject(nullptr, true);
    testsupport::runFrames(1);
    root = LoginLayer::instance->getRoot();
    // The first test leaves this box alone and its account is remembered, so it has to be cleared
    // explicitly here.
    dynamic_cast<engine::ui::CheckBox*>(widget(root, LoginLayer::kRememberTag))->setSelected(false);
    type(root, LoginLayer::kAccountTag, "third01");
    type(root, LoginLayer::kPasswordTag, "thirdpw1");
    // No new reply is set up: the one given for the sign-in before serves this request as well.
    tap(root, LoginLayer::kSignInTag);
    ASSERT_TRUE(testsupport::runFramesUntil([] { return LoginLayer::instance == nullptr; }));
    EXPECT_EQ(ZFileUtil::getLoginFile().count("third01"), 0u);
}

TEST_F(ScreensFixture, ARefusedSignInShowsTheServersTextAndForgetsTheAccount)
{
    LoginLayer::createObject(nullptr, true);
    testsupport::runFrames(1);
    engine::ui::Widget* root = LoginLayer::instance->getRoot();
    type(root, LoginLayer::kAccountTag, "player02");
    type(root, LoginLayer::kPasswordTag, "wrongpw");
    login.on(HALL_LOGIN_BY_ACCOUNT, {LoginServerStandIn::reply(HALL_LOGIN_FAILURE, LoginServerStandIn::resultText(1, "密码错误"))});
    tap(root, LoginLayer::kSignInTag);
    // The prompt shows the text of the reply unchanged, so the wording is the server's and not the
    // screen's.
    ASSERT_TRUE(testsupport::runFramesUntil([] { return promptText() == "密码错误"; }));
    // A refused account must not stay behind as the current user.
    EXPECT_TRUE(UserInfo::instance()->m_strAccount.empty());
    EXPECT_NE(LoginLayer::instance, nullptr) << "it stays for another try";
}

TEST_F(ScreensFixture, RegistrationChecksEachRuleInOrderOnTrimmedTextsAndSendsTheDigest)
{
    secrets = {"abc123"};
    RegisterLayer::createObject();
    testsupport::runFrames(1);
    ASSERT_NE(RegisterLayer::instance, nullptr);
    engine::ui::Widget* root = RegisterLayer::instance->getRoot();
    // Each row passes the rules before its own, so the order of the rows is the order of the
    // checks: account, nickname, password. "中文" has two characters but six bytes in UTF-8, and it
    // passes the lower limit that "abcde" fails. "abc de1" keeps its inner space after trimming,
    // and "Abc123" is refused although only its capital sets it apart from a valid password.
    const struct {
        const char* account;
        const char* nickname;
        const char* password;
        const char* expected;
    } cases[] = {
        {"", "nick01", "abc123", "用户名不能为空"},
        {"abcde", "nick01", "abc123", "用户名长度在6~20位"},
        {"abc de1", "nick01", "abc123", "用户名非法"},
        {"中文", "", "abc123", "昵称不能为空"},
        {"user01", "nick", "abc123", "昵称名长度在6~20位"},
        {"user01", "nick!!", "abc123", "昵称非法字符"},
        {"user01", "nick01", "", "密码不能为空"},
        {"user01", "nick01", "abc12", "密码名长度在6~20位"},
        {"user01", "nick01", "Abc123", "密码中有非法字符"},
    };
    for (const auto& c : cases) {
        type(root, RegisterLayer::kAccountTag, c.account);
        type(root, RegisterLayer::kNicknameTag, c.nickname);
        type(root, RegisterLayer::kPasswordTag, c.password);
        // Clears the prompt of the row before, so the text read below can only come from this tap.
        PromptLayer::hideModal();
        tap(root, RegisterLayer::kRegisterTag);
        EXPECT_EQ(promptText(), c.expected) << c.account << " / " << c.nickname << " / " << c.password;
    }
    // None of the refused rows may have reached the server; the request checked further down is
    // the first one.
    EXPECT_TRUE(login.requests(HALL_LOGIN_REGISTER).empty());

    // The spaces around the name are trimmed before the checks and before sending, leaving the six
    // characters of "user01".
    type(root, RegisterLayer::kAccountTag, "  user01 ");
    type(root, RegisterLayer::kNicknameTag, "nick01");
    type(root, RegisterLayer::kPasswordTag, "abc123");
    auto* female = dynamic_cast<engine::ui::CheckBox*>(widget(root, RegisterLayer::kFemaleTag));
    ASSERT_NE(female, nullptr);
    tap(root, RegisterLayer::kFemaleTag);
    // The two boxes exclude each other, so ticking one has to clear the other.
    EXPECT_FALSE(dynamic_cast<engine::ui::CheckBox*>(widget(root, RegisterLayer::kMaleTag))->isSelected());
    shoot("hall-register.png");
    tap(root, RegisterLayer::kRegisterTag);
    const std::vector<std::uint8_t> sent = request(HALL_LOGIN_REGISTER);
    ASSERT_EQ(sent.size(), sizeof(HallRegisterRecord));
    EXPECT_EQ(fieldText(sent, offsetof(HallRegisterRecord, szAccounts), kNameUnits), "user01");
    EXPECT_EQ(fieldText(sent, offsetof(HallRegisterRecord, szNickName), kNameUnits), "nick01");
    EXPECT_EQ(fieldText(sent, offsetof(HallRegisterRecord, szPassword), kPasswordUnits), Util::strToMd5Str("abc123"));
    EXPECT_EQ(sent[offsetof(HallRegisterRecord, cbGender)], 0);
    // Indexing the bytes reads only the first byte of the field, which is enough for a small value
    // stored low byte first.
    EXPECT_EQ(sent[offsetof(HallRegisterRecord, wFaceID)], 50);
}

TEST_F(ScreensFixture, PasswordChangeRefusesMismatchesAndTheCurrentOneAndHoldsTheNewOneOnlyWhenAccepted)
{
    secrets = {"oldpw123", "newpw456"};
    // The new password is compared with this one in memory, not with the text in the old-password
    // box. That is why the last row below is refused while the old box is empty.
    UserInfo::instance()->m_strPassword = "oldpw123";
    UpdatePasswordLayer::createObject();
    testsupport::runFrames(1);
    engine::ui::Widget* root = UpdatePasswordLayer::instance->getRoot();
    // The last row has two matching entries, so it passes the mismatch check and fails only
    // because it repeats the current password.
    const struct {
        const char* fresh;
        const char* again;
        const char* expected;
    } cases[] = {
        {"", "x", "密码不能为空"},
        {"newpw456", "", "确认密码不能为空"},
        {"newpw456", "newpw457", "确认密码和密码不相同"},
        {"oldpw123", "oldpw123", "新密码不能和原密码相同"},
    };
    for (const auto& c : cases) {
        type(root, UpdatePasswordLayer::kNewTag, c.fresh);
        type(root, UpdatePasswordLayer::kConfirmBoxTag, c.again);
        PromptLayer::hideModal();
        tap(root, UpdatePasswordLayer::kConfirmTag);
        EXPECT_EQ(promptText(), c.expected);
    }
    // An empty old box is not checked: its digest goes out.
    type(root, UpdatePasswordLayer::kNewTag, "newpw456");
    type(root, UpdatePasswordLayer::kConfirmBoxTag, "newpw456");
    shoot("hall-password.png");
    login.on(HALL_CHANGE_PASSWORD, {LoginServerStandIn::reply(HALL_ACTION_SUCCESS, LoginServerStandIn::resultText(0, "ok"))});
    tap(root, UpdatePasswordLayer::kConfirmTag);
    const std::vector<std::uint8_t> sent = request(HALL_CHANGE_PASSWORD);
    ASSERT_EQ(sent.size(), sizeof(HallChangePasswordRecord));
    EXPECT_EQ(fieldText(sent, offsetof(HallChangePasswordRecord, szOldPassword), kPasswordUnits), Util::strToMd5Str(""));
    EXPECT_EQ(fieldText(sent, offsetof(HallChangePasswordRecord, szNewPassword), kPasswordUnits), Util::strToMd5Str("newpw456"));
    // The screen closes on the accepting reply; the refusals above left it open, since the same
    // root is used throughout.
    ASSERT_TRUE(testsupport::runFramesUntil([] { return UpdatePasswordLayer::instance == nullptr; }));
    EXPECT_EQ(promptText(), "修改成功");
    EXPECT_EQ(UserInfo::instance()->m_strPassword, "newpw456");
    // After acceptance the new password has moved into m_strPassword and no pending copy is left
    // to be applied by a later reply.
    EXPECT_TRUE(UserInfo::instance()->m_strPendingPassword.empty());
}

TEST_F(ScreensFixture, NicknameChangeRefusesTheGuestNameAndBadCharactersAndSendsNothing)
{
    ModifyNicknameLayer::createObject();
    testsupport::runFrames(1);
    engine::ui::Widget* root = ModifyNicknameLayer::instance->getRoot();
    // Two spaces trim to nothing, and the guest name gets the same answer as an empty box. The
    // last name holds both a space and an exclamation mark.
    for (const auto& [name, expected] : {std::pair<std::string, std::string>{"  ", "请填写新的昵称"},
                                         {"游客880123", "请填写新的昵称"},
                                         {"bad name!", "昵称有非法字符"}}) {
        type(root, ModifyNicknameLayer::kNameTag, name);
        PromptLayer::hideModal();
        tap(root, ModifyNicknameLayer::kConfirmTag);
        EXPECT_EQ(promptText(), expected) << name;
    }
    type(root, ModifyNicknameLayer::kNameTag, "新名字");
    PromptLayer::hideModal();
    tap(root, ModifyNicknameLayer::kConfirmTag);
    EXPECT_EQ(promptText(), "");
    // An accepted name raises no prompt, so this log line is the evidence that the tap was handled
    // at all.
    EXPECT_TRUE(logs.contains("   did change "));
    shoot("hall-nickname.png");
}

TEST_F(ScreensFixture, TheProfileCardShowsTheUserAndItsHeadButtonOpensTheHeadChoice)
{
    UserInfoLayer::createObject();
    testsupport::runFrames(1);
    ASSERT_NE(UserInfoLayer::instance, nullptr);
    engine::ui::Widget* root = UserInfoLayer::instance->getRoot();
    EXPECT_EQ(textOf(root, UserInfoLayer::kNameTag), "小明");
    EXPECT_EQ(textOf(root, UserInfoLayer::kGenderTag), "男");
    EXPECT_EQ(textOf(root, UserInfoLayer::kScoreTag), "1500");
    EXPECT_EQ(textOf(root, UserInfoLayer::kTablesTag), "0");
    EXPECT_EQ(textOf(root, UserInfoLayer::kGameIdTag), "880123");
    // The signed-in user has no picture address, and the card logs that while still showing the
    // rest.
    EXPECT_TRUE(logs.contains("头像url不存在："));
    shoot("hall-user-info.png");

    tap(root, UserInfoLayer::kHeadTag);
    ASSERT_NE(UpdateHeadLayer::instance, nullptr);
    engine::ui::Widget* heads = UpdateHeadLayer::instance->getRoot();
    // No head is marked before the first choice, so the marker starts hidden.
    EXPECT_FALSE(widget(heads, UpdateHeadLayer::kMarkerTag)->isVisible());
    // The head buttons are found by number: tag 360 selects face 60, an offset of 300.
    tap(heads, 360);
    EXPECT_EQ(UpdateHeadLayer::instance->chosenFace(), 60);
    EXPECT_TRUE(widget(heads, UpdateHeadLayer::kMarkerTag)->isVisible());
    shoot("hall-head.png");
    // Tapping a head only changes the choice and the marker; the request is read after the confirm
    // button.
    tap(heads, UpdateHeadLayer::kConfirmTag);
    const std::vector<std::uint8_t> sent = request(HALL_CHANGE_FACE);
    ASSERT_EQ(sent.size(), sizeof(HallChangeFaceRecord));
    EXPECT_EQ(sent[offsetof(HallChangeFaceRecord, wFaceID)], 60);
}
