// The head image: its address, the download, the file named by the own user ID, the
// notifications, and the upload to the login server only when it fits the face record.

#include "WeChatFixture.h"

#include "core/HallRecords.h"
#include "core/UserInfo.h"
#include "login/LoginFixture.h"

#include "engine/scene/NotificationCenter.h"

#include <cstring>
#include <thread>

using namespace wechattest;
using testsupport::HttpsResponse;

namespace {

std::string imageBytes(std::size_t n)
{
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        // The multiplier 131 is odd, so each run of 256 bytes holds every byte value once, zero
        // included. Code that treated the image as a C string would cut it short, and shifted data
        // would not compare equal.
        bytes[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    }
    return bytes;
}

} // namespace

TEST(HeadImageAddressTest, TheLastPathSegmentBecomesTheSize)
{
    struct Case {
        const char* address;
        const char* expected;
    };
    const Case cases[] = {
        {"https://thirdwx.qlogo.cn/mmopen/abc/0", "https://thirdwx.qlogo.cn/mmopen/abc/96"},
        {"https://thirdwx.qlogo.cn/mmopen/abc/132", "https://thirdwx.qlogo.cn/mmopen/abc/96"},
        {"https://thirdwx.qlogo.cn/mmopen/abc/", "https://thirdwx.qlogo.cn/mmopen/abc/96"},
        {"https://thirdwx.qlogo.cn", "https://thirdwx.qlogo.cn/96"},
        {"https://thirdwx.qlogo.cn/", "https://thirdwx.qlogo.cn/96"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeChatLogin::headImageAddress(c.address, 96), c.expected) << c.address;
    }
}

// Puts a local HTTPS server in the place of the WeChat hosts, on top of the login server that the
// base fixture provides. A test signs in so that the profile supplies an image address, requests
// the image, then looks at three outcomes: the saved file, the notifications in the order they
// were posted, and the face record received by the login server.
class HeadImageTest : public logintest::LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        // The fatal check stops the setup here, since the base address used below is useful only
        // while the server runs.
        ASSERT_TRUE(https.isRunning());
        const std::string caPath = engine::FileUtils::getInstance()->getWritablePath() + "test-ca.pem";
        ASSERT_TRUE(ca.writeCertificate(caPath));
        // The server's certificate is signed by the test authority, so the client has to know that
        // authority before the first request or the TLS handshake fails.
        engine::HttpClient::getInstance()->setCaBundlePath(caPath);
        WeChatLogin::getInstance()->setOAuthHost(https.baseUrl());
        // The ID also names the saved image, which is why the tests look for 40321.png.
        UserInfo::instance()->m_dwUserID = 40321;
        // Both observers append to one list, so a test can check the order of the two
        // notifications as well as their arrival.
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](void*) { posted.push_back("LOAD_WECHAT_USERHEAD"); }, "LOAD_WECHAT_USERHEAD");
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](void*) { posted.push_back("GET_WECHAT_HEAD_IMG"); }, "GET_WECHAT_HEAD_IMG");
    }

    void TearDown() override
    {
        // The observers capture this fixture; left registered, a later notification would call
        // into a destroyed object.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        engine::HttpClient::destroyInstance();
        LoginFixture::TearDown();
    }

    // Signs in with a profile whose head-image address points at the stand-in.
    void signInWithHead(const std::string& headPath)
    {
        https.on("/sns/oauth2/access_token", HttpsResponse{200, tokenReply()});
        https.on("/sns/userinfo", HttpsResponse{200, profileReply(https.baseUrl() + headPath)});
        bool done = false;
        // Only code 0 ends the wait, so a rejected sign-in shows up as a failed assertion below.
        // That assertion leaves just this helper, and the calling test carries on.
        WeChatLogin::getInstance()->auth([&](int code, const std::string&) { done = code == 0; });
        // The callback is registered by auth first; the code delivered here then sets off the
        // token and profile requests answered by the two replies above.
        WeChatLogin::getInstance()->codeResponseAndroid(kCode, kAppId, kSecret);
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return done; }));
    }

    struct HeadResult {
        // No expected answer uses -1, so a callback that did not run cannot pass for a result.
        int code = -1;
        std::string message;
        std::string bytes;
    };

    HeadResult requestHead()
    {
        HeadResult result;
        bool done = false;
        WeChatLogin::getInstance()->requestHeadImg(
            [&](int code, const std::string& message, const unsigned char* bytes, std::size_t length) {
                result.code = code;
                result.message = message;
                // A failed request may bring no bytes. When there are some, they are copied so
                // that the result does not depend on the callback's buffer.
                if (bytes != nullptr) {
                    result.bytes.assign(reinterpret_cast<const char*>(bytes), length);
                }
                done = true;
            },
            96);
        // ASSERT needs a function returning void, so a timeout is recorded with EXPECT and the
        // default result goes back to the caller.
        EXPECT_TRUE(testsupport::runFramesUntil([&] { return done; }));
        return result;
    }

    std::vector<testsupport::PeerFrame> uploads() const { return server.requests(HALL_UPLOAD_FACE_IMAGE); }

    // Members are built in declaration order, and the server is constructed from the authority, so
    // the authority has to stay first.
    testsupport::TestCa ca;
    testsupport::HttpsServer https{ca};
    std::vector<std::string> posted;
};

