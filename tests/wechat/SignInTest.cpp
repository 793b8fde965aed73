// Sign-in paths against the HTTPS stand-in: a fresh code, a young token, a refresh, a refresh
// that fails into a new authorisation, WeChat's error answers and replies that must be refused.

#include "WeChatFixture.h"

#include "core/PromptLayer.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <fstream>
#include <iterator>

using namespace wechattest;
using testsupport::HttpsResponse;

namespace {

// What the disk holds once the writes handed to the writer thread have landed.
std::string fileText(const std::string& path)
{
    // Both settings files are read through here, so the wait keeps a check for secrets from
    // passing just because a write is still pending.
    engine::FileUtils::getInstance()->waitForWrites();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Logged when a new authorisation tries to call the Java method weixinLogin and cannot. "()V" is
// the JNI signature for no arguments and no result. The tests take this line as the sign that the
// authorisation was started.
constexpr const char* kNoVmAuthStart = "AppActivity.weixinLogin ()V not called";

} // namespace

class SignInTest : public WeChatFixture {};

TEST_F(SignInTest, FreshCodeFetchesTokensAndProfileAndKeepsSecretsOutOfPlainFiles)
{
    // Sign-in from a code takes two requests: the code is exchanged for tokens, then the tokens
    // fetch the profile. Both replies are registered before anything is sent.
    server.on("/sns/oauth2/access_token", HttpsResponse{200, tokenReply()});
    server.on("/sns/userinfo", HttpsResponse{200, profileReply("https:\\/\\/thirdwx.qlogo.cn\\/mmopen\\/abc\\/132")});

    startAuth();
    // Nothing has been saved yet, so the saved-token paths do not apply and a new authorisation is
    // called for. The test then supplies the code that WeChat would have returned.
    EXPECT_TRUE(logs.contains("refresh token has out of time"));
    login()->codeResponseAndroid(kCode, kAppId, kSecret);
    EXPECT_TRUE(login()->isBusy());
    ASSERT_TRUE(waitForResult());
    // Results are pairs of code and message; 0 with an empty message means success.
    EXPECT_EQ(results[0], std::make_pair(0, std::string()));
    EXPECT_FALSE(login()->isBusy());

    const auto tokenRequests = server.requests("/sns/oauth2/access_token");
    ASSERT_EQ(tokenRequests.size(), 1u);
    const auto& query = tokenRequests[0].query;
    EXPECT_EQ(tokenRequests[0].method, "GET");
    EXPECT_EQ(query.at("appid"), kAppId);
    EXPECT_EQ(query.at("secret"), kSecret);
    EXPECT_EQ(query.at("code"), kCode);
    EXPECT_EQ(query.at("grant_type"), "authorization_code");
    EXPECT_EQ(tokenRequests[0].headers.at("content-type"), "application/json;charset=utf-8");

    const auto profileRequests = server.requests("/sns/userinfo");
    ASSERT_EQ(profileRequests.size(), 1u);
    // No token was stored beforehand, so this one must have come from the token reply.
    EXPECT_EQ(profileRequests[0].query.at("access_token"), kAccessToken);
    EXPECT_EQ(profileRequests[0].query.at("openid"), kOpenId);

    // Escapes are JSON's own: "\/" is a slash, "\"" a quote, "\u5c0f" a character.
    EXPECT_EQ(login()->getHeadImgUrl(), "https://thirdwx.qlogo.cn/mmopen/abc/132");
    EXPECT_EQ(login()->getNickname(), "小明 \"Ming\"");
    EXPECT_EQ(login()->getSex(), 2);
    EXPECT_EQ(login()->getOpenID(), kOpenId);
    EXPECT_EQ(login()->getUnionID(), kUnionId);
    EXPECT_EQ(login()->getProvince(), "Guangdong");
    EXPECT_EQ(login()->getCountry(), "CN");

    engine::UserDefault* settings = engine::UserDefault::getInstance();
    EXPECT_DOUBLE_EQ(settings->getDoubleForKey(WeChatLogin::kAccessTimeKey), kNow);
    EXPECT_DOUBLE_EQ(settings->getDoubleForKey(WeChatLogin::kRefreshTimeKey), kNow);
    // These four values belong in the secure store; the two timestamps above are what stays in the
    // plain settings.
    for (const char* key : {WeChatLogin::kAccessTokenKey, WeChatLogin::kRefreshTokenKey, WeChatLogin::kOpenIdKey,
                            WeChatLogin::kUnionIdKey}) {
        EXPECT_FALSE(settings->isKeyExist(key)) << key;
    }
    engine::SecureStore* store = engine::SecureStore::getInstance();
    EXPECT_EQ(store->getString(WeChatLogin::kAccessTokenKey), kAccessToken);
    EXPECT_EQ(store->getString(WeChatLogin::kRefreshTokenKey), kRefreshToken);
    EXPECT_EQ(store->getString(WeChatLogin::kOpenIdKey), kOpenId);
    EXPECT_EQ(store->getString(WeChatLogin::kUnionIdKey), kUnionId);

    const std::string plainFile = fileText(settings->getFilePath());
    const std::string sealedFile = fileText(store->getFilePath());
    // Searching an empty string would find nothing and make the checks below pass without proving
    // anything.
    ASSERT_FALSE(sealedFile.empty());
    // The app secret and the one-time code are searched for as well, though they are used just for
    // the request and have no key of their own among those checked above.
    for (const std::string* secret : {&kAccessToken, &kRefreshToken, &kOpenId, &kUnionId, &kSecret, &kCode}) {
        EXPECT_EQ(plainFile.find(*secret), std::string::npos) << *secret;
        EXPECT_EQ(sealedFile.find(*secret), std::string::npos) << *secret;
    }
}

TEST_F(SignInTest, TokensLeftInThePlainSettingsByAnOlderBuildAreRemoved)
{
    // Plants values where the current code does not keep them, to check that starting a sign-in
    // clears them out.
    engine::UserDefault::getInstance()->setStringForKey(WeChatLogin::kAccessTokenKey, kAccessToken);
    engine::UserDefault::getInstance()->setStringForKey(WeChatLogin::kOpenIdKey, kOpenId);
    startAuth();
    EXPECT_FALSE(engine::UserDefault::getInstance()->isKeyExist(WeChatLogin::kAccessTokenKey));
    EXPECT_FALSE(engine::UserDefault::getInstance()->isKeyExist(WeChatLogin::kOpenIdKey));
    // The file is checked as well as the settings object, because a removal that stayed in memory
    // would leave the token on disk.
    EXPECT_EQ(fileText(engine::UserDefault::getInstance()->getFilePath()).find(kAccessToken), std::string::npos);
}

// ---- which path a saved sign-in takes ----

struct AgeCase {
    // Also becomes the suffix of the generated test's name, so it must be unique and use letters,
    // digits and underscores.
    const char* name;
    double accessAgo;     // seconds before now; < 0: no time saved
    // Counted like accessAgo, with a negative value leaving the key unset.
    double refreshAgo;
    // When true, the access token, refresh token and open id are all saved; when false, none of
    // them is, whatever the times say.
    bool tokensSaved;
    const char* expectedPath; // first request, or null for a new authorisation
    // Searched for as a substring of the captured log.
    const char* expectedLog;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show a case by name
// instead of dumping its bytes.
void PrintTo(const AgeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the parameter through WithParamInterface because the fixture already brings in the
// GoogleTest base class; TestWithParam would bring in a second one.
class SavedSignInTest : public WeChatFixture, public ::testing::WithParamInterface<AgeCase> {};

// Prepares the saved times and tokens, starts a sign-in, and reads the chosen path from the first
// request the server received. Replies for both the profile and the refresh are registered in
// every case, so the outcome depends on the saved state alone.
TEST_P(SavedSignInTest, TakesThePathItsTokenAgesCallFor)
{
    const AgeCase& c = GetParam();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    if (c.accessAgo >= 0) {
        settings->setDoubleForKey(WeChatLogin::kAccessTimeKey, kNow - c.accessAgo);
    }
    if (c.refreshAgo >= 0) {
        settings->setDoubleForKey(WeChatLogin::kRefreshTimeKey, kNow - c.refreshAgo);
    }
    if (c.tokensSaved) {
        engine::SecureStore::getInstance()->setString(WeChatLogin::kAccessTokenKey, kAccessToken);
        engine::SecureStore::getInstance()->setString(WeChatLogin::kRefreshTokenKey, kRefreshToken);
        engine::SecureStore::getInstance()->setString(WeChatLogin::kOpenIdKey, kOpenId);
    }
    server.on("/sns/userinfo", HttpsResponse{200, profileReply("https://example.invalid/x/0")});
    server.on("/sns/oauth2/refresh_token",
              HttpsResponse{200, "{\"access_token\":\"" + kNewAccessToken + "\",\"refresh_token\":\"" +
                                     kNewRefreshToken + "\",\"openid\":\"" + kOpenId + "\",\"expires_in\":7200}"});

    startAuth();
    EXPECT_TRUE(logs.contains(c.expectedLog)) << c.name;
    drainRequests();
    const auto sent = server.requests();
    ASSERT_FALSE(sent.empty());
    // For a new authorisation the sign-in stops to wait for a code that this test does not send,
    // so no result may have been delivered.
    if (c.expectedPath == nullptr) {
        EXPECT_TRUE(logs.contains(kNoVmAuthStart)) << "a new WeChat authorisation starts";
        EXPECT_EQ(sent.front().path, "/sns/auth") << "no token request before the authorisation";
        EXPECT_TRUE(results.empty());
        return;
    }
    EXPECT_EQ(sent.front().path, c.expectedPath);
    // A usable or refreshable token must not open WeChat as well.
    EXPECT_FALSE(logs.contains(kNoVmAuthStart));
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(results[0].first, 0);
    // Exchanging a code is needed just after a new authorisation, so the reuse and refresh paths
    // must not request it.
    EXPECT_EQ(server.requests("/sns/oauth2/access_token").size(), 0u);
}

// Ages are in seconds. An access token aged 7199 is used directly, while one of 3 * 3600 = 10800
// is too old and the refresh age decides. The refresh window runs from 2419200 (28 days) up to but
// not including 2592000 (30 days): 2419200 and 2591999 refresh, 2592000 does not. At 10 days,
// before the window, a new authorisation starts too. Changing either limit means changing these
// boundary cases.
INSTANTIATE_TEST_SUITE_P(
    Ages, SavedSignInTest,
    ::testing::Values(
        AgeCase{"young", 7199, 7199, true, "/sns/userinfo", "access token is useable ,login direct"},
        AgeCase{"expired_short_refresh", 3 * 3600, 10 * 86400, true, nullptr, "refresh token has out of time"},
        AgeCase{"refresh_window", 3 * 3600, 29 * 86400, true, "/sns/oauth2/refresh_token",
                "refresh token is going to out of time"},
        AgeCase{"window_start", 3 * 3600, 2419200, true, "/sns/oauth2/refresh_token",
                "refresh token is going to out of time"},
        AgeCase{"window_end", 3 * 3600, 2591999, true, "/sns/oauth2/refresh_token",
                "refresh token is going to out of time"},
        AgeCase{"past_window", 3 * 3600, 2592000, true, nullptr, "refresh token has out of time"},
        AgeCase{"never_signed_in", -1, -1, false, nullptr, "refresh token has out of time"},
        // Times without tokens (the secure store was lost): nothing to reuse or refresh.
        AgeCase{"young_time_without_token", 60, 60, false, nullptr, "refresh token has out of time"},
        AgeCase{"window_without_token", 3 * 3600, 29 * 86400, false, nullptr, "refresh token has out of time"}),
    [](const ::testing::TestParamInfo<AgeCase>& info) { return std::string(info.param.name); });

TEST_F(SignInTest, RefreshSendsTheRefreshTokenAndStoresTheNewPair)
{
    // Puts the saved sign-in in the refresh window: the access token is 10800 seconds old and the
    // refresh token 2505600, between the limits 2419200 and 2592000.
    engine::UserDefault::getInstance()->setDoubleForKey(WeChatLogin::kAccessTimeKey, kNow - 3 * 3600);
    engine::UserDefault::getInstance()->setDoubleForKey(WeChatLogin::kRefreshTimeKey, kNow - 29 * 86400);
    engine::SecureStore::getInstance()->setString(WeChatLogin::kAccessTokenKey, kAccessToken);
    engine::SecureStore::getInstance()->setString(WeChatLogin::kRefreshTokenKey, kRefreshToken);
    engine::SecureStore::getInstance()->setString(WeChatLogin::kOpenIdKey, kOpenId);
    server.on("/sns/oauth2/refresh_token",
              HttpsResponse{200, "{\"access_token\":\"" + kNewAccessToken + "\",\"refresh_token\":\"" +
                                     kNewRefreshToken + "\",\"openid\":\"" + kOpenId + "\",\"expires_in\":7200}"});
    server.on("/sns/userinfo", HttpsResponse{200, profileReply("https://example.invalid/x/0")});

    startAuth();
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(results[0].first, 0);
    const auto refresh = server.requests("/sns/oauth2/refresh_token");
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].query.at("grant_type"), "refresh_token");
    EXPECT_EQ(refresh[0].query.at("refresh_token"), kRefreshToken);
    // Just the presence of appid is checked here, not its value.
    EXPECT_TRUE(refresh[0].query.count("appid"));
    const auto profile = server.requests("/sns/userinfo");
    ASSERT_EQ(profile.size(), 1u);
    // The profile must be fetched with the token from the refresh reply, not with the expired one
    // still in the store when sign-in began.
    EXPECT_EQ(profile[0].query.at("access_token"), kNewAccessToken);
    EXPECT_EQ(engine::SecureStore::getInstance()->getString(WeChatLogin::kRefreshTokenKey), kNewRefreshToken);
    // The refresh time restarts at kNow together with the new token; keeping the old time would
    // make the new token look 29 days old.
    EXPECT_DOUBLE_EQ(engine::UserDefault::getInstance()->getDoubleForKey(WeChatLogin::kRefreshTimeKey), kNow);
}

TEST_F(SignInTest, FailedRefreshShowsItsMessageAndStartsANewAuthorisation)
{
    // This test checks a message on screen, so a scene is running before the sign-in starts.
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::UserDefault::getInstance()->setDoubleForKey(WeChatLogin::kAccessTimeKey, kNow - 3 * 3600);
    engine::UserDefault::getInstance()->setDoubleForKey(WeChatLogin::kRefreshTimeKey, kNow - 29 * 86400);
    // The refresh token is saved without an access token or open id, which is enough for a refresh
    // to be attempted.
    engine::SecureStore::getInstance()->setString(WeChatLogin::kRefreshTokenKey, kRefreshToken);
    // The HTTP status is 200; the failure is visible solely in the errcode member of the body.
    server.on("/sns/oauth2/refresh_token",
              HttpsResponse{200, "{\"errcode\":42002,\"errmsg\":\"refresh_token expired\"}"});

    startAuth();
    // Waits for the log line because a failed refresh delivers no result: the sign-in carries on
    // as a new authorisation, and waiting for a result would time out.
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return logs.contains(kNoVmAuthStart); }));
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "refresh_token expired");
    EXPECT_TRUE(results.empty()) << "the sign-in goes on with WeChat's authorisation";
    EXPECT_TRUE(server.requests("/sns/userinfo").empty());
}

