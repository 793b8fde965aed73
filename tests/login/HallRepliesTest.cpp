// The login server's replies as they arrive over the real transport and reach the hall's
// handler: the sign-in steps, the catalogue built from several messages, size refusals, face
// pictures, and the state and notifications of the other replies.

#include "LoginFixture.h"

#include "core/DataManager.h"
#include "core/HallMessageController.h"
#include "core/PromptLayer.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZFileUtil.h"
#include "support/LogCapture.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <string>
#include <vector>

using logintest::LoginFixture;
using testsupport::LoginServerStandIn;

namespace {

// Every notification the hall's handler may post.
const char* const kNames[] = {
    "LOGON_LOGON_SUCCESS", "LOGON_LOGON_FAILURE", "LOGON_SERVER_LIST", "GAME_AUTO_ENTER",
    "LOGON_TRANSFER_SUCCESS", "LOGON_USER_INSURE_FAILURE", "LOGON_BILL_INFO", "LOGON_REQ_RELIEF_SUCCESS",
    "LOGON_REQ_RELIEF_FAIL", "LOGON_SHARE_PRIZE_RESULT", "LOGON_CUSTOM_FACE_RESULT", "LOGON_REQ_ZHANJI_RESULT",
    "LOGON_REQ_ZHANJIPLAY_RESULT", "LOGON_REQ_REPLAYDATA_RESULT", "GET_TISHI_INFO",
    "LOGON_DAILY_LOTTERY_CONFIG_RESULT", "LOGON_DAILY_LOTTERY_RESULT", "LOGON_DAILY_LOTTERY_RECORD_RESULT",
    "LOGON_RES_OPENGAMECOUNT", "LOGON_OPERATE_SUCCESS", "LOGON_OPERATE_FAILURE",
};

// One notification as the observer saw it. The pointer is valid only while the post runs, so
// afterwards a test may ask whether there was an object but must not read through it; content is
// copied out in onPost.
struct Posted {
    std::string name;
    bool hasObject = false;
    void* object = nullptr;
};

// The writable path already ends in a separator, so the name is simply appended.
std::string writable(const std::string& name)
{
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

// For payloads whose length matters more than their content.
std::vector<std::uint8_t> repeat(std::size_t count, std::uint8_t value)
{
    return std::vector<std::uint8_t>(count, value);
}

// memset clears padding as well as fields, so the bytes sent are fully determined. It is meant for
// plain records without constructors or owning members.
template <typename Record>
Record zeroed()
{
    Record record;
    std::memset(&record, 0, sizeof(record));
    return record;
}

} // namespace

class HallRepliesTest : public LoginFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since it prepares the server and the state that the route and the
        // observers rely on.
        LoginFixture::SetUp();
        // The return value is handed back unchanged, so the tests can tell an accepted reply (1)
        // from a refused one (0).
        route = [](int mainId, int subId, const void* data, std::uint16_t length) {
            return HallMessageController::instance()->handleMessage(mainId, subId, data, length);
        };
        for (const char* name : kNames) {
            observe(name);
        }
    }

    void TearDown() override
    {
        // The observers hold this fixture's address, so they go before the base takes down the
        // rest; a post during that work then finds nobody listening.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        LoginFixture::TearDown();
    }

    // Records the post; `onPost` runs inside it, while its object is valid.
    void observe(const std::string& name)
    {
        engine::NotificationCenter::getInstance()->addObserver(
            this,
            [this, name](void* object) {
                // Recorded before the hook runs, so inside onPost the last entry of posted is the
                // current notification.
                posted.push_back({name, object != nullptr, object});
                if (onPost) {
                    onPost(name, object);
                }
            },
            name);
    }

    // Names in the order of posting. Comparing the whole list also catches an extra or repeated
    // notification.
    std::vector<std::string> postedNames() const
    {
        std::vector<std::string> out;
        for (const Posted& p : posted) {
            out.push_back(p.name);
        }
        return out;
    }

    // Pushes one reply and waits until the handler has had it; returns the handler's result.
    int deliver(HallCommand command, const std::vector<std::uint8_t>& payload)
    {
        // Taken before the push, so the new delivery is the one at index before, however many came
        // earlier in the test.
        const std::size_t before = delivered.size();
        EXPECT_TRUE(server.push(command, payload));
        EXPECT_TRUE(waitDelivered(before + 1));
        // EXPECT does not stop the function, so a reply that never arrived has to be caught here
        // before the index is used. The -1 differs from both of the handler's results, 0 and 1,
        // and so fails the caller's check as well.
        if (delivered.size() <= before) {
            return -1;
        }
        EXPECT_EQ(delivered[before].mainId, command.mainId);
        EXPECT_EQ(delivered[before].subId, command.subId);
        EXPECT_EQ(delivered[before].payload, payload) << "the handler saw the bytes the server sent";
        return delivered[before].result;
    }
    // Sends a record as its raw bytes, so its layout in memory is what goes over the wire.
    template <typename Record>
    int deliverRecord(HallCommand command, const Record& record)
    {
        return deliver(command, LoginServerStandIn::bytesOf(record));
    }

    std::vector<Posted> posted;
    // Set by a test to look at an object during the post. It usually captures locals of the test
    // by reference, so it must not be called once the body has returned.
    std::function<void(const std::string&, void*)> onPost;
};

// ---- sign-in ----

