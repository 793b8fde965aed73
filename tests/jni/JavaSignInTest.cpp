// The whole WeChat sign-in with the Java part in the loop: the library asks the activity for its
// credentials and to authorise, the activity answers with a code from its own thread through the
// exported callback, and the library finishes the sign-in against the HTTPS stand-in.

#include "JvmHarness.h"

#include "core/WeChatLogin.h"
#include "support/HttpsServer.h"

#include "engine/base/Clock.h"
#include "engine/platform/HttpClient.h"

using namespace jnitest;
using testsupport::HttpsResponse;

namespace {
const std::string kCode = "CODE-jvm-5b2e";
const std::string kAppId = "wx-jvm-app";
const std::string kSecret = "SECRET-jvm-77d1";
const std::string kAccessToken = "ACCESS-jvm-0c9a";
const std::string kRefreshToken = "REFRESH-jvm-4f4f";
const std::string kOpenId = "OPENID-jvm-aa12";
} // namespace

// Control passes from auth() to the activity, back through the exported callback, then over HTTPS
// for the token and the user data, and ends in the result callback.
TEST(JavaSignInTest, CodeFromTheActivityCompletesTheSignInOnTheMainThread)
{
    ASSERT_NE(startJvm(JavaSet::Full), nullptr);
    testsupport::TestCa ca;
    testsupport::HttpsServer server(ca);
    ASSERT_TRUE(server.isRunning());
    const std::string caPath = engine::FileUtils::getInstance()->getWritablePath() + "ca.pem";
    ASSERT_TRUE(ca.writeCertificate(caPath));
    engine::HttpClient::getInstance()->setCaBundlePath(caPath);
    // Fixes the engine's clock, so the token's lifetime is not counted from the real time of day.
    engine::clock::setNow(1700000000.0);
    WeChatLogin* login = WeChatLogin::getInstance();
    login->setOAuthHost(server.baseUrl());
    server.on("/sns/oauth2/access_token",
              HttpsResponse{200, "{\"access_token\":\"" + kAccessToken + "\",\"refresh_token\":\"" + kRefreshToken +
                                     "\",\"openid\":\"" + kOpenId + "\",\"expires_in\":7200}"});
    server.on("/sns/userinfo", HttpsResponse{200, "{\"openid\":\"" + kOpenId +
                                                      "\",\"nickname\":\"玩家\",\"sex\":1,\"headimgurl\":\"\"}"});
    // The answers must be in place before auth(), which asks for them before it returns.
    setAnswer("getAppID", kAppId);
    setAnswer("getAppSecret", kSecret);
    setAnswer("weixinLogin.code", kCode);
    takeCalls();

    testsupport::LogCapture logs;
    ThreadLog threads;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::pair<int, std::thread::id>> results;
    login->auth([&](int code, const std::string&) { results.emplace_back(code, std::this_thread::get_id()); });

    // Read without running a frame: both credentials are fetched first, then the authorisation is
    // started, all inside auth().
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"AppActivity.getAppID()", "AppActivity.getAppSecret()",
                                                     "AppActivity.weixinLogin()"}));
    EXPECT_TRUE(logs.contains("AppId: " + kAppId));
    EXPECT_TRUE(threads.writersOf("获取code值").empty()) << "the code waits for the main thread";
    // The frames deliver the code and carry both HTTPS exchanges to their end.
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results[0].first, 0);
    EXPECT_EQ(results[0].second, mainThread);
    EXPECT_EQ(threads.writersOf("获取code值"), std::vector<std::thread::id>{mainThread});

    const auto tokenRequests = server.requests("/sns/oauth2/access_token");
    // One code leads to one token request; fatal because the next lines index the list.
    ASSERT_EQ(tokenRequests.size(), 1u);
    EXPECT_EQ(tokenRequests[0].query.at("appid"), kAppId);
    EXPECT_EQ(tokenRequests[0].query.at("secret"), kSecret);
    EXPECT_EQ(tokenRequests[0].query.at("code"), kCode);
    EXPECT_EQ(login->getNickname(), "玩家");
    EXPECT_EQ(login->getOpenID(), kOpenId);

    // Closing the client first means that lines written during its shutdown are searched too.
    engine::HttpClient::destroyInstance();
    for (const std::string& line : logs.lines()) {
        // The app ID is left out on purpose, since the library logs it, as checked above.
        for (const std::string* secret : {&kCode, &kSecret, &kAccessToken, &kRefreshToken, &kOpenId}) {
            EXPECT_EQ(line.find(*secret), std::string::npos) << line;
        }
    }
}
