// Every login-server request as its bytes reach a login server over the real transport: command
// numbers, exact size, each field at its offset, and zeros everywhere else.

#include "LoginFixture.h"

#include "core/DataManager.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "support/ByteLayout.h"
#include "support/LogCapture.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

#include <functional>
#include <string>
#include <vector>

using logintest::LoginFixture;
using testsupport::bytes;
using testsupport::Field;
using testsupport::s64;
using testsupport::text;
using testsupport::u16;
using testsupport::u32;
using testsupport::u8;
using logintest::readLE;

namespace {

// Built once at namespace scope, so the capture-less lambdas in the request table can use both
// digests.
const std::string kDigest = Util::strToMd5Str("abc");
const std::string kOtherDigest = Util::strToMd5Str("new-secret");

// Gives the seven packed bytes that open the three login requests: two for the word, four for the
// value at 2, one at 6. That is why their first text field sits at the odd offset 7. The word is 0
// for the account and register requests and 0xFFFF for the WeChat one.
std::vector<Field> loginHeader(std::uint16_t word)
{
    return {u16(0, word), u32(2, 0x06060003), u8(6, 0x10)};
}

// Takes the first list by value because it is extended and returned; the second is only read.
std::vector<Field> join(std::vector<Field> a, const std::vector<Field>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Four different bytes, so a swapped byte order or a shifted field shows up in the comparison.
constexpr std::uint32_t kUserID = 0x01020304;

// One row of the table: the call to make and the frame it must produce. The call is stored rather
// than run, because the rows are built before a fixture has signed in or connected.
struct RequestCase {
    const char* name;
    std::function<void()> send;
    HallCommand command;
    std::size_t size;
    std::vector<Field> fields;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RequestCase. Failures then print the row's name instead of a raw byte dump.
void PrintTo(const RequestCase& c, std::ostream* os)
{
    *os << c.name;
}

// Text widths count two-byte units, so offsets can be checked by adding: in AccountLogin 7 + 2*33
// = 73, 73 + 2*32 = 137, 137 + 2*33 = 203, and 203 + 2*12 = 227, the full size. Register ends its
// last listed field at 334 of 396 bytes; the remaining 62 must be zero. Expected values repeat
// what signIn() stores, so the two have to change together.
std::vector<RequestCase> requestCases()
{
    // Single-digit month and day prove the zero padding in "2017-03-05"; the hour must leave no
    // trace in the request. The lambda captures this by value because it runs long after this
    // function has returned.
    SYSTEMTIME march5{};
    march5.wYear = 2017;
    march5.wMonth = 3;
    march5.wDay = 5;
    march5.wHour = 13;
    return {
        {"AccountLogin", [] { SendMsg::sendLoginReq("abc", kDigest, ""); }, HALL_LOGIN_BY_ACCOUNT, 227,
         join(loginHeader(0), {text(7, 33, kDigest), text(73, 32, "abc"), text(137, 33, "MACHINE-1"),
                               text(203, 12, "")})},
        {"Register",
         [] { SendMsg::registerAccounts("acc", kDigest, "小明", "x", 1, 7, "y", "z"); },
         HALL_LOGIN_REGISTER, 396,
         join(loginHeader(0), {text(7, 33, kDigest), text(73, 33, kDigest), u16(139, 7), u8(141, 1),
                               text(142, 32, "acc"), text(206, 32, "小明"), text(270, 32, "MACHINE-1")})},
        {"WeChatLogin", [] { SendMsg::sendWeChatLogin("openid-1", "微信昵称", 2); }, HALL_LOGIN_BY_WECHAT, 292,
         join(loginHeader(0xFFFF), {text(7, 32, ""), text(71, 33, Util::strToMd5Str("730918")),
                                    text(137, 32, "openid-1"), u8(201, 0), text(202, 32, "微信昵称")})},
        {"ServerList", [] { SendMsg::sendServerList(); }, HALL_SERVER_LIST_QUERY, 2, {u16(0, 0xFFFF)}},
        {"Heartbeat", [] { SendMsg::sendHeartBeat(); }, HALL_HEARTBEAT, 1, {u8(0, 0)}},
        {"NoticeQuery", [] { SendMsg::sendGetNoticeSystemMessage(); }, HALL_NOTICE_QUERY, 4, {u32(0, kUserID)}},
        {"ScoreQuery", [] { SendMsg::refreshUserScore(); }, HALL_SCORE_QUERY, 4, {u32(0, kUserID)}},
        {"BillQuery", [] { SendMsg::sendQueryBill(); }, HALL_BILL_QUERY, 4, {u32(0, kUserID)}},
        {"TableRecordsQuery", [] { SendMsg::UserTableRecord(); }, HALL_TABLE_RECORDS_QUERY, 4, {u32(0, kUserID)}},
        {"LotteryConfigQuery", [] { SendMsg::sendDailyLotteryConfigReq(); }, HALL_LOTTERY_CONFIG_QUERY, 4,
         {u32(0, kUserID)}},
        {"LotteryRecordsQuery", [] { SendMsg::sendDailyLotteryRecordReq(); }, HALL_LOTTERY_RECORDS_QUERY, 4,
         {u32(0, kUserID)}},
        {"OpenGameCountQuery", [] { SendMsg::sendUpdateGameCountReq(); }, HALL_OPEN_GAME_COUNT_QUERY, 4,
         {u32(0, kUserID)}},
        {"ReliefQuery", [] { SendMsg::sendReliefReq(99); }, HALL_RELIEF_QUERY, 4, {u32(0, 99)}},
        {"FaceImageQuery", [] { SendMsg::queryCustomFace(555); }, HALL_FACE_IMAGE_QUERY, 4, {u32(0, 555)}},
        {"ChangePassword", [] { SendMsg::sendUpdatePassword(kDigest, kOtherDigest); }, HALL_CHANGE_PASSWORD, 136,
         {u32(0, kUserID), text(4, 33, kOtherDigest), text(70, 33, kDigest)}},
        {"ChangeBankPassword", [] { SendMsg::sendBankpsw(kDigest, kOtherDigest); }, HALL_CHANGE_BANK_PASSWORD, 136,
         {u32(0, kUserID), text(4, 33, kOtherDigest), text(70, 33, kDigest)}},
        {"ChangeFace", [] { SendMsg::sendUpdateHeadInfo(9); }, HALL_CHANGE_FACE, 138,
         {u16(0, 9), u32(2, kUserID), text(6, 33, Util::strToMd5Str("secret")), text(72, 33, "")}},
        {"UploadFace",
         [] {
             // Exactly fills the picture field: 136 + 14400 = 14536. Bytes 4 to 135 are not listed
             // and so must be zero.
             std::vector<std::uint8_t> image(14400, 0xAB);
             SendMsg::saveCustomerHead(image.data(), image.size());
         },
         HALL_UPLOAD_FACE_IMAGE, 14536, {u32(0, kUserID), bytes(136, 14400, 0xAB)}},
        {"BankSave", [] { SendMsg::sendSaveMoney(123456789012LL); }, HALL_BANK_SAVE, 78,
         {u32(0, kUserID), s64(4, 123456789012LL), text(12, 33, "MACHINE-1")}},
        {"BankTake", [] { SendMsg::sendTakeMoney(-7, kDigest); }, HALL_BANK_TAKE, 144,
         {u32(0, kUserID), s64(4, -7), text(12, 33, kDigest), text(78, 33, "MACHINE-1")}},
        {"BankTransfer", [] { SendMsg::sendTransferMoney("778899", 500, kDigest); }, HALL_BANK_TRANSFER, 209,
         {u32(0, kUserID), u8(4, 0), s64(5, 500), text(13, 33, kDigest), text(79, 32, "778899"),
          text(143, 33, "MACHINE-1")}},
        {"UserQuery", [] { SendMsg::getUserInfo(); }, HALL_USER_QUERY, 65, {u8(0, 1), text(1, 32, "玩家一")}},
        {"SharePrize", [] { SendMsg::sendSharePrizeReq(); }, HALL_SHARE_PRIZE_QUERY, 8,
         {u32(0, kUserID), u16(4, 1)}},
        {"TableRounds", [march5] { SendMsg::UserTablePlayRecord(654321, 3, march5); }, HALL_TABLE_ROUNDS_QUERY, 32,
         {u32(0, kUserID), u32(4, 654321), text(8, 12, "2017-03-05")}},
        {"ReplayQuery", [] { SendMsg::sendReplayDataReq("20170305_654321_77.rep"); }, HALL_REPLAY_QUERY, 256,
         {text(0, 128, "20170305_654321_77.rep")}},
        {"TipsQuery", [] { SendMsg::sendTishiReq(); }, HALL_TIPS_QUERY, 0, {}},
        {"LotteryDraw", [] { SendMsg::sendDailyLotteryReq(3); }, HALL_LOTTERY_DRAW, 6,
         {u32(0, kUserID), u16(4, 3)}},
    };
}

// Fills the shared UserInfo that the senders read their user number, machine text, nickname and
// password from. It must run before a request is sent, since the expected fields are built from
// these same values.
void signIn()
{
    UserInfo* me = UserInfo::instance();
    me->m_dwUserID = kUserID;
    me->m_strMachineID = "MACHINE-1";
    me->m_strNickName = "玩家一";
    me->m_strPassword = "secret";
}

} // namespace

// LoginFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RequestBytesTest : public LoginFixture, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestBytesTest, LayoutOnTheWire)
{
    signIn();
    connectLogin();
    const RequestCase& c = GetParam();
    // Counted before sending, so that the frame at this index is the one this call caused: with 0
    // earlier frames the test waits for 1 and reads index 0.
    const std::size_t before = server.requests(c.command).size();
    c.send();
    ASSERT_TRUE(server.waitForRequests(c.command, before + 1));
    const testsupport::PeerFrame frame = server.requests(c.command)[before];
    EXPECT_EQ(frame.kind & 1, 1) << "requests travel substituted";
    // Stops the test on a wrong size, before the fields are looked up at their offsets.
    ASSERT_EQ(frame.payload.size(), c.size);
    expectLayout(frame.payload, c.fields);
    EXPECT_EQ(server.peer().rejectedCount(), 0);
}

// The row name becomes the end of the test name, as in LayoutOnTheWire/Heartbeat. GoogleTest needs
// these names unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Requests, RequestBytesTest, ::testing::ValuesIn(requestCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class RequestRulesTest : public LoginFixture {
protected:
    // The base step has to be called by hand because this override replaces it; without it net and
    // target stay null, and TearDown uses both.
    void SetUp() override
    {
        LoginFixture::SetUp();
        signIn();
    }

    // Adds servers numbered 1000, 1001 and so on to the shared catalogue. The counts the tests
    // expect hold only if that catalogue starts empty.
    static void addServers(int count)
    {
        for (int i = 0; i < count; ++i) {
            tagGameServer record;
            // A local record starts with indeterminate contents; clearing it makes the server
            // number the sole difference between entries.
            std::memset(&record, 0, sizeof(record));
            record.wServerID = static_cast<std::uint16_t>(1000 + i);
            DataManager::getInstance()->insertServer(record);
        }
    }
};

// Byte 201 is the single gender byte between the two 32-unit texts. Frames come over one stream in
// sending order, so frame i belongs to sexes[i]; 0 and the out-of-range 5 both give 1.
TEST_F(RequestRulesTest, WeChatGenderIsZeroOnlyForSexTwo)
{
    connectLogin();
    const int sexes[] = {2, 1, 0, 5};
    const int genders[] = {0, 1, 1, 1};
    for (int sex : sexes) {
        SendMsg::sendWeChatLogin("id", "n", sex);
    }
    ASSERT_TRUE(server.waitForRequests(HALL_LOGIN_BY_WECHAT, 4));
    const auto frames = server.requests(HALL_LOGIN_BY_WECHAT);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frames[i].payload[201], genders[i]) << "sex " << sexes[i];
    }
}