TEST_F(HallRepliesTest, SignInFillsTheUserThenPostsThenSavesTheLastLoginThenAsksForServers)
{
    LoginServerStandIn::User user;
    user.userID = 4242;
    user.gameID = 880011;
    user.faceID = 6;
    user.gender = 1;
    user.nickname = "张三";
    // Too large for 32 bits, while the bank score is negative: a field read too narrow or as
    // unsigned would show up in the checks below.
    user.score = 123456789012LL;
    user.bankScore = -5;
    user.roomCards = 17;
    user.panelText = "欢迎回来";
    user.clientAddr = 0x0100007F;
    HallLoginSuccessRecord success = LoginServerStandIn::loginSuccess(user);
    success.wGameIDExtra = 0xBEEF;
    server.on(HALL_LOGIN_BY_ACCOUNT, {LoginServerStandIn::reply(HALL_LOGIN_SUCCESS, success)});

    UserInfo* me = UserInfo::instance();
    me->m_strAccount = "abc";
    me->m_strPassword = "old-pass";
    // The password waits here until the server confirms it. Starting with a different stored one
    // shows which of the two is kept.
    me->m_strPendingPassword = "new-pass";
    // Without this flag the checks inside the hook could be skipped unnoticed if the notification
    // never came.
    bool checkedInside = false;
    onPost = [&](const std::string& name, void*) {
        if (name != "LOGON_LOGON_SUCCESS") {
            return;
        }
        checkedInside = true;
        // The screens see the whole user record when they hear of the sign-in...
        EXPECT_EQ(me->m_dwUserID, 4242u);
        EXPECT_EQ(me->m_strPassword, "new-pass");
        // ...before the last login is saved and before the server list is asked for.
        EXPECT_FALSE(std::filesystem::exists(writable(ZFileUtil::kLastLoginFile)));
        // Nothing was requested before the post. The request itself is waited for further down, so
        // the two checks together fix the order.
        EXPECT_TRUE(server.requests(HALL_SERVER_LIST_QUERY).empty());
    };

    testsupport::LogCapture log;
    connectLogin();
    // The password leaves as its MD5 text; the plain one stays in the pending field.
    SendMsg::sendLoginReq("abc", Util::strToMd5Str("new-pass"), "");
    ASSERT_TRUE(waitDelivered(1));
    EXPECT_EQ(delivered[0].result, 1);
    EXPECT_TRUE(checkedInside);

    EXPECT_EQ(me->m_dwUserID, 4242u);
    EXPECT_EQ(me->m_dwGameID, 880011u);
    EXPECT_EQ(me->m_wGameIDExtra, 0xBEEF);
    EXPECT_EQ(me->m_wFaceID, 6);
    EXPECT_EQ(me->m_cbGender, 1);
    EXPECT_EQ(me->m_strNickName, "张三");
    EXPECT_EQ(me->m_lScore, 123456789012LL);
    EXPECT_EQ(me->m_lBankScore, -5);
    // The room cards of the reply are kept in the open-game count.
    EXPECT_EQ(me->m_dwOpenGameCount, 17u);
    EXPECT_EQ(me->m_strLoginText, "欢迎回来");
    EXPECT_EQ(me->m_dwClientAddr, 0x0100007Fu);
    EXPECT_EQ(me->m_strPassword, "new-pass") << "the confirmed change becomes the stored password";
    EXPECT_TRUE(me->m_strPendingPassword.empty());

    EXPECT_EQ(postedNames(), std::vector<std::string>{"LOGON_LOGON_SUCCESS"});
    // The success notification carries no object; listeners read UserInfo instead, which is why it
    // must be filled before the post.
    EXPECT_FALSE(posted[0].hasObject);
    // The file holds the account name and nothing else.
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(writable(ZFileUtil::kLastLoginFile)), "abc");
    ASSERT_TRUE(server.waitForRequests(HALL_SERVER_LIST_QUERY, 1));
    // The query's body is two bytes, both 0xFF, and it is sent without the test asking for it.
    EXPECT_EQ(server.requests(HALL_SERVER_LIST_QUERY)[0].payload, (std::vector<std::uint8_t>{0xFF, 0xFF}));
    EXPECT_TRUE(log.contains("登录成功。。。"));
    EXPECT_FALSE(log.contains("new-pass"));
}

TEST_F(HallRepliesTest, SignInFailureDropsThePendingPasswordAndPostsTheRecord)
{
    server.on(HALL_LOGIN_BY_ACCOUNT,
              {LoginServerStandIn::reply(HALL_LOGIN_FAILURE, LoginServerStandIn::resultText(3, "密码错误"))});
    std::vector<bool> entering;
    // Installed before the request, because the request reports once by itself.
    SendMsg::setEnteringRoomHook([&](bool value) { entering.push_back(value); });
    UserInfo::instance()->m_strPassword = "old-pass";
    UserInfo::instance()->m_strPendingPassword = "new-pass";
    std::string text;
    onPost = [&](const std::string& name, void* object) {
        // An ASSERT inside a lambda leaves only the lambda; the test goes on and fails at the end.
        ASSERT_EQ(name, "LOGON_LOGON_FAILURE");
        const auto* record = static_cast<const HallResultTextRecord*>(object);
        EXPECT_EQ(record->lResultCode, 3);
        // Copied during the post, because the record may not be read afterwards.
        text = Util::getStringWithTChar(record->szText, kResultTextUnits);
    };

    connectLogin();
    SendMsg::sendLoginReq("abc", Util::strToMd5Str("new-pass"), "");
    ASSERT_TRUE(waitDelivered(1));
    // The hook refers to the local list, so it is taken out before that list goes out of scope.
    SendMsg::setEnteringRoomHook(nullptr);
    EXPECT_EQ(delivered[0].result, 1);
    EXPECT_EQ(text, "密码错误");
    EXPECT_EQ(UserInfo::instance()->m_strPassword, "old-pass");
    EXPECT_TRUE(UserInfo::instance()->m_strPendingPassword.empty());
    // Once by the login request, once by the failure.
    EXPECT_EQ(entering, (std::vector<bool>{false, false}));
    // Lets everything already sent reach the server; only then does an empty request list mean
    // that nothing was asked for.
    flushRequests();
    EXPECT_TRUE(server.requests(HALL_SERVER_LIST_QUERY).empty());
}

// ---- the catalogue ----

