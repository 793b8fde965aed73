/*
 * Sends one POST per manager through the engine's HTTP client and keeps the manager alive by its
 * own reference until the answer has been handed to the callback.
 */
#include "core/HttpManager.h"

#include <atomic>

namespace {
// Atomic, so the count stays exact even if managers are created and destroyed on different
// threads.
std::atomic<int> g_live{0};
}

HttpManager::HttpManager(Callback callback) : m_callback(std::move(callback))
{
    ++g_live;
}

HttpManager::~HttpManager()
{
    --g_live;
}

int HttpManager::liveCount()
{
    return g_live.load();
}

void HttpManager::createHttpRequest(const std::string& url, const std::string& body, Callback callback)
{
    // The new manager's own reference is the one the pending answer holds.
    auto* manager = new HttpManager(std::move(callback));
    manager->send(url, body);
}

void HttpManager::send(const std::string& url, const std::string& body)
{
    engine::HttpRequest request;
    request.type = engine::HttpRequest::Type::Post;
    request.url = url;
    request.body = body;
    request.tag = kTag;
    // Captures a bare this, which stays valid only because the creation reference isn't dropped
    // before onResponse.
    request.callback = [this](const engine::HttpResponse& response) { onResponse(response); };
    engine::HttpClient::getInstance()->send(std::move(request));
}

void HttpManager::onResponse(const engine::HttpResponse& response)
{
    if (m_callback) {
        m_callback(response);
    }
    // Must stay last: it can destroy this object, including the callback that has just run.
    release();
}
