#pragma once
// The engine's HTTP client: GET and POST requests with headers and a tag, sent one at a time by
// a worker thread through libcurl, each answered on the main thread (through the Director's
// scheduler) with its status code, body and error text.
//
// Certificate verification is always on. The certificates trusted are the system's, or those of
// a CA bundle file named by setCaBundlePath (or by the environment variable APPSHELL_CA_BUNDLE
// at start). Only http and https addresses are fetched, redirects included: an address from a
// reply can never make the client read a local file or speak another protocol.
//
// The client never logs addresses or bodies (addresses carry tokens and codes in their
// queries); its lines name the tag and the outcome only.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpResponse {
    std::string tag;
    // True when the transfer completed and the status is 2xx and the body is within its limit.
    bool succeeded = false;
    long responseCode = 0;   // 0 when no HTTP answer arrived
    bool bodyTooLarge = false;
    std::vector<char> body;
    std::string errorText;   // a fixed description of the failure, never holding the address
};

struct HttpRequest {
    enum class Type { Get, Post };
    Type type = Type::Get;
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // POST data
    std::string tag;
    // Bodies above this size end the transfer, which then fails with bodyTooLarge set.
    std::size_t maxBodyBytes = 8u * 1024 * 1024;
    std::function<void(const HttpResponse&)> callback;
};

class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker (waiting for the transfer under way) and drops requests not yet sent.
    static void destroyInstance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request. Its callback runs on the main thread, in the frame after the answer.
    void send(HttpRequest request);

    void setCaBundlePath(const std::string& path);
    std::string getCaBundlePath() const;
    void setTimeouts(long connectSeconds, long totalSeconds);

    // Seam for harnesses that exercise the reply handlers without a network: when set, the
    // worker asks it for each answer instead of fetching (the body limit still applies). An
    // empty function brings the network back.
    using Transport = std::function<HttpResponse(const HttpRequest& request)>;
    void setTransport(Transport transport);

private:
    HttpClient();
    ~HttpClient();
    void run();
    HttpResponse perform(const HttpRequest& request);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<HttpRequest> m_queue;
    bool m_stopping = false;
    std::string m_caBundle;
    long m_connectTimeout = 10;
    long m_totalTimeout = 30;
    Transport m_transport;
    std::thread m_worker;
};

} // namespace engine