TEST_F(HallRepliesTest, CatalogueIsBuiltAcrossSeveralMessages)
{
    // The second argument is the server ID, by which the catalogue tells its entries apart.
    // ddz1Moved repeats ID 11 with another port, address, name and online count, so it must
    // replace ddz1 and not add a fifth entry.
    const tagGameServer ddz1 = LoginServerStandIn::gameServer(200, 11, 9011, "10.0.0.11", "斗地主一", 5);
    const tagGameServer mj1 = LoginServerStandIn::gameServer(628, 12, 9012, "10.0.0.12", "麻将一");
    const tagGameServer zjh = LoginServerStandIn::gameServer(5, 13, 9013, "zjh.example.com", "炸金花");
    const tagGameServer ddz1Moved = LoginServerStandIn::gameServer(200, 11, 9111, "10.0.1.11", "斗地主新", 9);
    const tagGameServer pdk = LoginServerStandIn::gameServer(151, 14, 9014, "10.0.0.14", "跑得快");
    std::vector<std::uint8_t> firstRooms = LoginServerStandIn::bytesOf(std::vector<tagGameServer>{ddz1, mj1});
    // A stray partial record at the end is not read.
    firstRooms.push_back(0x77);
    // One query is answered by eight messages: two room lists, two chat lists, one index, one
    // server list, the notices and the closing message. Later parts build on earlier ones, so they
    // must be handled in the order sent.
    server.on(HALL_SERVER_LIST_QUERY,
              {
                  LoginServerStandIn::reply(HALL_LIST_ROOMS, firstRooms),
                  LoginServerStandIn::reply(HALL_LIST_ROOMS,
                                            LoginServerStandIn::bytesOf(std::vector<tagGameServer>{zjh, ddz1Moved})),
                  LoginServerStandIn::reply(HALL_LIST_ROOM_CHAT,
                                            LoginServerStandIn::bytesOf(std::vector<tagServerChat>{
                                                {11, 1}, {12, 1}, {13, 0}})),
                  LoginServerStandIn::reply(HALL_LIST_ROOM_CHAT,
                                            LoginServerStandIn::bytesOf(std::vector<tagServerChat>{{13, 1}})),
                  LoginServerStandIn::reply(HALL_LIST_SERVER_INDEX,
                                            LoginServerStandIn::bytesOf(std::vector<tagServerIndex>{
                                                {11, 1}, {12, 2}, {11, 1}, {99, 3}})),
                  LoginServerStandIn::reply(HALL_SERVER_LIST, LoginServerStandIn::bytesOf(pdk)),
                  LoginServerStandIn::reply(HALL_SYSTEM_MESSAGES,
                                            LoginServerStandIn::bytesOf(std::vector<MSG_GP_SendMessage>{
                                                LoginServerStandIn::notice("公告一"),
                                                LoginServerStandIn::notice("公告二")})),
                  LoginServerStandIn::reply(HALL_SERVER_LIST_DONE, std::vector<std::uint8_t>{}),
              });
    std::uint16_t listedServer = 0;
    onPost = [&](const std::string& name, void* object) {
        if (name == "LOGON_SERVER_LIST") {
            listedServer = static_cast<const tagGameServer*>(object)->wServerID;
        }
    };

    connectLogin();
    SendMsg::sendServerList();
    // One delivery for each of the eight scripted replies.
    ASSERT_TRUE(waitDelivered(8));
    for (const logintest::Delivered& d : delivered) {
        EXPECT_EQ(d.result, 1) << d.mainId << "/" << d.subId;
    }

    DataManager* store = DataManager::getInstance();
    const std::vector<tagGameServer*> list = store->getServerList();
    ASSERT_EQ(list.size(), 4u);
    // EXPECT_EQ takes its arguments by reference, which cannot bind to a field of a packed record.
    // The unary plus makes a temporary copy and turns a 16-bit field into an int.
    EXPECT_EQ(+list[0]->wServerID, 11);
    EXPECT_EQ(+list[1]->wServerID, 12);
    EXPECT_EQ(+list[2]->wServerID, 13);
    // IDs 11 and 12 come from the first message, 13 from the second and 14 from the separate
    // server list. The replaced entry 11 keeps its first place.
    EXPECT_EQ(+list[3]->wServerID, 14);
    EXPECT_EQ(Util::getStringWithTChar(list[0]->szServerName, kNameUnits), "斗地主新") << "replaced in place";
    EXPECT_EQ(+list[0]->wServerPort, 9111);
    EXPECT_EQ(+list[0]->dwOnLineCount, 9u);
    EXPECT_EQ(Util::getStringWithTChar(list[2]->szServerAddr, kNameUnits), "zjh.example.com");

    const std::vector<tagServerChat*> chats = store->getServerChatList();
    // Four entries were sent for three servers, as 13 came twice: first with flag 0, then with
    // flag 1.
    ASSERT_EQ(chats.size(), 3u);
    EXPECT_EQ(+store->getServerChat(13)->cbFlag, 1) << "the later message's flag holds";
    EXPECT_EQ(store->getServerIndexList().size(), 3u) << "the repeated (11, 1) pair is kept once";
    ASSERT_NE(store->getServerIndexByTypeID(2), nullptr);
    EXPECT_EQ(+store->getServerIndexByTypeID(2)->wServerID, 12);
    EXPECT_EQ(store->getServerIndexByTypeID(3), nullptr) << "server 99 is not in the catalogue";

    // Each call takes the oldest notice off the queue; an empty queue gives an empty string.
    EXPECT_EQ(store->getMessage(), "公告一");
    EXPECT_EQ(store->getMessage(), "公告二");
    EXPECT_EQ(store->getMessage(), "");

    // The two room lists post nothing themselves. Screens hear of the catalogue through these two
    // notifications, one post each.
    EXPECT_EQ(postedNames(), (std::vector<std::string>{"LOGON_SERVER_LIST", "GAME_AUTO_ENTER"}));
    EXPECT_EQ(listedServer, 14) << "the server-list notification carries the raw array";

    // Online counts for the catalogue, in one reply; unknown servers are skipped.
    EXPECT_EQ(deliver(HALL_ONLINE_COUNTS, LoginServerStandIn::onlineCounts({{12, 300}, {55, 1}, {14, 7}})), 1);
    EXPECT_EQ(+store->getGameServer(12)->dwOnLineCount, 300u);
    EXPECT_EQ(+store->getGameServer(14)->dwOnLineCount, 7u);
    // Server 11 is missing from the counts, so it keeps the 9 that came with its replaced record.
    EXPECT_EQ(+store->getGameServer(11)->dwOnLineCount, 9u);
    // The unknown server 55 was skipped and not added.
    EXPECT_EQ(store->getServerList().size(), 4u);
}

