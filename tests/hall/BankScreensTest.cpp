// The bank screens over a signed-in lobby: deposits, withdrawals, gifts, the bill and the bank
// password, against the login-server stand-in.
#include "ScreensFixture.h"

#include "hall/ui/BankLayers.h"

#include "core/Util.h"
#include "core/ZFileUtil.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"

#include <cstring>

using halltest::ScreensFixture;
using testsupport::fieldText;
using testsupport::LoginServerStandIn;

namespace {

// Copies the bytes out, because an offset inside a packed record need not be aligned for T. A read
// that would pass the end yields a zeroed T, so a short message looks like a field of 0; the tests
// therefore assert the record's size before they compare fields.
template <typename T>
T at(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    T value{};
    if (offset + sizeof value <= bytes.size()) {
        std::memcpy(&value, bytes.data() + offset, sizeof value);
    }
    return value;
}

// Reads the stored text directly, past ZFileUtil, so a test can tell what lies on disk from what
// getBankPass makes of it.
std::string fileText(const char* name)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return files->getStringFromFile(files->getWritablePath() + name);
}

// The braces zero every other field, so an answer built here carries nothing but the two balances.
HallBankSuccessRecord balances(std::int64_t score, std::int64_t bank)
{
    HallBankSuccessRecord record{};
    record.lScore = score;
    record.lBankScore = bank;
    return record;
}

} // namespace

// One screen is carried through refusals, an accepted deposit, a success answer and a failure
// answer. The steps build on each other: the balances expected later follow from the 1500 shown at
// the start.
TEST_F(ScreensFixture, DepositRefusesEmptyAndNonPositiveAmountsAndSendsTheWholePart)
{
    SaveTakeLayer::createObject();
    testsupport::runFrames(1);
    ASSERT_NE(SaveTakeLayer::instance, nullptr);
    engine::ui::Widget* root = SaveTakeLayer::instance->getRoot();
    EXPECT_EQ(textOf(root, SaveTakeLayer::kScoreTag), "1500");
    // An empty box and a number that is not positive have separate messages, so "" must not simply
    // be read as 0.
    for (const auto& [amount, expected] : {std::pair<std::string, std::string>{"", "存款数量不能为空"},
                                           {"0", "存款数量必须大于0"},
                                           {"-5", "存款数量必须大于0"}}) {
        type(root, SaveTakeLayer::kAmountTag, amount);
        // "0" and "-5" expect the same text. Without clearing the prompt, the message left by the
        // first would satisfy the check for the second.
        PromptLayer::hideModal();
        tap(root, SaveTakeLayer::kDepositTag);
        EXPECT_EQ(promptText(), expected) << amount;
    }
    // The fraction is cut off, not rounded: 12.7 goes out as 12, where rounding would give 13.
    type(root, SaveTakeLayer::kAmountTag, "12.7");
    tap(root, SaveTakeLayer::kDepositTag);
    const std::vector<std::uint8_t> sent = request(HALL_BANK_SAVE);
    ASSERT_EQ(sent.size(), sizeof(HallBankSaveRecord));
    EXPECT_EQ(at<std::int64_t>(sent, offsetof(HallBankSaveRecord, lAmount)), 12);
    EXPECT_EQ(at<std::uint32_t>(sent, offsetof(HallBankSaveRecord, dwUserID)), 4242u);
    // Sending resets the box to "0", an amount the screen refuses, so a second tap does not repeat
    // the deposit.
    EXPECT_EQ(box(root, SaveTakeLayer::kAmountTag)->getText(), "0");

    // The wait below ends at any prompt text, so an older prompt would end it before the answer
    // had been handled.
    PromptLayer::hideModal();
    // 1500 less the 12 deposited leaves 1488 in hand and 12 in the bank. Both labels take their
    // values from this answer.
    replyNow(HALL_BANK_SUCCESS, bytes(balances(1488, 12)), [] { return !promptText().empty(); });
    EXPECT_EQ(textOf(root, SaveTakeLayer::kScoreTag), "1488");
    EXPECT_EQ(textOf(root, SaveTakeLayer::kBankTag), "12");
    EXPECT_EQ(promptText(), "操作完成");
    shoot("hall-bank-save.png");

    PromptLayer::hideModal();
    // A failure carries its own text, and the prompt shows that text unchanged.
    replyNow(HALL_BANK_FAILURE, bytes(LoginServerStandIn::resultText(1, "银行积分不足")), [] { return promptText() == "银行积分不足"; });
    EXPECT_EQ(promptText(), "银行积分不足");
}

