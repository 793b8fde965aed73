/*
 * Runs HTTP transfers off the calling thread for a lazily created shared client. send() appends to
 * a queue, run() takes requests off its front on the worker, and perform() turns each into a
 * response that is posted back through the scheduler. One mutex guards the queue, the stop flag
 * and the settings, and is released before a transfer begins, so callers never wait for the
 * network to queue a request or change a setting. A separate mutex guards the instance pointer.
 */
#include "engine/platform/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <curl/curl.h>

#include <cstdlib>

namespace engine {

namespace {

constexpr const char* kTag = "HttpClient";

std::mutex g_instanceMutex;
HttpClient* g_instance = nullptr;

struct Sink {
    std::vector<char>* body;
    std::size_t limit;
    bool tooLarge = false;
};

// Called by libcurl for each piece of the body. A piece is taken whole or not at all: with a limit
// of 8388608 bytes and 8380000 held, a piece of 16384 would make 8396384 and is refused. A body of
// exactly the limit passes.
size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->tooLarge = true;
        return 0; // ends the transfer
    }
    sink->body->insert(sink->body->end(), data, data + n);
    return n;
}

} // namespace

HttpClient* HttpClient::getInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_instance == nullptr) {
        g_instance = new HttpClient();
    }
    return g_instance;
}

void HttpClient::destroyInstance()
{
    HttpClient* instance = nullptr;
    {
        // The pointer is detached under the lock but deleted outside it, because the destructor
        // waits for the worker and would otherwise block getInstance() for a whole transfer. A
        // getInstance() call after the detachment creates a new client.
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        instance = g_instance;
        g_instance = nullptr;
    }
    delete instance;
}

HttpClient::HttpClient()
{
    // A function-local static, so libcurl is set up once per process even when the client is
    // destroyed and created again.
    static const CURLcode globalInit = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (globalInit != CURLE_OK) {
        log::write(log::Priority::Error, kTag, "libcurl could not be initialised");
    }
    if (const char* bundle = std::getenv("APPSHELL_CA_BUNDLE"); bundle != nullptr && *bundle != '\0') {
        m_caBundle = bundle;
    }
    // Started last: the worker reads the members, and the bundle path above is written without the
    // lock.
    m_worker = std::thread([this] { run(); });
}

HttpClient::~HttpClient()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so the worker cannot miss it between testing its wait condition and
        // going to sleep. Callbacks of the requests cleared here never run.
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void HttpClient::send(HttpRequest request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A request arriving during shutdown is dropped without its callback being called.
        if (m_stopping) {
            return;
        }
        m_queue.push_back(std::move(request));
    }
    m_wake.notify_one();
}

void HttpClient::setCaBundlePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_caBundle = path;
}

std::string HttpClient::getCaBundlePath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_caBundle;
}

void HttpClient::setTimeouts(long connectSeconds, long totalSeconds)
{
    // perform() copies both values as it starts, so a change leaves the transfer under way alone.
    // libcurl reads a total of 0 as no time limit.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connectTimeout = connectSeconds;
    m_totalTimeout = totalSeconds;
}

void HttpClient::setTransport(Transport transport)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transport = std::move(transport);
}

void HttpClient::run()
{
    for (;;) {
        HttpRequest request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Tested before the queue is touched, so stopping wins over waiting work.
            if (m_stopping) {
                return;
            }
            request = std::move(m_queue.front());
            m_queue.pop_front();
        }
        HttpResponse response = perform(request);
        if (response.succeeded) {
            log::write(log::Priority::Debug, kTag,
                       "request " + request.tag + " answered " + std::to_string(response.responseCode));
        } else {
            log::write(log::Priority::Error, kTag,
                       "request " + request.tag + " failed: " + response.errorText + " (status " +
                           std::to_string(response.responseCode) + ")");
        }
        if (request.callback) {
            auto callback = std::move(request.callback);
            // The callback and response are moved into the closure because both locals end with
            // this pass of the loop, possibly before the main thread gets to them.
            Director::getInstance()->getScheduler()->performFunctionInMainThread(
                [callback = std::move(callback), response = std::move(response)]() { callback(response); });
        }
    }
}

HttpResponse HttpClient::perform(const HttpRequest& request)
{
    HttpResponse response;
    response.tag = request.tag;

    std::string caBundle;
    long connectTimeout = 0;
    long totalTimeout = 0;
    Transport transport;
    {
        // Settings are copied so that setters can run during the transfer without affecting it.
        std::lock_guard<std::mutex> lock(m_mutex);
        caBundle = m_caBundle;
        connectTimeout = m_connectTimeout;
        totalTimeout = m_totalTimeout;
        transport = m_transport;
    }
    if (transport) {
        response = transport(request);
        // The transport's response replaced the whole object, so the tag is put back for the
        // caller to match.
        response.tag = request.tag;
        if (response.body.size() > request.maxBodyBytes) {
            response.succeeded = false;
            response.bodyTooLarge = true;
            response.body.clear();
        }
        return response;
    }

    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.errorText = "no transfer handle";
        return response;
    }
    Sink sink{&response.body, request.maxBodyBytes};
    // libcurl keeps a pointer to this list rather than a copy, so it is freed only after the
    // transfer.
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers) {
        headers = curl_slist_append(headers, header.c_str());
    }

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, caBundle.c_str());
    }
    // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, totalTimeout);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (headers != nullptr) {
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    if (request.type == HttpRequest::Type::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size must be set before COPYPOSTFIELDS, which otherwise measures the body with
        // strlen and would cut it at a zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);
    // Tested first because the refusal in writeBody also makes libcurl report a write error, which
    // would hide the real cause. A completed 404 fails with "HTTP status" and keeps its code, but
    // its page is discarded below.
    if (sink.tooLarge) {
        response.bodyTooLarge = true;
        response.errorText = "body over " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
        // curl_easy_strerror is a fixed text per code; the error buffer could quote the address.
        response.errorText = curl_easy_strerror(result);
    } else if (response.responseCode < 200 || response.responseCode > 299) {
        response.errorText = "HTTP status";
    } else {
        response.succeeded = true;
    }
    if (!response.succeeded && !sink.tooLarge) {
        // A failed transfer hands nothing of a partial body on.
        response.body.clear();
    }
    if (sink.tooLarge) {
        response.body.clear();
    }

    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

} // namespace engine