TEST_F(SignInTest, WeChatErrorAnswersReachTheCallbackWithTheirCodeAndMessage)
{
    // WeChat's own code and message are passed through unchanged, unlike the fixed codes 1 and 2
    // used for replies that cannot be read and requests that fail.
    server.on("/sns/oauth2/access_token", HttpsResponse{200, "{\"errcode\":40029,\"errmsg\":\"invalid code\"}"});
    startAuth();
    login()->codeResponseAndroid(kCode, kAppId, kSecret);
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(results[0], std::make_pair(40029, std::string("invalid code")));
    EXPECT_FALSE(login()->isBusy());
    EXPECT_TRUE(server.requests("/sns/userinfo").empty());
    // An error answer must leave no token behind, or a later sign-in could try to reuse it.
    EXPECT_FALSE(engine::SecureStore::getInstance()->hasKey(WeChatLogin::kAccessTokenKey));

    // Registering a path again replaces its reply, so the second attempt gets past the token step
    // and fails at the profile.
    server.on("/sns/oauth2/access_token", HttpsResponse{200, tokenReply()});
    server.on("/sns/userinfo", HttpsResponse{200, "{\"errcode\":40003,\"errmsg\":\"invalid openid\"}"});
    login()->codeResponseAndroid(kCode, kAppId, kSecret);
    // Results accumulate over the test, so the second attempt is awaited as result number 2 and
    // read at index 1.
    ASSERT_TRUE(waitForResult(2));
    EXPECT_EQ(results[1], std::make_pair(40003, std::string("invalid openid")));
    EXPECT_FALSE(login()->isBusy());
}