TEST_F(HeadImageTest, ImageWithinTheFaceRecordIsSavedUnderTheOwnIdAndUploaded)
{
    connectLogin();
    signInWithHead("/mmopen/abc/0");
    // 14400 bytes is the largest image the tests expect to be uploaded; one byte more is kept
    // local.
    const std::string image = imageBytes(14400);
    // The profile names /0 while the reply is registered under /96, so the download succeeds only
    // if the size was replaced.
    https.on("/mmopen/abc/96", HttpsResponse{200, image, "image/jpeg"});

    const HeadResult result = requestHead();
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.message, "获取头像成功");
    EXPECT_EQ(result.bytes, image);
    ASSERT_EQ(https.requests("/mmopen/abc/96").size(), 1u) << "the size replaces the last path segment";

    // The file is named .png although the reply was declared as JPEG: the name follows from the
    // user ID alone, and the bytes are stored unchanged.
    const std::string saved = engine::FileUtils::getInstance()->getStringFromFile(
        engine::FileUtils::getInstance()->getWritablePath() + "40321.png");
    EXPECT_EQ(saved, image);
    EXPECT_EQ(posted, (std::vector<std::string>{"LOAD_WECHAT_USERHEAD", "GET_WECHAT_HEAD_IMG"}));

    // The upload travels over a connection of its own, so the test waits for it to arrive before
    // reading what the server recorded.
    ASSERT_TRUE(server.waitForRequests(HALL_UPLOAD_FACE_IMAGE, 1));
    const auto sent = uploads();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].payload.size(), sizeof(HallUploadFaceRecord));
    HallUploadFaceRecord record{};
    // The payload is a plain byte sequence; copying it into a record avoids relying on its
    // alignment.
    std::memcpy(&record, sent[0].payload.data(), sizeof(record));
    EXPECT_EQ(record.dwUserID, 40321u);
    EXPECT_EQ(std::memcmp(record.cbImage, image.data(), image.size()), 0);
}

TEST_F(HeadImageTest, SmallImageIsUploadedZeroFilled)
{
    connectLogin();
    signInWithHead("/mmopen/abc/132");
    const std::string image = imageBytes(5000);
    https.on("/mmopen/abc/96", HttpsResponse{200, image, "image/png"});
    EXPECT_EQ(requestHead().code, 0);
    ASSERT_TRUE(server.waitForRequests(HALL_UPLOAD_FACE_IMAGE, 1));
    HallUploadFaceRecord record{};
    // The list returned by uploads() is a temporary that lasts until the end of this statement,
    // long enough for the copy.
    std::memcpy(&record, uploads()[0].payload.data(), sizeof(record));
    EXPECT_EQ(std::memcmp(record.cbImage, image.data(), image.size()), 0);
    // Everything from byte 5000 to the end of the image field must be zero, so no leftover memory
    // is sent along with a short image.
    for (std::size_t i = image.size(); i < sizeof(record.cbImage); ++i) {
        ASSERT_EQ(record.cbImage[i], 0) << "byte " << i;
    }
}