// The typed password takes two paths: its MD5 text goes into the request, and the password itself
// goes through ZFileUtil if the box is ticked. Later steps depend on what this first withdrawal
// stored.
TEST_F(ScreensFixture, WithdrawalSendsThePasswordDigestAndRemembersThePasswordOnlySealedAndOnlyWhenAsked)
{
    secrets = {"bankpw77"};
    SaveTakeLayer::createObject();
    testsupport::runFrames(1);
    engine::ui::Widget* root = SaveTakeLayer::instance->getRoot();
    auto* remember = dynamic_cast<engine::ui::CheckBox*>(widget(root, SaveTakeLayer::kRememberTag));
    ASSERT_NE(remember, nullptr);
    EXPECT_FALSE(remember->isSelected());

    type(root, SaveTakeLayer::kAmountTag, "30");
    // The amount is valid here, so the missing password is the sole reason left for a refusal.
    tap(root, SaveTakeLayer::kWithdrawTag);
    EXPECT_EQ(promptText(), "密码不能为空");
    type(root, SaveTakeLayer::kPasswordTag, "bankpw77");
    remember->setSelected(true);
    tap(root, SaveTakeLayer::kWithdrawTag);
    const std::vector<std::uint8_t> sent = request(HALL_BANK_TAKE);
    ASSERT_EQ(sent.size(), sizeof(HallBankTakeRecord));
    EXPECT_EQ(at<std::int64_t>(sent, offsetof(HallBankTakeRecord, lAmount)), 30);
    EXPECT_EQ(fieldText(sent, offsetof(HallBankTakeRecord, szPassword), kPasswordUnits), Util::strToMd5Str("bankpw77"));
    // The box is emptied once the request is out; a remembered password comes back from the file,
    // not from this widget.
    EXPECT_EQ(box(root, SaveTakeLayer::kPasswordTag)->getText(), "");
    EXPECT_EQ(ZFileUtil::getBankPass(), "bankpw77");
    EXPECT_FALSE(fileText(ZFileUtil::kBankPassFile).empty()) << "something is remembered";

    // Opened again: the remembered password is back, and the box is ticked.
    SaveTakeLayer::hideModal();
    // The password was stored by the deposit and withdrawal screen but is read back by the gift
    // screen: both use the one file.
    GiveLayer::createObject();
    testsupport::runFrames(1);
    engine::ui::Widget* give = GiveLayer::instance->getRoot();
    EXPECT_EQ(box(give, GiveLayer::kPasswordTag)->getText(), "bankpw77");
    EXPECT_TRUE(dynamic_cast<engine::ui::CheckBox*>(widget(give, GiveLayer::kRememberTag))->isSelected());
    GiveLayer::hideModal();

    // A withdrawal without the box forgets it, even one refused for its amount.
    SaveTakeLayer::createObject();
    testsupport::runFrames(1);
    // The earlier root belonged to the screen that was hidden, so the new screen's root has to be
    // fetched before any widget is looked up.
    root = SaveTakeLayer::instance->getRoot();
    dynamic_cast<engine::ui::CheckBox*>(widget(root, SaveTakeLayer::kRememberTag))->setSelected(false);
    type(root, SaveTakeLayer::kAmountTag, "0");
    tap(root, SaveTakeLayer::kWithdrawTag);
    EXPECT_EQ(promptText(), "取款数量必须大于0");
    // Both views are checked: the reader returns nothing, and the file itself is empty instead of
    // holding a sealed value that is merely ignored.
    EXPECT_EQ(ZFileUtil::getBankPass(), "");
    EXPECT_EQ(fileText(ZFileUtil::kBankPassFile), "");
}

TEST_F(ScreensFixture, AnOldClearBankPasswordIsStillReadAndSealedWhenWrittenAgain)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Written straight to the file, since saveBankPass would seal it and the path for unsealed
    // content would not be exercised.
    ASSERT_TRUE(files->writeStringToFile("oldbank1", files->getWritablePath() + ZFileUtil::kBankPassFile));
    EXPECT_EQ(ZFileUtil::getBankPass(), "oldbank1");
    secrets = {"newbank2"};
    ZFileUtil::saveBankPass("newbank2");
    EXPECT_EQ(ZFileUtil::getBankPass(), "newbank2");
    // Saving replaces the content; if it appended, the old clear text would still be found here.
    EXPECT_EQ(fileText(ZFileUtil::kBankPassFile).find("oldbank1"), std::string::npos);
}