// ---- replies that must be refused ----

struct BadReply {
    const char* name;
    // The other endpoint keeps its good reply, so a failure can be traced to this one.
    const char* path;     // which reply is bad
    int status;
    std::string body;
    // 1 for an answer that arrived but was refused, 2 for a request that failed.
    int expectedCode;
    const char* expectedMessage;
    const char* expectedLog;
};

void PrintTo(const BadReply& c, std::ostream* os)
{
    *os << c.name;
}

// One fixture serves both endpoints; the path in each case decides which step of the sign-in goes
// wrong.
class BadReplyTest : public WeChatFixture, public ::testing::WithParamInterface<BadReply> {};

TEST_P(BadReplyTest, GivesItsResultCodeAndAClearLogLine)
{
    const BadReply& c = GetParam();
    server.on("/sns/oauth2/access_token", HttpsResponse{200, tokenReply()});
    server.on("/sns/userinfo", HttpsResponse{200, profileReply("https://example.invalid/x/0")});
    // Must come after the two good replies, because the last registration for a path wins; placed
    // first, the bad reply would be overwritten.
    server.on(c.path, HttpsResponse{c.status, c.body});

    startAuth();
    login()->codeResponseAndroid(kCode, kAppId, kSecret);
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(results[0], std::make_pair(c.expectedCode, std::string(c.expectedMessage)));
    EXPECT_FALSE(login()->isBusy());
    EXPECT_TRUE(logs.contains(c.expectedLog)) << c.name;
    // A bad token reply must end the sign-in before the profile request and before anything is
    // stored. This is not checked for bad profile replies, since by then the token step has
    // succeeded.
    if (std::string(c.path) == "/sns/oauth2/access_token") {
        EXPECT_TRUE(server.requests("/sns/userinfo").empty());
        EXPECT_FALSE(engine::SecureStore::getInstance()->hasKey(WeChatLogin::kAccessTokenKey));
    }
}