TEST_F(RequestRulesTest, WeChatLoginCarriesTheSpreaderFromTheConfiguration)
{
    // A configuration in front of the packaged one.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + "config/";
    ASSERT_TRUE(files->createDirectory(folder));
    ASSERT_TRUE(engine::plist::writeDictionary({{"SpreaderAccount", "推广员7"}}, folder + "configure.xml"));
    // The flag puts the folder ahead of the existing search paths, so this configure.xml is found
    // first. It has to be in place before the login request is built.
    files->addSearchPath(folder, true);

    connectLogin();
    SendMsg::sendWeChatLogin("id", "n", 1);
    ASSERT_TRUE(server.waitForRequests(HALL_LOGIN_BY_WECHAT, 1));
    const auto frame = server.requests(HALL_LOGIN_BY_WECHAT)[0];
    ASSERT_EQ(frame.payload.size(), 292u);
    // The same field that the WeChatLogin row of the table expects to be empty.
    EXPECT_EQ(testsupport::fieldText(frame.payload, 7, 32), "推广员7");
}

// Forty letters in a 32-unit field keep 31, and twenty digits in a 12-unit field keep 11. The last
// unit of each, at bytes 135 and 225, must stay zero so that a reader finds the end of the text.
TEST_F(RequestRulesTest, TextsLongerThanTheirFieldKeepOneZeroUnit)
{
    connectLogin();
    const std::string longAccount(40, 'a');
    SendMsg::sendLoginReq(longAccount, kDigest, std::string(20, '9'));
    ASSERT_TRUE(server.waitForRequests(HALL_LOGIN_BY_ACCOUNT, 1));
    const auto payload = server.requests(HALL_LOGIN_BY_ACCOUNT)[0].payload;
    ASSERT_EQ(payload.size(), 227u);
    EXPECT_EQ(testsupport::fieldText(payload, 73, 32), std::string(31, 'a'));
    EXPECT_EQ(readLE(payload, 73 + 2 * 31, 2), 0u);
    EXPECT_EQ(testsupport::fieldText(payload, 203, 12), std::string(11, '9'));
    EXPECT_EQ(readLE(payload, 203 + 2 * 11, 2), 0u);
    EXPECT_EQ(testsupport::fieldText(payload, 137, 33), "MACHINE-1") << "the next field is untouched";
}