TEST_F(ScreensFixture, GivingAsksForConfirmationAfterItsChecksAndSendsTheTransferOnConfirm)
{
    secrets = {"bankpw88"};
    GiveLayer::createObject();
    testsupport::runFrames(1);
    engine::ui::Widget* root = GiveLayer::instance->getRoot();
    // Each row has one wrong field and fills the others acceptably, so the message shows which
    // check refused it. 880123 stands for the signed-in player's own game ID.
    const struct {
        const char* target;
        const char* amount;
        const char* password;
        const char* expected;
    } cases[] = {
        {"", "5", "pw", "赠送对方的ID不能为空"},
        {"880123", "5", "pw", "不能填写自己的游戏ID"},
        {"990001", "", "pw", "赠送数量不能为空"},
        {"990001", "5", "", "登录密码不能为空"},
    };
    for (const auto& c : cases) {
        // All three boxes are typed anew in each round, so no value from the previous row can hide
        // the field under test.
        type(root, GiveLayer::kTargetTag, c.target);
        type(root, GiveLayer::kAmountTag, c.amount);
        type(root, GiveLayer::kPasswordTag, c.password);
        PromptLayer::hideModal();
        tap(root, GiveLayer::kGiveTag);
        EXPECT_EQ(promptText(), c.expected);
        EXPECT_FALSE(GiveLayer::instance->isConfirming());
    }
    // The amount check here looks for missing text alone. "0" passes and opens the confirmation,
    // while the deposit screen turns the same amount down.
    type(root, GiveLayer::kTargetTag, "990001");
    type(root, GiveLayer::kAmountTag, "0");
    type(root, GiveLayer::kPasswordTag, "bankpw88");
    tap(root, GiveLayer::kGiveTag);
    ASSERT_TRUE(GiveLayer::instance->isConfirming()) << "an amount of 0 is not refused";
    shoot("hall-bank-give.png");
    // The button hangs below the panel, not directly below the layer, so it is reached in two
    // steps.
    engine::Node* confirm = GiveLayer::instance->getChildByTag(GiveLayer::kPanelTag)->getChildByTag(GiveLayer::kConfirmTag);
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(testsupport::tapWidget(confirm));
    const std::vector<std::uint8_t> sent = request(HALL_BANK_TRANSFER);
    ASSERT_EQ(sent.size(), sizeof(HallBankTransferRecord));
    EXPECT_EQ(fieldText(sent, offsetof(HallBankTransferRecord, szTargetGameID), kNameUnits), "990001");
    EXPECT_EQ(fieldText(sent, offsetof(HallBankTransferRecord, szPassword), kPasswordUnits), Util::strToMd5Str("bankpw88"));
    EXPECT_FALSE(GiveLayer::instance->isConfirming());
    PromptLayer::hideModal();
    // A transfer is answered by the same success message as a deposit, yet the prompt text
    // differs, so it is chosen by the client and not carried in the record.
    replyNow(HALL_BANK_SUCCESS, bytes(balances(1500, 0)), [] { return !promptText().empty(); });
    EXPECT_EQ(promptText(), "转账完成");

    // The tab bar leads to the bill, which asks for it.
    engine::Node* billTab = GiveLayer::instance->getChildByTag(BankScreen::kBillTab);
    ASSERT_NE(billTab, nullptr);
    ASSERT_TRUE(testsupport::tapWidget(billTab));
    // The tab change is given a frame before the check; afterwards the old screen's pointer is
    // cleared and the new one's is set.
    testsupport::runFrames(1);
    EXPECT_EQ(GiveLayer::instance, nullptr);
    EXPECT_NE(BillLayer::instance, nullptr);
    request(HALL_BILL_QUERY);
}

