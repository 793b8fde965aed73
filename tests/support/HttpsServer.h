#pragma once
// A local HTTPS server for tests: it stands in for WeChat's OAuth host and the head-image host.
// Its certificate is issued at test time by a test CA (both made with OpenSSL, EC P-256) for
// 127.0.0.1 and "localhost"; the client trusts that CA through its CA-bundle setting.
//
// Answers are canned per path (the query is not part of the match): a path answers with its
// responses in order and keeps repeating the last one; a path without answers gets 404. Every
// request is recorded with its method, path, decoded query parameters, headers and body.
// Connections are served one at a time on the server's own thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A certificate authority made for one test, able to issue server certificates.
class TestCa {
public:
    explicit TestCa(const std::string& commonName = "appshell test CA");
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    // PEM of the CA certificate; writeCertificate stores it as a CA bundle file.
    std::string certificatePem() const;
    bool writeCertificate(const std::string& path) const;

    struct Issued {
        std::string certificatePem;
        std::string keyPem;
    };
    // A server certificate for 127.0.0.1 and localhost, signed by this CA.
    Issued issueServerCertificate() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

struct HttpsRequest {
    std::string method;
    std::string path;                                // without the query
    std::string target;                              // as sent: path and query
    std::map<std::string, std::string> query;        // decoded
    std::map<std::string, std::string> headers;      // names in lower case
    std::string body;
};

struct HttpsResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // When set, the connection is dropped after this many bytes of the body although the
    // announced length is the whole body: a transfer cut off by the network.
    std::size_t cutAfter = static_cast<std::size_t>(-1);
};

class HttpsServer {
public:
    explicit HttpsServer(const TestCa& ca);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    bool isRunning() const { return m_listenFd >= 0; }
    std::uint16_t port() const { return m_port; }
    // "https://127.0.0.1:<port>"
    std::string baseUrl() const;

    void on(const std::string& path, HttpsResponse response);
    void on(const std::string& path, std::vector<HttpsResponse> responses);

    std::vector<HttpsRequest> requests() const;
    std::vector<HttpsRequest> requests(const std::string& path) const;
    // Bounded wait for the number of requests to the path to reach n.
    bool waitForRequests(const std::string& path, std::size_t n, double timeoutSeconds = 5.0) const;
    // Connections whose TLS handshake failed (a client that refused the certificate). The
    // server's thread counts a failure after the client has already given up, so a test waits
    // for the count rather than reading it at once.
    int failedHandshakes() const;
    bool waitForFailedHandshakes(int n, double timeoutSeconds = 5.0) const;

    static std::string percentDecode(const std::string& text);

private:
    void run();
    void serve(int fd);
    HttpsResponse answerFor(const std::string& path);

    void* m_ctx = nullptr; // SSL_CTX
    int m_listenFd = -1;
    std::uint16_t m_port = 0;
    bool m_stop = false;
    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<HttpsResponse>> m_answers;
    std::map<std::string, std::size_t> m_answered;
    std::vector<HttpsRequest> m_requests;
    int m_failedHandshakes = 0;
    std::thread m_thread;
};

} // namespace testsupport