// A notice message stands for the whole queue, not an addition to it: three notices, then one,
// then none leave counts of 3, 1 and 0.
TEST_F(HallRepliesTest, NoticeListReplacesTheQueueAndAnEmptyOneEmptiesIt)
{
    connectLogin();
    const auto three = LoginServerStandIn::bytesOf(std::vector<MSG_GP_SendMessage>{
        LoginServerStandIn::notice("a"), LoginServerStandIn::notice("b"), LoginServerStandIn::notice("c")});
    EXPECT_EQ(deliver(HALL_SYSTEM_MESSAGES, three), 1);
    EXPECT_EQ(DataManager::getInstance()->messageCount(), 3u);
    EXPECT_EQ(deliver(HALL_SYSTEM_MESSAGES, LoginServerStandIn::bytesOf(LoginServerStandIn::notice("d"))), 1);
    EXPECT_EQ(DataManager::getInstance()->messageCount(), 1u);
    // An empty payload is valid here, unlike for the replies with a size rule; it means that there
    // are no notices.
    EXPECT_EQ(deliver(HALL_SYSTEM_MESSAGES, {}), 1);
    EXPECT_EQ(DataManager::getInstance()->messageCount(), 0u);
}

TEST_F(HallRepliesTest, AntiCheatListOfNineBytesHoldsThreeEntries)
{
    connectLogin();
    // An entry takes three bytes, a 16-bit server ID with the low byte first and then the flag.
    // The nine bytes read as (1, 1), (2, 0) and (3, 1).
    EXPECT_EQ(deliver(HALL_LIST_ROOM_CHAT, {1, 0, 1, 2, 0, 0, 3, 0, 1}), 1);
    const auto chats = DataManager::getInstance()->getServerChatList();
    ASSERT_EQ(chats.size(), 3u);
    EXPECT_EQ(+chats[2]->wServerID, 3);
    EXPECT_EQ(+chats[2]->cbFlag, 1);
}

// ---- size refusals ----

struct RefusalCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    HallCommand command;
    std::vector<std::uint8_t> payload;
};

// googletest finds this by its name and parameter type, and prints the case name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixed-size cases sit one byte beside the accepted size, for example 706 and 708 around the
// 707 of a login success, so a check that tests only one direction lets one of them through.
std::vector<RefusalCase> refusalCases()
{
    // Builds an online-count reply: a 16-bit count with the low byte first, then zeroed entries.
    // An entry takes six bytes, so one needs 2 + 6 = 8 bytes in total and two need 14. total must
    // be at least 2, as the count is written without a check.
    auto withCount = [](std::uint16_t count, std::size_t total) {
        std::vector<std::uint8_t> bytes(total, 0);
        bytes[0] = static_cast<std::uint8_t>(count & 0xFF);
        bytes[1] = static_cast<std::uint8_t>(count >> 8);
        return bytes;
    };
    // Most payloads are filled with ones, not zeros, so a handler that copied fields before
    // checking the size would leave visible traces in the state. The count cases fail in both
    // directions: nine bytes for one entry is one too many, eight bytes for two entries is six too
    // few, and 0xFFFF entries are declared where only two would fit.
    return {
        {"LoginSuccessShort", HALL_LOGIN_SUCCESS, repeat(706, 1)},
        {"LoginSuccessLong", HALL_LOGIN_SUCCESS, repeat(708, 1)},
        {"LoginSuccessEmpty", HALL_LOGIN_SUCCESS, {}},
        {"OnlineCountsOneByte", HALL_ONLINE_COUNTS, {1}},
        {"OnlineCountsEmpty", HALL_ONLINE_COUNTS, {}},
        {"OnlineCountsNineBytesForOne", HALL_ONLINE_COUNTS, withCount(1, 9)},
        {"OnlineCountsDeclaringMoreThanSent", HALL_ONLINE_COUNTS, withCount(2, 8)},
        {"OnlineCountsDeclaringHuge", HALL_ONLINE_COUNTS, withCount(0xFFFF, 14)},
        {"ReliefSuccessShort", HALL_RELIEF_SUCCESS, repeat(259, 1)},
        {"ReliefSuccessLong", HALL_RELIEF_SUCCESS, repeat(261, 1)},
        {"ReliefFailureShort", HALL_RELIEF_FAILURE, repeat(259, 1)},
        {"SharePrizeLong", HALL_SHARE_PRIZE_RESULT, repeat(261, 1)},
        {"TipsNotAMultiple", HALL_TIPS, repeat(200, 1)},
        {"LotteryConfigShort", HALL_LOTTERY_CONFIG, repeat(260, 1)},
        {"LotteryResultLong", HALL_LOTTERY_RESULT, repeat(270, 1)},
        {"LotteryRecordShort", HALL_LOTTERY_RECORD, repeat(124, 0)},
        {"LotteryRecordLong", HALL_LOTTERY_RECORD, repeat(126, 0)},
        {"OpenGameCountShort", HALL_OPEN_GAME_COUNT, {1, 2, 3}},
        {"OpenGameCountLong", HALL_OPEN_GAME_COUNT, {1, 2, 3, 4, 5}},
        {"ShareAddressShort", HALL_SHARE_ADDRESS, repeat(255, 0x41)},
        {"ShareAddressLong", HALL_SHARE_ADDRESS, repeat(257, 0x41)},
        {"FaceImageWithoutItsIds", HALL_FACE_IMAGE, repeat(7, 1)},
    };
}