// The request is a two-byte count followed by two bytes per server number, so three servers take 2
// + 3*2 = 8 bytes.
TEST_F(RequestRulesTest, OnlineQueryListsTheCatalogueInOrder)
{
    addServers(3);
    connectLogin();
    SendMsg::sendUpdateOnLine();
    ASSERT_TRUE(server.waitForRequests(HALL_ONLINE_QUERY, 1));
    const auto payload = server.requests(HALL_ONLINE_QUERY)[0].payload;
    ASSERT_EQ(payload.size(), 8u);
    EXPECT_EQ(readLE(payload, 0, 2), 3u);
    EXPECT_EQ(readLE(payload, 2, 2), 1000u);
    EXPECT_EQ(readLE(payload, 4, 2), 1001u);
    EXPECT_EQ(readLE(payload, 6, 2), 1002u);
}

// Both the count and the list are capped: 2 + 2*1024 = 2050 bytes, with server 2023 last. A count
// of 1500 over a shorter list would fail here.
TEST_F(RequestRulesTest, OnlineQueryStopsAt1024Servers)
{
    addServers(1500);
    connectLogin();
    SendMsg::sendUpdateOnLine();
    ASSERT_TRUE(server.waitForRequests(HALL_ONLINE_QUERY, 1));
    const auto payload = server.requests(HALL_ONLINE_QUERY)[0].payload;
    ASSERT_EQ(payload.size(), 2u + 2u * 1024u);
    EXPECT_EQ(readLE(payload, 0, 2), 1024u);
    EXPECT_EQ(readLE(payload, 2 + 2 * 1023, 2), 1000u + 1023u);
}

