#pragma once
// A one-shot HTTP POST: the manager sends the body to the address through the engine's HTTP
// client (tag "send message") and hands the answer to the callback on the main thread. It keeps
// itself alive until the answer has been delivered, then lets go.

#include "engine/base/Ref.h"
#include "engine/platform/HttpClient.h"

#include <functional>
#include <string>

class HttpManager : public engine::Ref {
public:
    using Callback = std::function<void(const engine::HttpResponse& response)>;
    static constexpr const char* kTag = "send message";

    static void createHttpRequest(const std::string& url, const std::string& body, Callback callback);

    // Managers whose answer is still outstanding (for tests).
    static int liveCount();

    ~HttpManager() override;

private:
    explicit HttpManager(Callback callback);
    void send(const std::string& url, const std::string& body);
    void onResponse(const engine::HttpResponse& response);

    Callback m_callback;
};