// Adds the parameter to the same fixture, so each case gets its own server, connection and
// observers.
class SizeRefusalTest : public HallRepliesTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SizeRefusalTest, RefusedWithAnErrorLineAndNoChange)
{
    // The values set here are markers. Each belongs to a reply in the list that would overwrite it
    // if accepted, and all of them are compared again after the refusal.
    UserInfo* me = UserInfo::instance();
    me->m_dwUserID = 7;
    me->m_strShareAddress = "https://share.example.com/keep";
    me->m_dwCustomFaceID = 3;
    me->m_dwOpenGameCount = 9;
    DataManager* store = DataManager::getInstance();
    // Gives the online-count cases an entry to spoil: its count of 4 must survive.
    store->insertServer(LoginServerStandIn::gameServer(200, 1, 9001, "10.0.0.1", "one", 4));
    CMD_GP_DailyLotteryRecordResult lottery = zeroed<CMD_GP_DailyLotteryRecordResult>();
    // The lottery-record payloads are all zeros, which would mean mode 0, and that mode empties
    // the list. The one record stored here therefore disappears if such a payload is acted on.
    store->insertDailyLotteryRecord(lottery);
    // Counts the files in the writable folder, since a refused face picture or sign-in must not
    // leave one behind.
    const std::size_t filesBefore = std::distance(
        std::filesystem::directory_iterator(engine::FileUtils::getInstance()->getWritablePath()), {});

    connectLogin();
    testsupport::LogCapture log;
    // Zero is the handler's answer for a refused reply; an accepted one gives 1.
    EXPECT_EQ(deliver(GetParam().command, GetParam().payload), 0);
    EXPECT_TRUE(log.contains("ERROR !!!"));

    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(me->m_dwUserID, 7u);
    EXPECT_EQ(me->m_strShareAddress, "https://share.example.com/keep");
    EXPECT_EQ(me->m_dwCustomFaceID, 3u);
    EXPECT_EQ(me->m_dwOpenGameCount, 9u);
    EXPECT_EQ(+store->getGameServer(1)->dwOnLineCount, 4u);
    EXPECT_EQ(store->getDailyLotteryRecords().size(), 1u);
    const std::size_t filesAfter = std::distance(
        std::filesystem::directory_iterator(engine::FileUtils::getInstance()->getWritablePath()), {});
    EXPECT_EQ(filesAfter, filesBefore) << "no file was written";
    // An accepted sign-in would ask for the server list, so the requests are flushed before their
    // absence is checked.
    flushRequests();
    EXPECT_TRUE(server.requests(HALL_SERVER_LIST_QUERY).empty());
}

// Uses the case names as test names, so a single refusal can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Replies, SizeRefusalTest, ::testing::ValuesIn(refusalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HallRepliesTest, LoginSizeErrorNamesTheHandlerAndTheRecordSize)
{
    connectLogin();
    testsupport::LogCapture log;
    EXPECT_EQ(deliver(HALL_LOGIN_SUCCESS, repeat(706, 0)), 0);
    // The logged size is that of the expected record, 707, and not the 706 bytes that arrived.
    EXPECT_TRUE(log.contains(" ERROR !!! subLoginSuccess,sizeof=707 "));
}

// The counterpart of the refusals: the same replies at their exact sizes. A check that refused
// everything would pass the tests above and fail here.
TEST_F(HallRepliesTest, ExactSizesAreAccepted)
{
    connectLogin();
    // Content plays no part in the size rule, so zeroed records are accepted.
    EXPECT_EQ(deliver(HALL_RELIEF_SUCCESS, repeat(260, 0)), 1);
    EXPECT_EQ(deliver(HALL_RELIEF_FAILURE, repeat(260, 0)), 1);
    EXPECT_EQ(deliver(HALL_SHARE_PRIZE_RESULT, repeat(260, 0)), 1);
    EXPECT_EQ(deliver(HALL_LOTTERY_CONFIG, repeat(261, 0)), 1);
    EXPECT_EQ(deliver(HALL_LOTTERY_RESULT, repeat(269, 0)), 1);
    EXPECT_EQ(deliver(HALL_OPEN_GAME_COUNT, {4, 0, 0, 0}), 1);
    EXPECT_EQ(deliver(HALL_TIPS, repeat(208, 0)), 1);
    // Each accepted reply posts once, in the order of delivery.
    EXPECT_EQ(postedNames(),
              (std::vector<std::string>{"LOGON_REQ_RELIEF_SUCCESS", "LOGON_REQ_RELIEF_FAIL", "LOGON_SHARE_PRIZE_RESULT",
                                        "LOGON_DAILY_LOTTERY_CONFIG_RESULT", "LOGON_DAILY_LOTTERY_RESULT",
                                        "LOGON_RES_OPENGAMECOUNT", "GET_TISHI_INFO"}));
}

// ---- face pictures ----

TEST_F(HallRepliesTest, FacePictureIsSavedUnderItsOwnerAndOnlyTheOwnOneChangesTheOwnFace)
{
    UserInfo* me = UserInfo::instance();
    // Makes 77 the signed-in player; the first picture below belongs to 88, the second to 77.
    me->m_dwUserID = 77;
    me->m_dwCustomFaceID = 0;
    std::uint32_t postedOwner = 0;
    onPost = [&](const std::string& name, void* object) {
        if (name == "LOGON_CUSTOM_FACE_RESULT") {
            // Read during the post, as the record is not valid later.
            postedOwner = static_cast<const HallFaceImageRecord*>(object)->dwUserID;
        }
    };
    connectLogin();

    EXPECT_EQ(deliverRecord(HALL_FACE_IMAGE, LoginServerStandIn::faceImage(88, 5, 0xA8)), 1);
    const std::vector<unsigned char> other = engine::FileUtils::getInstance()->getDataFromFile(writable("88.png"));
    // The file holds the picture bytes alone, without the two IDs in front of them. Checking the
    // first and the last byte shows that neither end was cut or shifted.
    ASSERT_EQ(other.size(), 14400u);
    EXPECT_EQ(other.front(), 0xA8);
    EXPECT_EQ(other.back(), 0xA8);
    EXPECT_EQ(me->m_dwCustomFaceID, 0u) << "another player's picture leaves the own face alone";
    EXPECT_EQ(postedOwner, 88u);

    EXPECT_EQ(deliverRecord(HALL_FACE_IMAGE, LoginServerStandIn::faceImage(77, 9, 0x77)), 1);
    EXPECT_EQ(me->m_dwCustomFaceID, 9u);
    // Another fill value than the first picture's, so the two files cannot be confused.
    EXPECT_EQ(engine::FileUtils::getInstance()->getDataFromFile(writable("77.png")).front(), 0x77);
    // Listeners hear of both pictures; only the change to the own face depends on the owner.
    EXPECT_EQ(posted.size(), 2u);
}