// Silence is proved without a timed wait: the flush marker goes out last on the same stream, so
// once it arrives, anything sent earlier would have arrived too.
TEST_F(RequestRulesTest, NothingIsSentByTheEmptyBuildersOrAnOnlineQueryWithoutServers)
{
    connectLogin();
    SendMsg::sendUpdateOnLine();
    SendMsg::getUserScore();
    SendMsg::getNickName("x");
    SendMsg::getWinRecord();
    flushRequests();
    EXPECT_TRUE(requestsAfterVerify().empty());
}

TEST_F(RequestRulesTest, PeriodicSendersWaitForTheLogicalConnection)
{
    // The online query sends nothing when the catalogue is empty, so without servers the first
    // half would pass for the wrong reason.
    addServers(2);
    connectLogin();
    // The link is up but the connection is not yet confirmed (as between connect and verify).
    net->m_bConnected[0] = false;
    SendMsg::sendHeartBeat();
    SendMsg::sendUpdateOnLine();
    // Restored before the flush. The list staying empty afterwards also shows that the two
    // requests were dropped, not held back until the connection was confirmed.
    net->m_bConnected[0] = true;
    flushRequests();
    EXPECT_TRUE(requestsAfterVerify().empty());

    // The same two calls now go out, which shows that the flag alone had stopped them.
    SendMsg::sendHeartBeat();
    SendMsg::sendUpdateOnLine();
    flushRequests();
    ASSERT_EQ(requestsAfterVerify().size(), 2u);
}