// 70 * 1024 is 71680 characters, over the 65536 limit even before the wrapper is added. The JSON
// is well formed, so size is the one reason to refuse it.
const std::string kHugeBody = "{\"access_token\":\"" + std::string(70 * 1024, 'A') + "\"}";

// Several cases are valid JSON that must still be refused: an array root, wrongly typed members,
// 20000 nested arrays. In invalid_utf8, 0xC3 opens a two-byte sequence but 0x28 cannot continue
// it. The status is judged before the body: a 500 with "{}" and a 503 with no body both give code
// 2, while an empty body with status 200 gives 1.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadReplyTest,
    ::testing::Values(
        BadReply{"not_json", "/sns/oauth2/access_token", 200, "<html>busy</html>", 1, "json 解析失败",
                 "not valid JSON"},
        BadReply{"truncated", "/sns/oauth2/access_token", 200, "{\"access_token\":\"abc", 1, "json 解析失败",
                 "not valid JSON"},
        BadReply{"empty", "/sns/oauth2/access_token", 200, "", 1, "json 解析失败", "not valid JSON"},
        BadReply{"array_root", "/sns/oauth2/access_token", 200, "[1,2]", 1, "json 解析失败", "not a JSON object"},
        BadReply{"token_is_number", "/sns/oauth2/access_token", 200, "{\"access_token\":12345}", 1, "json 解析失败",
                 "access_token has the wrong type"},
        BadReply{"errcode_is_text", "/sns/oauth2/access_token", 200, "{\"errcode\":\"40029\",\"errmsg\":\"x\"}", 1,
                 "json 解析失败", "errcode has the wrong type"},
        BadReply{"expires_is_text", "/sns/oauth2/access_token", 200, "{\"expires_in\":\"7200\"}", 1,
                 "json 解析失败", "expires_in has the wrong type"},
        BadReply{"huge_body", "/sns/oauth2/access_token", 200, kHugeBody, 1, "json 解析失败", "body over 65536"},
        BadReply{"exponent_attack", "/sns/oauth2/access_token", 200,
                 "{\"expires_in\":0.0000001e-2147483647}", 1, "json 解析失败", "exponent of more than three"},
        BadReply{"deep_nesting", "/sns/oauth2/access_token", 200, std::string(20000, '[') + std::string(20000, ']'),
                 1, "json 解析失败", "not a JSON object"},
        BadReply{"invalid_utf8", "/sns/userinfo", 200, "{\"nickname\":\"\xC3\x28\"}", 1, "json 解析失败",
                 "not valid JSON"},
        // Escapes decode after the encoding check: a lone surrogate would be stored and sent on.
        BadReply{"lone_surrogate_openid", "/sns/oauth2/access_token", 200, "{\"openid\":\"\\uDF6A\"}", 1,
                 "json 解析失败", "not UTF-8 once its escapes are decoded"},
        BadReply{"lone_surrogate_nickname", "/sns/userinfo", 200, "{\"nickname\":\"ab\\uDC01\"}", 1,
                 "json 解析失败", "not UTF-8 once its escapes are decoded"},
        BadReply{"lone_surrogate_member_name", "/sns/userinfo", 200, "{\"\\uDC00\":1,\"sex\":1}", 1,
                 "json 解析失败", "not UTF-8 once its escapes are decoded"},
        BadReply{"http_error", "/sns/oauth2/access_token", 500, "{}", 2, "请求失败", "request failed"},
        BadReply{"profile_http_error", "/sns/userinfo", 503, "", 2, "请求失败", "request failed"},
        BadReply{"sex_is_text", "/sns/userinfo", 200, "{\"sex\":\"2\"}", 1, "json 解析失败",
                 "sex has the wrong type"},
        BadReply{"headimgurl_is_object", "/sns/userinfo", 200, "{\"headimgurl\":{}}", 1, "json 解析失败",
                 "headimgurl has the wrong type"}),
    [](const ::testing::TestParamInfo<BadReply>& info) { return std::string(info.param.name); });