TEST_F(HallRepliesTest, FacePictureNamesAreNumbersInsideTheWritableFolder)
{
    connectLogin();
    const std::filesystem::path folder = engine::FileUtils::getInstance()->getWritablePath();
    // Walks subfolders too, so a file written into a new folder would be noticed. The names are
    // sorted because directory iteration has no fixed order.
    auto filesNow = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            names.push_back(std::filesystem::relative(entry.path(), folder).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    // The baseline is taken after connecting, so files made by the set-up do not count as new.
    const std::vector<std::string> before = filesNow();

    // Owner bytes that would spell "../x" if the owner were taken as text.
    HallFaceImageRecord record = LoginServerStandIn::faceImage(0, 1, 0x01);
    // Copying the bytes puts exactly this text on the wire. The expected number is read back in
    // the same way, so the test does not depend on the byte order of the machine.
    std::memcpy(&record.dwUserID, "../x", 4);
    std::uint32_t dotsOwner = 0;
    std::memcpy(&dotsOwner, "../x", 4);
    EXPECT_EQ(deliverRecord(HALL_FACE_IMAGE, record), 1);
    // The largest 32-bit owner must come out as 4294967295; printed as a signed number it would be
    // -1.
    EXPECT_EQ(deliverRecord(HALL_FACE_IMAGE, LoginServerStandIn::faceImage(0xFFFFFFFF, 1, 0x02)), 1);

    std::vector<std::string> expected = before;
    expected.push_back(std::to_string(dotsOwner) + ".png");
    expected.push_back("4294967295.png");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesNow(), expected) << "exactly the two numbered pictures were added, directly in the folder";
    // The writable path ends in a separator, so the first parent_path() only strips that, and the
    // second reaches the enclosing folder, where the relative name would have led.
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path().parent_path() / "x.png"));
}

TEST_F(HallRepliesTest, FaceUpdateAsksForThePictureOnlyWhenThereIsOne)
{
    connectLogin();
    // The first value is the ordinary face, the second the custom one; zero means that there is no
    // custom picture to fetch.
    HallFaceUpdateRecord update{12, 0};
    EXPECT_EQ(deliverRecord(HALL_FACE_UPDATE, update), 1);
    EXPECT_EQ(UserInfo::instance()->m_wFaceID, 12);
    EXPECT_EQ(UserInfo::instance()->m_dwCustomFaceID, 0u);
    // The flush makes sure that a picture query, had one been sent, would be visible to the check
    // below.
    flushRequests();
    EXPECT_TRUE(server.requests(HALL_FACE_IMAGE_QUERY).empty());

    update = {13, 4321};
    EXPECT_EQ(deliverRecord(HALL_FACE_UPDATE, update), 1);
    EXPECT_EQ(UserInfo::instance()->m_wFaceID, 13);
    EXPECT_EQ(UserInfo::instance()->m_dwCustomFaceID, 4321u);
    ASSERT_TRUE(server.waitForRequests(HALL_FACE_IMAGE_QUERY, 1));
    // The query starts with the custom face ID as four bytes, low byte first.
    EXPECT_EQ(logintest::readLE(server.requests(HALL_FACE_IMAGE_QUERY)[0].payload, 0, 4), 4321u);
}

// The face fields get values other than zero first, so an overwrite by the zeroed part of the bill
// record would be seen.
TEST_F(HallRepliesTest, BillItemLeavesTheFacesAlone)
{
    UserInfo::instance()->m_wFaceID = 4;
    UserInfo::instance()->m_dwCustomFaceID = 8;
    connectLogin();
    MSG_GR_QUERY_GameBillInfo_Data bill = zeroed<MSG_GR_QUERY_GameBillInfo_Data>();
    bill.dwTotalCount = 3;
    bill.nKind = 1;
    std::uint32_t total = 0;
    onPost = [&](const std::string&, void* object) {
        // Copied out during the post; this reply causes a single notification, so its name need
        // not be tested here.
        total = static_cast<const MSG_GR_QUERY_GameBillInfo_Data*>(object)->dwTotalCount;
    };
    EXPECT_EQ(deliverRecord(HALL_BILL_ITEM, bill), 1);
    EXPECT_EQ(postedNames(), std::vector<std::string>{"LOGON_BILL_INFO"});
    EXPECT_EQ(total, 3u);
    EXPECT_EQ(UserInfo::instance()->m_wFaceID, 4);
    EXPECT_EQ(UserInfo::instance()->m_dwCustomFaceID, 8u);
}

// ---- the other replies ----

