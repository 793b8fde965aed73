#pragma once
// The sign-in against a local HTTPS stand-in of WeChat's OAuth host: a test CA and server made
// for the test, the client trusting that CA, time frozen, every log line collected. Every test
// ends by checking that none of the secrets it used reached the log.

#include "core/WeChatLogin.h"
#include "support/FrameDriver.h"
#include "support/HttpsServer.h"
#include "support/LogCapture.h"

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wechattest {

// Distinctive values, so that a leak into the log cannot hide.
inline const std::string kCode = "CODE-7f3a91";
inline const std::string kAppId = "wx5e0c1d2b";
inline const std::string kSecret = "SECRET-c0ffee42";
inline const std::string kAccessToken = "ACCESS-TOKEN-9d8e7f";
inline const std::string kRefreshToken = "REFRESH-TOKEN-1a2b3c";
inline const std::string kOpenId = "OPENID-o6_bmjrPTlm6";
inline const std::string kUnionId = "UNIONID-u9Xy2Kq";
inline const std::string kNewAccessToken = "ACCESS-TOKEN-NEW-55aa";
inline const std::string kNewRefreshToken = "REFRESH-TOKEN-NEW-66bb";

inline constexpr double kNow = 1700000000.0;

inline std::string tokenReply()
{
    return "{\"access_token\":\"" + kAccessToken + "\",\"expires_in\":7200,\"refresh_token\":\"" + kRefreshToken +
           "\",\"openid\":\"" + kOpenId + "\",\"scope\":\"snsapi_userinfo\",\"unionid\":\"" + kUnionId + "\"}";
}

inline std::string profileReply(const std::string& headImgUrl)
{
    return "{\"openid\":\"" + kOpenId + "\",\"nickname\":\"\\u5c0f\\u660e \\\"Ming\\\"\",\"sex\":2,"
           "\"province\":\"Guangdong\",\"city\":\"Shenzhen\",\"country\":\"CN\",\"headimgurl\":\"" +
           headImgUrl + "\",\"privilege\":[],\"unionid\":\"" + kUnionId + "\"}";
}

class WeChatFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning());
        caPath = engine::FileUtils::getInstance()->getWritablePath() + "test-ca.pem";
        ASSERT_TRUE(ca.writeCertificate(caPath));
        engine::HttpClient::getInstance()->setCaBundlePath(caPath);
        engine::clock::setNow(kNow);
        login()->setOAuthHost(server.baseUrl());
    }

    void TearDown() override
    {
        engine::HttpClient::destroyInstance();
        engine::clock::useSystemClock();
        expectNoSecretsLogged();
    }

    static WeChatLogin* login() { return WeChatLogin::getInstance(); }

    // Signs in through auth with the result captured.
    void startAuth()
    {
        login()->auth([this](int code, const std::string& message) { results.emplace_back(code, message); });
    }

    bool waitForResult(std::size_t n = 1)
    {
        return testsupport::runFramesUntil([&] { return results.size() >= n; });
    }

    // The HTTP client sends one request at a time in order: once the answer to a later request
    // has come back, every earlier request has been sent and answered too.
    void drainRequests()
    {
        server.on("/sns/auth", HttpsResponse{200, "{\"errcode\":0,\"errmsg\":\"ok\"}"});
        bool done = false;
        login()->verifyAccessTokenUseable([&](int, const std::string&) { done = true; });
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return done; }));
    }

    void expectNoSecretsLogged() const
    {
        for (const std::string& line : logs.lines()) {
            for (const std::string* secret : {&kCode, &kSecret, &kAccessToken, &kRefreshToken, &kOpenId, &kUnionId,
                                              &kNewAccessToken, &kNewRefreshToken}) {
                EXPECT_EQ(line.find(*secret), std::string::npos) << "secret in the log: " << line;
            }
        }
    }

    using HttpsResponse = testsupport::HttpsResponse;

    testsupport::LogCapture logs;
    testsupport::TestCa ca;
    testsupport::HttpsServer server{ca};
    std::string caPath;
    std::vector<std::pair<int, std::string>> results;
};

} // namespace wechattest