// hasOversizedExponent works on the raw text, so it has to tell numbers from strings and literals
// by itself.
TEST(ExponentCheckTest, RefusesOnlyNumbersWithLongExponents)
{
    struct Case {
        const char* text;
        bool refused;
    };
    // Digits are counted, not values: "2e+999" passes with three digits and "2e+1000" is refused,
    // and so is "1E0001", although its exponent is just 1. The sign does not count. Exponents
    // inside strings are ignored, an escaped quote must not end the string, and the "e" in true
    // and false is not an exponent. The last case checks that scanning resumes once a string has
    // closed.
    const Case cases[] = {
        {"{\"a\":1e5}", false},
        {"{\"a\":1.5E-308}", false},
        {"{\"a\":2e+999}", false},
        {"{\"a\":2e+1000}", true},
        {"{\"a\":0.0000001e-2147483647}", true},
        {"[1E0001]", true},
        {"{\"a\":\"1e99999 inside a string\"}", false},
        {"{\"a\":\"escaped \\\" 1e99999\"}", false},
        {"{\"a\":true,\"b\":false,\"c\":null}", false},
        {"{\"a\":\"x\",\"b\":3.e12345}", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeChatLogin::hasOversizedExponent(c.text), c.refused) << c.text;
    }
}

TEST_F(SignInTest, ACertificateFromAnotherAuthorityIsRefused)
{
    // A second authority, separate from the fixture's own, signs the impostor's certificate, so
    // the server works normally apart from who vouches for it.
    testsupport::TestCa otherCa("someone else's CA");
    testsupport::HttpsServer impostor(otherCa);
    ASSERT_TRUE(impostor.isRunning());
    impostor.on("/sns/oauth2/access_token", HttpsResponse{200, tokenReply()});
    // Redirects the sign-in before it starts, so that its requests go to the impostor.
    login()->setOAuthHost(impostor.baseUrl());

    startAuth();
    login()->codeResponseAndroid(kCode, kAppId, kSecret);
    ASSERT_TRUE(waitForResult());
    // The refused certificate surfaces as an ordinary failed request, with the same code and
    // message as an HTTP error status.
    EXPECT_EQ(results[0], std::make_pair(2, std::string("请求失败")));
    // Verification happens during the TLS handshake, before any HTTP data, so the code and app
    // secret must not have reached this server.
    EXPECT_TRUE(impostor.requests().empty()) << "nothing may be sent to a host that failed verification";
    // Shows that the client did connect and gave up during the handshake; without this, the empty
    // request list could also mean that no connection was attempted.
    EXPECT_TRUE(impostor.waitForFailedHandshakes(1)) << "the stand-in saw the refused handshake";
}