TEST_F(ScreensFixture, TheBillIsBuiltOnceEveryEntryOfTheAnswerHasArrived)
{
    BillLayer::createObject();
    testsupport::runFrames(1);
    ASSERT_NE(BillLayer::instance, nullptr);
    request(HALL_BILL_QUERY);
    // Each answer holds one entry plus the total of 3. Rows stay at 0 after the first and second
    // entries and jump to 3 with the last, so the list is never shown half filled.
    for (int i = 0; i < 3; ++i) {
        MSG_GR_QUERY_GameBillInfo_Data entry{};
        entry.dwTotalCount = 3;
        entry.lValueA = 100 * (i + 1);
        entry.lValueB = 5000 - 100 * i;
        // Gives the kinds 1, 2 and 12. The last has no name of its own, but its entry still counts
        // and gets a row.
        entry.nKind = static_cast<std::int16_t>(i == 2 ? 12 : i + 1);
        Util::createTCHARWithString("好友" + std::to_string(i), entry.szText);
        Util::createTCHARWithString("备注", entry.szRemark);
        // Waits on the received count, because the row count does not move until the last entry
        // and could not show that an earlier one was handled.
        replyNow(HALL_BILL_ITEM, bytes(entry), [i] { return BillLayer::instance->receivedCount() == i + 1; });
        EXPECT_EQ(BillLayer::instance->rowCount(), i < 2 ? 0u : 3u) << "after entry " << i + 1;
    }
    EXPECT_STREQ(BillLayer::kindName(12), "未知");
    EXPECT_STREQ(BillLayer::kindName(4), "受赠");
    shoot("hall-bank-bill.png");

    // Asked again while open: one screen, a second query.
    BillLayer* shown = BillLayer::instance;
    BillLayer::createObject();
    testsupport::runFrames(1);
    EXPECT_EQ(BillLayer::instance, shown);
    request(HALL_BILL_QUERY, 2);
}

TEST_F(ScreensFixture, TheBankPasswordMayNotBeTheLoginPasswordAndIsRememberedSealedWhenChanged)
{
    secrets = {"loginpw1", "bankold1", "banknew2"};
    // Must be set before the first attempt, which is refused by comparing the new password with
    // this one.
    UserInfo::instance()->m_strPassword = "loginpw1";
    UpdateBankpswLayercpp::createObject();
    testsupport::runFrames(1);
    engine::ui::Widget* root = UpdateBankpswLayercpp::instance->getRoot();
    type(root, UpdateBankpswLayercpp::kNewTag, "loginpw1");
    // The two new entries agree and the old password has not been typed, so the comparison with
    // the login password comes ahead of any complaint about the old one.
    type(root, UpdateBankpswLayercpp::kConfirmBoxTag, "loginpw1");
    tap(root, UpdateBankpswLayercpp::kConfirmTag);
    EXPECT_EQ(promptText(), "新密码不能和原密码相同");

    type(root, UpdateBankpswLayercpp::kOldTag, "bankold1");
    type(root, UpdateBankpswLayercpp::kNewTag, "banknew2");
    type(root, UpdateBankpswLayercpp::kConfirmBoxTag, "banknew2");
    shoot("hall-bank-password.png");
    // The answer is registered before the tap, because the tap is what sends the request.
    login.on(HALL_CHANGE_BANK_PASSWORD, {LoginServerStandIn::reply(HALL_ACTION_SUCCESS, LoginServerStandIn::resultText(0, ""))});
    tap(root, UpdateBankpswLayercpp::kConfirmTag);
    const std::vector<std::uint8_t> sent = request(HALL_CHANGE_BANK_PASSWORD);
    ASSERT_EQ(sent.size(), sizeof(HallChangePasswordRecord));
    EXPECT_EQ(fieldText(sent, offsetof(HallChangePasswordRecord, szOldPassword), kPasswordUnits), Util::strToMd5Str("bankold1"));
    EXPECT_EQ(fieldText(sent, offsetof(HallChangePasswordRecord, szNewPassword), kPasswordUnits), Util::strToMd5Str("banknew2"));
    // Success closes the screen by itself, and the prompt outlives it, so the message can still be
    // read afterwards.
    ASSERT_TRUE(testsupport::runFramesUntil([] { return UpdateBankpswLayercpp::instance == nullptr; }));
    EXPECT_EQ(promptText(), "修改成功");
    // After success the new password is held in clear in memory as well as through the file, with
    // no box to tick on the way.
    EXPECT_EQ(UserInfo::instance()->m_strBankPassword, "banknew2");
    EXPECT_EQ(ZFileUtil::getBankPass(), "banknew2");
}