TEST_F(HeadImageTest, ImageOverTheFaceRecordIsSavedButNeverUploadedCut)
{
    connectLogin();
    signInWithHead("/mmopen/abc/0");
    // The first size is just one byte over the limit, the second far beyond it. Both rounds write
    // the same file, so the second also shows that an older image is replaced.
    for (const std::size_t size : {std::size_t{14401}, std::size_t{20000}}) {
        const std::string image = imageBytes(size);
        https.on("/mmopen/abc/96", HttpsResponse{200, image, "image/jpeg"});
        // Without clearing, the second round would see the first round's notifications as well.
        posted.clear();
        const HeadResult result = requestHead();
        EXPECT_EQ(result.code, 0) << size;
        EXPECT_EQ(result.bytes.size(), size);
        EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(
                      engine::FileUtils::getInstance()->getWritablePath() + "40321.png"),
                  image);
        EXPECT_EQ(posted, (std::vector<std::string>{"LOAD_WECHAT_USERHEAD", "GET_WECHAT_HEAD_IMG"}));
    }
    // An empty list means something only once earlier requests have gone through; checked sooner,
    // an upload still on its way would be missed.
    flushRequests();
    EXPECT_TRUE(uploads().empty());
}

TEST_F(HeadImageTest, NoAddressAndFailedDownloadReportTheirCodes)
{
    bool called = false;
    int code = -1;
    std::string message;
    // The call is made directly, without the frame-running helper, because the answer has to
    // arrive before requestHeadImg returns.
    WeChatLogin::getInstance()->requestHeadImg(
        [&](int c, const std::string& m, const unsigned char*, std::size_t) {
            called = true;
            code = c;
            message = m;
        },
        96);
    EXPECT_TRUE(called) << "without an address the answer is immediate";
    EXPECT_EQ(code, 1);
    EXPECT_EQ(message, "没有头像链接");

    // No reply is registered for /missing/96, so sign-in succeeds and only the image download
    // fails.
    signInWithHead("/missing/0");
    const HeadResult result = requestHead();
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.message, "请求失败");
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(engine::FileUtils::getInstance()->getWritablePath() +
                                                               "40321.png"));
    // A failed download leaves no trace: neither a file nor a notification that would make
    // listeners load one.
    EXPECT_TRUE(posted.empty());
}

TEST_F(HeadImageTest, AnAddressThatIsNotHttpIsNeverFetched)
{
    // A profile may name any address; only http and https are ever fetched.
    // The file is where the sized address would point: a fetch would read it.
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath() + "private";
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(folder));
    // Resizing turns the profile's "/0" into "/96", so the file has to carry that name for a
    // wrongly allowed read to find it.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("not for the server", folder + "/96"));
    https.on("/sns/oauth2/access_token", HttpsResponse{200, tokenReply()});
    https.on("/sns/userinfo", HttpsResponse{200, profileReply("file://" + folder + "/0")});
    bool done = false;
    // Any code ends this wait, unlike in signInWithHead, because the test is about the image
    // request and not about how sign-in treats such an address.
    WeChatLogin::getInstance()->auth([&](int, const std::string&) { done = true; });
    WeChatLogin::getInstance()->codeResponseAndroid(kCode, kAppId, kSecret);
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return done; }));
    const HeadResult result = requestHead();
    // The caller gets the same code as for a failed download, and no bytes of the local file.
    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(result.bytes.empty());
}
