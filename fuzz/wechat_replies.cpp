// WeChat's web API replies: the token, profile, refresh, token-check and head-image answers,
// taken from the input in the order the sign-in asks for them, reach the reply handlers through
// the HTTP client's worker as a network answer would. Whatever they hold, the identity the
// client keeps and sends on is well-formed text.

#include "support/FuzzSupport.h"

#include "core/WeChatLogin.h"

#include "engine/base/Utf8.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

using fuzzsupport::require;

namespace {

std::mutex g_mutex;
std::deque<engine::HttpResponse> g_answers;
// Callbacks stay stored in the sign-in object after an input; they must not point at a frame.
bool g_done = false;

engine::HttpResponse nextAnswer(const engine::HttpRequest&)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_answers.empty()) {
        return engine::HttpResponse{};
    }
    engine::HttpResponse answer = std::move(g_answers.front());
    g_answers.pop_front();
    return answer;
}

void queueAnswers(fuzzsupport::Bytes& in)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_answers.clear();
    for (int i = 0; i < 3 && !in.empty(); ++i) {
        const std::uint8_t status = in.byte();
        engine::HttpResponse answer;
        answer.responseCode = status % 8 == 0 ? 500 : 200;
        answer.succeeded = answer.responseCode == 200;
        const std::string_view body = in.piece();
        answer.body.assign(body.begin(), body.end());
        g_answers.push_back(std::move(answer));
    }
}

// Runs frames until the callback ran (or the worker plainly hangs, which is a finding).
void waitForReply()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!g_done) {
        require(std::chrono::steady_clock::now() < deadline, "a reply reaches its handler");
        fuzzsupport::runFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

void requireWellFormedIdentity(WeChatLogin* login)
{
    for (const std::string* text : {&login->getOpenID(), &login->getUnionID(), &login->getNickname(),
                                    &login->getHeadImgUrl(), &login->getProvince(), &login->getCountry()}) {
        require(engine::utf8::isValid(*text), "the identity the client keeps is well-formed text");
    }
    engine::SecureStore* store = engine::SecureStore::getInstance();
    require(engine::utf8::isValid(store->getString(WeChatLogin::kOpenIdKey)), "the stored OpenID is well-formed");
    require(engine::utf8::isValid(store->getString(WeChatLogin::kUnionIdKey)), "the stored UnionID is well-formed");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initProcess();
    engine::HttpClient::getInstance()->setTransport(nextAnswer);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Nothing saved by an earlier input: every sign-in starts from WeChat's authorisation.
    fuzzsupport::clearWritableFolder();
    engine::SecureStore::destroyInstance();
    engine::UserDefault::destroyInstance();
    WeChatLogin* login = WeChatLogin::getInstance();
    login->reset();

    fuzzsupport::Bytes in(data, size);
    const std::uint8_t mode = in.byte();
    queueAnswers(in);
    g_done = false;
    const auto done = [](int, const std::string&) { g_done = true; };
    switch (mode % 4) {
    case 0: {
        // A fresh sign-in: the token reply and, when it passes, the profile reply.
        login->auth(done);
        login->codeResponseAndroid("CODE", "APP", "SECRET");
        waitForReply();
        break;
    }
    case 1:
        login->refreshAccessToken(done);
        waitForReply();
        break;
    case 2:
        login->verifyAccessTokenUseable(done);
        waitForReply();
        break;
    default:
        // The head image needs an address; the profile reply gives it first.
        login->auth(done);
        login->requestUserInfo();
        waitForReply();
        g_done = false;
        login->requestHeadImg([](int, const std::string&, const unsigned char*, std::size_t) { g_done = true; }, 132);
        waitForReply();
        break;
    }
    requireWellFormedIdentity(login);
    return 0;
}
