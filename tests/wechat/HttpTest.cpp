// The engine's HTTP client and the one-shot POST utility, over the HTTPS stand-in.

#include "core/HttpManager.h"
#include "support/FrameDriver.h"
#include "support/HttpsServer.h"
#include "support/LogCapture.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using testsupport::HttpsResponse;

// Exercises the HTTP client singleton against a local HTTPS server. Every test gets its own CA,
// whose certificate SetUp writes to the writable path and hands to the client, so the server's
// certificate can be verified. Answers come back through callbacks that run while the test drives
// frames, so a test that waits without running frames would not see one.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // dead server.
        ASSERT_TRUE(server.isRunning());
        const std::string caPath = engine::FileUtils::getInstance()->getWritablePath() + "test-ca.pem";
        ASSERT_TRUE(ca.writeCertificate(caPath));
        engine::HttpClient::getInstance()->setCaBundlePath(caPath);
    }
    // Runs before the fixture's members are destroyed, so the client is gone before the server,
    // and the next test starts with a new client and its own CA path.
    void TearDown() override { engine::HttpClient::destroyInstance(); }

    // Turns the asynchronous send into a blocking call by driving frames until the callback has
    // stored a copy of the response. If the wait runs out, the result is empty, so callers assert
    // on it before dereferencing. The default limit is 1048576 bytes.
    std::optional<engine::HttpResponse> get(const std::string& url, std::size_t maxBody = 1 << 20)
    {
        std::optional<engine::HttpResponse> got;
        engine::HttpRequest request;
        request.url = url;
        request.tag = "probe";
        request.maxBodyBytes = maxBody;
        request.callback = [&](const engine::HttpResponse& response) { got = response; };
        engine::HttpClient::getInstance()->send(std::move(request));
        EXPECT_TRUE(testsupport::runFramesUntil([&] { return got.has_value(); }));
        return got;
    }

    testsupport::TestCa ca;
    // Must stay below ca: members are built in declaration order, and the server is constructed
    // from it.
    testsupport::HttpsServer server{ca};
};

TEST_F(HttpTest, AnswersArriveOnTheMainThreadInTheFrameLoop)
{
    server.on("/a", HttpsResponse{200, "hello"});
    const std::thread::id mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> deliveredOn;
    std::string body;
    engine::HttpRequest request;
    request.url = server.baseUrl() + "/a?x=1";
    request.tag = "probe";
    request.headers = {"X-Probe: 7"};
    request.callback = [&](const engine::HttpResponse& response) {
        deliveredOn = std::this_thread::get_id();
        body.assign(response.body.begin(), response.body.end());
        EXPECT_TRUE(response.succeeded);
        EXPECT_EQ(response.responseCode, 200);
        EXPECT_EQ(response.tag, "probe");
    };
    engine::HttpClient::getInstance()->send(std::move(request));
    ASSERT_TRUE(server.waitForRequests("/a", 1));
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return deliveredOn.has_value(); }));
    EXPECT_EQ(*deliveredOn, mainThread);
    EXPECT_EQ(body, "hello");
    // The server files requests by path without the query, so "/a?x=1" is found under "/a", and
    // header names are looked up in lower case.
    EXPECT_EQ(server.requests("/a")[0].headers.at("x-probe"), "7");
}

TEST_F(HttpTest, StatusErrorsTooLargeBodiesAndRefusedProtocolsFail)
{
    server.on("/missing", HttpsResponse{404, "nope"});
    server.on("/big", HttpsResponse{200, std::string(5000, 'x')});
    auto missing = get(server.baseUrl() + "/missing");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->succeeded);
    EXPECT_EQ(missing->responseCode, 404);
    EXPECT_TRUE(missing->body.empty());

    // The body is 5000 bytes against a limit of 4096, so a 200 answer still fails, and none of the
    // partial body is handed over.
    auto big = get(server.baseUrl() + "/big", 4096);
    ASSERT_TRUE(big);
    EXPECT_FALSE(big->succeeded);
    EXPECT_TRUE(big->bodyTooLarge);
    EXPECT_TRUE(big->body.empty());

    const std::string local = engine::FileUtils::getInstance()->getWritablePath() + "local.txt";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("local", local));
    for (const std::string& url : {"file://" + local, std::string("ftp://127.0.0.1/x"),
                                   std::string("gopher://127.0.0.1/x")}) {
        auto refused = get(url);
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->succeeded) << url;
        EXPECT_TRUE(refused->body.empty()) << url;
    }
}

TEST_F(HttpTest, TheLogNamesTheTagButNeverTheAddress)
{
    testsupport::LogCapture logs;
    server.on("/q", HttpsResponse{500, ""});
    ASSERT_TRUE(get(server.baseUrl() + "/q?access_token=tok-0451&code=c0de99"));
    EXPECT_TRUE(logs.contains("probe"));
    for (const std::string& line : logs.lines()) {
        EXPECT_EQ(line.find("tok-0451"), std::string::npos) << line;
        EXPECT_EQ(line.find("c0de99"), std::string::npos) << line;
    }
}

TEST_F(HttpTest, HttpManagerPostsTheBodyAndLivesUntilTheAnswerIsDelivered)
{
    server.on("/pay", HttpsResponse{200, "https://pay.example/ok"});
    std::optional<engine::HttpResponse> got;
    HttpManager::createHttpRequest(server.baseUrl() + "/pay", "order=17&amount=600",
                                   [&](const engine::HttpResponse& response) { got = response; });
    // The callback has not run yet, so the request object must still be alive; once the answer is
    // delivered the count falls back to zero.
    EXPECT_EQ(HttpManager::liveCount(), 1);
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return got.has_value(); }));
    EXPECT_EQ(HttpManager::liveCount(), 0);
    EXPECT_TRUE(got->succeeded);
    EXPECT_EQ(got->tag, "send message");
    EXPECT_EQ(std::string(got->body.begin(), got->body.end()), "https://pay.example/ok");
    const auto posts = server.requests("/pay");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].body, "order=17&amount=600");
}