TEST_F(HallRepliesTest, LotteryRecordsFollowTheirModeByte)
{
    connectLogin();
    CMD_GP_DailyLotteryRecordResult record = zeroed<CMD_GP_DailyLotteryRecordResult>();
    // Mode 1 adds the record to the list. Modes 2, 7 and 0 follow below, each sent with an
    // otherwise valid record.
    record.cbMode = 1;
    for (int i = 0; i < 3; ++i) {
        // The day numbers the records 1 to 3, so the last entry shows that the order of arrival is
        // kept.
        record.stTime.wDay = static_cast<std::uint16_t>(i + 1);
        EXPECT_EQ(deliverRecord(HALL_LOTTERY_RECORD, record), 1);
    }
    // Mode 2 closes the list: it adds nothing, so the size stays at 3, and it is the one mode here
    // that posts.
    record.cbMode = 2;
    EXPECT_EQ(deliverRecord(HALL_LOTTERY_RECORD, record), 1);
    const auto list = DataManager::getInstance()->getDailyLotteryRecords();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(+list[2]->stTime.wDay, 3);
    EXPECT_EQ(postedNames(), std::vector<std::string>{"LOGON_DAILY_LOTTERY_RECORD_RESULT"});
    EXPECT_FALSE(posted[0].hasObject);

    // An unknown mode is accepted and ignored, without touching the list.
    record.cbMode = 7;
    EXPECT_EQ(deliverRecord(HALL_LOTTERY_RECORD, record), 1);
    EXPECT_EQ(DataManager::getInstance()->getDailyLotteryRecords().size(), 3u);
    // Mode 0 empties the list, ready for a new run of records.
    record.cbMode = 0;
    EXPECT_EQ(deliverRecord(HALL_LOTTERY_RECORD, record), 1);
    EXPECT_TRUE(DataManager::getInstance()->getDailyLotteryRecords().empty());
    // Still the one post from mode 2; neither the unknown mode nor the clearing tells the
    // listeners anything.
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(HallRepliesTest, LotteryRecordsStopAtTheirCap)
{
    // A server (or a forger) sending records without end must not grow the list without end.
    DataManager* store = DataManager::getInstance();
    CMD_GP_DailyLotteryRecordResult record = zeroed<CMD_GP_DailyLotteryRecordResult>();
    record.cbMode = 1;
    // Filled directly through the store, which spares a round trip over the connection for each
    // record. The handler then meets a list that is already full.
    for (std::size_t i = 0; i < DataManager::kMaxLotteryRecords; ++i) {
        ASSERT_TRUE(store->insertDailyLotteryRecord(record));
    }
    connectLogin();
    testsupport::LogCapture log;
    // The stored records have day 0, so a 9 at the end would show that the extra one had been kept
    // or had pushed out another.
    record.stTime.wDay = 9;
    EXPECT_EQ(deliverRecord(HALL_LOTTERY_RECORD, record), 0);
    EXPECT_TRUE(log.contains("subLotteryRecord ERROR !!!"));
    const auto list = store->getDailyLotteryRecords();
    ASSERT_EQ(list.size(), DataManager::kMaxLotteryRecords);
    EXPECT_EQ(+list.back()->stTime.wDay, 0) << "the refused record is not kept";
    EXPECT_TRUE(posted.empty());
}

TEST_F(HallRepliesTest, TheServerIndexStopsAtItsCap)
{
    // Every entry is searched for on insert: an index without end would stall the main thread.
    std::vector<tagServerIndex> entries;
    // One entry more than the cap. The IDs differ, so none is dropped as a duplicate. The counter
    // is 16 bits wide, so the cap has to stay below 65534: with a higher one the counter would
    // wrap and the loop would never end.
    for (std::uint16_t id = 1; id <= DataManager::kMaxServerIndexRecords + 1; ++id) {
        entries.push_back(tagServerIndex{id, 1});
    }
    connectLogin();
    testsupport::LogCapture log;
    // The result is 0 although most of the message was taken: the entries up to the cap stay, and
    // only the one beyond it is turned away.
    EXPECT_EQ(deliver(HALL_LIST_SERVER_INDEX, LoginServerStandIn::bytesOf(entries)), 0);
    EXPECT_TRUE(log.contains("subServerIndexList ERROR !!!"));
    const auto list = DataManager::getInstance()->getServerIndexList();
    ASSERT_EQ(list.size(), DataManager::kMaxServerIndexRecords);
    // IDs start at 1 and are kept in order, so the last one kept equals the cap.
    EXPECT_EQ(+list.back()->wServerID, static_cast<int>(DataManager::kMaxServerIndexRecords));
}

TEST_F(HallRepliesTest, RecordRepliesSetTheReplyCountAndPostTheRawArray)
{
    connectLogin();
    UserInfo* me = UserInfo::instance();
    std::vector<CMD_GP_GetTableRecordResult> tables(3, zeroed<CMD_GP_GetTableRecordResult>());
    // Only the first record is marked, because the notification passes a pointer to the start of
    // the array; its length is in m_dwReplyCount.
    tables[0].dwTableNumber = 123456;
    std::uint32_t firstTable = 0;
    onPost = [&](const std::string& name, void* object) {
        if (name == "LOGON_REQ_ZHANJI_RESULT") {
            firstTable = static_cast<const CMD_GP_GetTableRecordResult*>(object)->dwTableNumber;
        }
    };
    EXPECT_EQ(deliver(HALL_TABLE_RECORDS, LoginServerStandIn::bytesOf(tables)), 1);
    EXPECT_EQ(me->m_dwReplyCount, 3u);
    EXPECT_EQ(firstTable, 123456u);
    // 112 * 2 + 5 = 229 bytes hold two whole records, and the five bytes left over are dropped
    // without refusing the reply.
    EXPECT_EQ(deliver(HALL_TABLE_ROUNDS, repeat(112 * 2 + 5, 0)), 1);
    EXPECT_EQ(me->m_dwReplyCount, 2u) << "a partial record is not counted";
    EXPECT_EQ(deliver(HALL_REPLAY_DATA, repeat(1234, 9)), 1);
    // Replay data has no records, so the count is the number of bytes. A listener needs it to know
    // how far it may read.
    EXPECT_EQ(me->m_dwReplyCount, 1234u);
    // Tips arriving while a record screen is open keep their own count.
    EXPECT_EQ(deliver(HALL_TIPS, repeat(sizeof(HallTipRecord) * 2, 0)), 1);
    EXPECT_EQ(me->m_dwReplyCount, 1234u) << "the tips overwrote the record screens' count";
    EXPECT_EQ(me->m_dwTipCount, 2u);
    EXPECT_EQ(postedNames(), (std::vector<std::string>{"LOGON_REQ_ZHANJI_RESULT", "LOGON_REQ_ZHANJIPLAY_RESULT",
                                                       "LOGON_REQ_REPLAYDATA_RESULT", "GET_TISHI_INFO"}));
}

TEST_F(HallRepliesTest, BankRepliesUpdateTheScores)
{
    connectLogin();
    HallBankInfoRecord info = zeroed<HallBankInfoRecord>();
    info.lScore = 1000;
    info.lBankScore = 2000;
    EXPECT_EQ(deliverRecord(HALL_BANK_INFO, info), 1);
    EXPECT_EQ(UserInfo::instance()->m_lScore, 1000);
    EXPECT_EQ(UserInfo::instance()->m_lBankScore, 2000);
    // The bank information only refreshes the two scores; the post comes with the success reply
    // below.
    EXPECT_TRUE(posted.empty());

    HallBankSuccessRecord done = zeroed<HallBankSuccessRecord>();
    done.lScore = -1;
    // Beyond 32 bits, next to a negative score: both fields must be read as signed 64-bit values.
    done.lBankScore = 1LL << 40;
    EXPECT_EQ(deliverRecord(HALL_BANK_SUCCESS, done), 1);
    EXPECT_EQ(UserInfo::instance()->m_lScore, -1);
    EXPECT_EQ(UserInfo::instance()->m_lBankScore, 1LL << 40);

    std::string failure;
    onPost = [&](const std::string& name, void* object) {
        if (name == "LOGON_USER_INSURE_FAILURE") {
            // Here the object is the text itself as a C string, not a result record as with a
            // failed sign-in.
            failure = static_cast<const char*>(object);
        }
    };
    EXPECT_EQ(deliverRecord(HALL_BANK_FAILURE, LoginServerStandIn::resultText(1, "银行密码错误")), 1);
    EXPECT_EQ(failure, "银行密码错误");
    EXPECT_EQ(postedNames(), (std::vector<std::string>{"LOGON_TRANSFER_SUCCESS", "LOGON_USER_INSURE_FAILURE"}));
}

TEST_F(HallRepliesTest, ShortRepliesWithoutASizeRuleAreReadZeroFilled)
{
    connectLogin();
    // Ten bytes of a 260-byte record: observers still get a whole record, its text cut short.
    std::vector<std::uint8_t> shortText = LoginServerStandIn::bytesOf(LoginServerStandIn::resultText(5, "abcdefgh"));
    // Ten bytes are the four of the result code and six of text. A text unit takes two bytes, so
    // three units remain, abc, and the zero fill behind them ends the string.
    shortText.resize(10);
    std::string seen;
    onPost = [&](const std::string& name, void* object) {
        if (name == "LOGON_LOGON_FAILURE" || name == "LOGON_OPERATE_SUCCESS") {
            seen = Util::getStringWithTChar(static_cast<const HallResultTextRecord*>(object)->szText,
                                            kResultTextUnits);
        } else if (name == "LOGON_USER_INSURE_FAILURE") {
            seen = static_cast<const char*>(object);
        }
    };
    EXPECT_EQ(deliver(HALL_LOGIN_FAILURE, shortText), 1);
    EXPECT_EQ(seen, "abc");
    // Cleared between the replies, so a notification that never came cannot pass on the text of
    // the one before.
    seen.clear();
    EXPECT_EQ(deliver(HALL_ACTION_SUCCESS, shortText), 1);
    EXPECT_EQ(seen, "abc");
    seen.clear();
    // Half of the first text unit arrived: the missing byte reads as zero.
    EXPECT_EQ(deliver(HALL_BANK_FAILURE, {1, 0, 0, 0, 'x'}), 1);
    EXPECT_EQ(seen, "x");

    // A face update cut after the face ID has no custom face.
    EXPECT_EQ(deliver(HALL_FACE_UPDATE, {3, 0, 9}), 1);
    EXPECT_EQ(UserInfo::instance()->m_wFaceID, 3);
    // The third byte is the lowest one of the custom face ID. The three that did not arrive read
    // as zero, which makes the ID 9.
    EXPECT_EQ(UserInfo::instance()->m_dwCustomFaceID, 9u);
}

TEST_F(HallRepliesTest, ShareAddressIsKept)
{
    connectLogin();
    HallShareAddressRecord record = zeroed<HallShareAddressRecord>();
    // Converts to the two-byte units of the record. The limit is in units, not bytes, and the rest
    // of the zeroed field ends the text.
    Util::createTCHARWithString("https://share.example.com/t/1", record.szAddress, kResultTextUnits);
    testsupport::LogCapture log;
    EXPECT_EQ(deliverRecord(HALL_SHARE_ADDRESS, record), 1);
    EXPECT_EQ(UserInfo::instance()->m_strShareAddress, "https://share.example.com/t/1");
    EXPECT_TRUE(log.contains("Get Share Address-------------"));
    // The address is only stored; a screen reads it from UserInfo when it needs it.
    EXPECT_TRUE(posted.empty());
}

TEST_F(HallRepliesTest, ActionFailureDropsThePendingPasswordAndShowsTheText)
{
    // The prompt is shown in the running scene, so one has to exist before the failure arrives,
    // and the frame lets the director take it up.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    testsupport::runFrames(1);
    UserInfo::instance()->m_strPassword = "old-pass";
    UserInfo::instance()->m_strPendingPassword = "new-pass";
    connectLogin();
    testsupport::LogCapture log;
    EXPECT_EQ(deliverRecord(HALL_ACTION_FAILURE, LoginServerStandIn::resultText(1, "原密码错误")), 1);
    EXPECT_EQ(postedNames(), std::vector<std::string>{"LOGON_OPERATE_FAILURE"});
    // A refused change must not leave its password behind, where a later confirmation would store
    // it as the valid one.
    EXPECT_TRUE(UserInfo::instance()->m_strPendingPassword.empty());
    EXPECT_EQ(UserInfo::instance()->m_strPassword, "old-pass");
    // Fatal, because the next line reads the text through the pointer.
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "原密码错误");
    EXPECT_TRUE(log.contains("操作失败"));
    EXPECT_TRUE(log.contains(" 接受到操作失败信息 option fail 原密码错误"));
}

TEST_F(HallRepliesTest, UnknownCommandsAreTakenWithoutEffect)
{
    connectLogin();
    // An unknown main command, followed by known main commands with unknown sub-commands. The
    // result is 1, the same as for a handled reply; 0 is kept for those that were refused.
    EXPECT_EQ(deliver({7, 1}, repeat(10, 1)), 1);
    EXPECT_EQ(deliver({HALL_MAIN_USER_SERVICE, 999}, repeat(10, 1)), 1);
    EXPECT_EQ(deliver({HALL_MAIN_LOGIN, 55}, {}), 1);
    EXPECT_EQ(deliver({HALL_MAIN_LIST, 104}, repeat(3, 1)), 1);
    EXPECT_EQ(deliver({HALL_MAIN_SERVER_LIST, 999}, {}), 1);
    EXPECT_TRUE(posted.empty());
    // Nothing was posted and no entry was made from the payload bytes.
    EXPECT_TRUE(DataManager::getInstance()->getServerList().empty());
}