TEST_F(RequestRulesTest, OversizedFacePictureIsRefusedNotCut)
{
    connectLogin();
    testsupport::LogCapture log;
    // One byte more than the picture field holds. The null, empty picture below must send nothing
    // either.
    std::vector<std::uint8_t> image(14401, 0x11);
    SendMsg::saveCustomerHead(image.data(), image.size());
    SendMsg::saveCustomerHead(nullptr, 0);
    flushRequests();
    EXPECT_TRUE(requestsAfterVerify().empty());
    EXPECT_TRUE(log.contains("ERROR !!!"));

    // A smaller picture goes whole, zero-padded.
    image.assign(100, 0x22);
    // The 100 bytes fill offsets 136 to 235, so 236 is the first byte of padding.
    SendMsg::saveCustomerHead(image.data(), image.size());
    ASSERT_TRUE(server.waitForRequests(HALL_UPLOAD_FACE_IMAGE, 1));
    const auto payload = server.requests(HALL_UPLOAD_FACE_IMAGE)[0].payload;
    ASSERT_EQ(payload.size(), 14536u);
    EXPECT_EQ(payload[136], 0x22);
    EXPECT_EQ(payload[235], 0x22);
    EXPECT_EQ(payload[236], 0);
}

TEST_F(RequestRulesTest, AccountLoginClearsTheEnteringRoomFlag)
{
    std::vector<bool> calls;
    // Installed before connecting, so a call made while the connection opens would be recorded too
    // and break the exact match below.
    SendMsg::setEnteringRoomHook([&](bool entering) { calls.push_back(entering); });
    connectLogin();
    SendMsg::sendLoginReq("abc", kDigest, "");
    // The hook holds a reference to the local vector, so it is removed before that vector goes out
    // of scope.
    SendMsg::setEnteringRoomHook(nullptr);
    // Exactly one call, with false. Nothing is waited for, so the hook has to run inside
    // sendLoginReq itself.
    EXPECT_EQ(calls, std::vector<bool>{false});
}

// The calls cover digests passed as arguments, the fixed one in the WeChat request, and the one
// sendUpdateHeadInfo makes from the stored password. Plain texts and digests are both searched
// for.
TEST_F(RequestRulesTest, PasswordsAndDigestsNeverReachTheLog)
{
    connectLogin();
    testsupport::LogCapture log;
    SendMsg::sendLoginReq("abc", kDigest, "");
    SendMsg::sendWeChatLogin("openid-1", "n", 1);
    SendMsg::sendUpdatePassword(kDigest, kOtherDigest);
    SendMsg::sendTakeMoney(5, kDigest);
    SendMsg::sendUpdateHeadInfo(1);
    flushRequests();
    for (const std::string& secret :
         {kDigest, kOtherDigest, Util::strToMd5Str("730918"), std::string("730918"), std::string("secret"),
          Util::strToMd5Str("secret")}) {
        EXPECT_FALSE(log.contains(secret)) << secret;
    }
    // Also guards the checks above: if the capture recorded nothing, they would pass without
    // testing anything.
    EXPECT_TRUE(log.contains("abc")) << "the account itself may be logged";
}
