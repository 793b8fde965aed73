/*
 * Runs a small HTTPS server on the loopback address, with certificates made in memory by a test
 * authority. The constructor has the authority issue a server certificate, binds a free port and
 * starts one thread, which takes connections one after another. Each connection carries one
 * request, which is parsed, matched by path to a scripted answer, recorded and answered. Scripts,
 * recorded requests, the handshake failure count and the stop flag are shared with the test's
 * threads under one mutex.
 */
#include "support/HttpsServer.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>

namespace testsupport {

namespace {

// Certificates of one issuer need distinct serial numbers; the atomic keeps them distinct when
// several threads issue at once.
std::atomic<long> g_serial{1000};

EVP_PKEY* newKey()
{
    return EVP_EC_gen("P-256");
}

std::string pemOfCertificate(X509* cert)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    // The pointer leads into the BIO's own memory, so the text is copied before the BIO is freed.
    const long n = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<size_t>(n));
    BIO_free(bio);
    return out;
}

std::string pemOfKey(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher and no passphrase: the key is written unencrypted, and the server can load it
    // without a prompt.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<size_t>(n));
    BIO_free(bio);
    return out;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context gives value strings such as "hash" and "keyid:always" the certificates they are
    // computed from, so the subject's public key must be set before this runs.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext != nullptr) {
        // X509_add_ext stores a copy, so the extension is still ours to free.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

// A null issuer makes the certificate self-signed: its own subject becomes the issuer name and its
// own key signs. The caller owns the result and frees it.
X509* newCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey, bool isCa)
{
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), g_serial++);
    // Valid from an hour ago, so a slightly slow clock still accepts it, until a day from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    X509* signer = issuer != nullptr ? issuer : cert;
    // Comes after the subject is filled in, because a self-signed certificate copies its own
    // subject here.
    X509_set_issuer_name(cert, X509_get_subject_name(signer));
    if (isCa) {
        addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(cert, signer, NID_subject_key_identifier, "hash");
    } else {
        addExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert, signer, NID_key_usage, "critical,digitalSignature");
        addExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        addExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        // Copied from the issuer's subject key identifier, which is why the authority's branch
        // adds one.
        addExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    }
    // The signature covers all fields and extensions, so it has to come last.
    X509_sign(cert, issuerKey != nullptr ? issuerKey : key, EVP_sha256());
    return cert;
}

// Appends to `out` until it holds n bytes, counting what it held before. SSL_read may return less
// than asked, hence the loop; false means the connection ended or failed first, with the partial
// data left in `out`.
bool readExactly(SSL* ssl, std::string& out, size_t n)
{
    char buffer[4096];
    while (out.size() < n) {
        const int want = static_cast<int>(std::min(sizeof(buffer), n - out.size()));
        const int got = SSL_read(ssl, buffer, want);
        if (got <= 0) {
            return false;
        }
        out.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

std::string lower(std::string text)
{
    for (char& c : text) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char can
        // hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

const char* reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

// ---- TestCa ----

struct TestCa::Impl {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

TestCa::TestCa(const std::string& commonName) : m_impl(std::make_unique<Impl>())
{
    m_impl->key = newKey();
    m_impl->cert = newCertificate(m_impl->key, commonName, nullptr, nullptr, true);
}

TestCa::~TestCa()
{
    X509_free(m_impl->cert);
    EVP_PKEY_free(m_impl->key);
}

std::string TestCa::certificatePem() const
{
    return pemOfCertificate(m_impl->cert);
}

// Lets a client load the authority from a file as a trusted root; an existing file is replaced,
// and false is returned when it can't be opened.
bool TestCa::writeCertificate(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << certificatePem();
    return static_cast<bool>(out);
}

TestCa::Issued TestCa::issueServerCertificate() const
{
    // Each call makes a fresh key pair. Only the PEM texts leave this method, so both OpenSSL
    // objects are freed here.
    EVP_PKEY* key = newKey();
    X509* cert = newCertificate(key, "127.0.0.1", m_impl->cert, m_impl->key, false);
    Issued issued{pemOfCertificate(cert), pemOfKey(key)};
    X509_free(cert);
    EVP_PKEY_free(key);
    return issued;
}

// ---- HttpsServer ----

HttpsServer::HttpsServer(const TestCa& ca)
{
    // A client that gives up mid-answer must not kill the test process.
    std::signal(SIGPIPE, SIG_IGN);

    const TestCa::Issued issued = ca.issueServerCertificate();
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    BIO* certBio = BIO_new_mem_buf(issued.certificatePem.data(), static_cast<int>(issued.certificatePem.size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    BIO_free(certBio);
    BIO* keyBio = BIO_new_mem_buf(issued.keyPem.data(), static_cast<int>(issued.keyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(keyBio);
    // The context takes its own references to the certificate and key, so ours are released below
    // whether or not loading worked.
    const bool loaded = cert != nullptr && key != nullptr && SSL_CTX_use_certificate(ctx, cert) == 1 &&
                        SSL_CTX_use_PrivateKey(ctx, key) == 1;
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!loaded) {
        SSL_CTX_free(ctx);
        return;
    }
    m_ctx = ctx;

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so parallel test runs don't collide; getsockname
    // then reads back the one chosen.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return;
    }
    // The thread starts last, once the context, socket and port it relies on are set. If an
    // earlier step fails, no thread runs.
    m_listenFd = fd;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

HttpsServer::~HttpsServer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    // The thread uses the socket and the context, so it must be gone before either is released. An
    // idle thread sees the flag within about 20 ms; one serving a client finishes that connection
    // first.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
    }
    if (m_ctx != nullptr) {
        SSL_CTX_free(static_cast<SSL_CTX*>(m_ctx));
    }
}

std::string HttpsServer::baseUrl() const
{
    return "https://127.0.0.1:" + std::to_string(m_port);
}

void HttpsServer::on(const std::string& path, HttpsResponse response)
{
    on(path, std::vector<HttpsResponse>{std::move(response)});
}

void HttpsServer::on(const std::string& path, std::vector<HttpsResponse> responses)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[path] = std::move(responses);
    // A new script starts from its first answer, even if the path was already requested.
    m_answered[path] = 0;
}

std::vector<HttpsRequest> HttpsServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<HttpsRequest> HttpsServer::requests(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<HttpsRequest> out;
    for (const HttpsRequest& request : m_requests) {
        if (request.path == path) {
            out.push_back(request);
        }
    }
    return out;
}

namespace {

// Polls until the condition holds or the time is up; returns the condition.
bool waitUntil(const std::function<bool()>& done, double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return done();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

bool HttpsServer::waitForRequests(const std::string& path, std::size_t n, double timeoutSeconds) const
{
    // Each check takes the lock and copies the matching requests, and the lock is free during the
    // sleeps, so the server thread can go on recording.
    return waitUntil([&] { return requests(path).size() >= n; }, timeoutSeconds);
}

bool HttpsServer::waitForFailedHandshakes(int n, double timeoutSeconds) const
{
    return waitUntil([&] { return failedHandshakes() >= n; }, timeoutSeconds);
}

int HttpsServer::failedHandshakes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failedHandshakes;
}

// Decodes a query part: "a%20b+c" becomes "a b c". A percent sign without two hex digits after it,
// as in "%4" or "%zz", is kept as it stands.
std::string HttpsServer::percentDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else if (text[i] == '+') {
            out.push_back(' ');
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

HttpsResponse HttpsServer::answerFor(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_answers.find(path);
    if (it == m_answers.end() || it->second.empty()) {
        return HttpsResponse{404, "{}", "application/json"};
    }
    std::size_t& index = m_answered[path];
    // Answers are used in turn and the last one repeats: with two scripted, requests 1, 2, 3 and 4
    // get the first, second, second and second.
    const HttpsResponse response = it->second[std::min(index, it->second.size() - 1)];
    ++index;
    return response;
}

void HttpsServer::run()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop) {
                return;
            }
        }
        pollfd waiting{m_listenFd, POLLIN, 0};
        // The short timeout brings the loop back to the stop check when no client comes; a
        // blocking accept would leave the destructor waiting.
        if (::poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        // A single read or write that stalls for 5 seconds fails, so a silent client can't hold
        // this one thread for good.
        timeval timeout{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
        serve(fd);
        ::close(fd);
    }
}

void HttpsServer::serve(int fd)
{
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(m_ctx));
    SSL_set_fd(ssl, fd);
    // A client that rejects the certificate ends up here, as does one that closes before the
    // handshake is done. No request is recorded for it.
    if (SSL_accept(ssl) != 1) {
        ERR_clear_error();
        SSL_free(ssl);
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_failedHandshakes;
        return;
    }
    std::string head;
    char c = 0;
    // Reading byte by byte stops exactly at the blank line, which leaves the body for readExactly.
    // A head that reaches 64 KiB without a blank line is dropped unanswered.
    while (head.size() < 64 * 1024 && head.find("\r\n\r\n") == std::string::npos) {
        if (SSL_read(ssl, &c, 1) != 1) {
            break;
        }
        head.push_back(c);
    }
    const size_t headEnd = head.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        SSL_free(ssl);
        return;
    }
    HttpsRequest request;
    const size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t sp1 = requestLine.find(' ');
    const size_t sp2 = requestLine.find(' ', sp1 + 1);
    request.method = requestLine.substr(0, sp1);
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
    // "/a?x=1" and the path below becomes "/a". The path is not percent-decoded, so scripts must
    // use it as sent.
    request.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    const size_t question = request.target.find('?');
    request.path = request.target.substr(0, question);
    if (question != std::string::npos) {
        const std::string query = request.target.substr(question + 1);
        size_t start = 0;
        // "a=1&b" gives a = "1" and b = "". Empty pairs are skipped, and a repeated name keeps its
        // last value. Splitting comes before decoding, so an encoded "&" or "=" stays within its
        // value.
        while (start <= query.size()) {
            size_t amp = query.find('&', start);
            if (amp == std::string::npos) {
                amp = query.size();
            }
            const std::string pair = query.substr(start, amp - start);
            const size_t eq = pair.find('=');
            if (!pair.empty()) {
                request.query[percentDecode(pair.substr(0, eq))] =
                    eq == std::string::npos ? std::string() : percentDecode(pair.substr(eq + 1));
            }
            start = amp + 1;
        }
    }
    size_t pos = lineEnd + 2;
    while (pos < headEnd) {
        // The search always succeeds, since the last header line ends where the blank line's
        // marker begins.
        const size_t end = head.find("\r\n", pos);
        const std::string line = head.substr(pos, end - pos);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            size_t valueStart = colon + 1;
            while (valueStart < line.size() && line[valueStart] == ' ') {
                ++valueStart;
            }
            // Header names ignore case in HTTP, so they are stored in lower case, which the
            // content-length lookup below relies on.
            request.headers[lower(line.substr(0, colon))] = line.substr(valueStart);
        }
        pos = end + 2;
    }
    if (const auto it = request.headers.find("content-length"); it != request.headers.end()) {
        // At most 1 MiB of body is read, whatever length the client declares.
        const size_t length = std::min<size_t>(std::stoul(it->second), 1024 * 1024);
        readExactly(ssl, request.body, length);
    }
    // The answer is chosen before the request is recorded, so a test that waits for this request
    // and then calls on() changes later answers only. Seeing the request does not mean its answer
    // has been sent yet.
    const HttpsResponse response = answerFor(request.path);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
    }
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) +
                      "\r\nContent-Type: " + response.contentType +
                      "\r\nContent-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    // Content-Length above states the whole body even when it is cut: a 10-byte body with cutAfter
    // 4 announces 10 and sends 4, so the client can tell the transfer broke off.
    out += response.body.substr(0, std::min(response.cutAfter, response.body.size()));
    size_t sent = 0;
    while (sent < out.size()) {
        const int n = SSL_write(ssl, out.data() + sent, static_cast<int>(std::min<size_t>(out.size() - sent, 16384)));
        if (n <= 0) {
            break;
        }
        sent += static_cast<size_t>(n);
    }
    // A cut transfer ends without the closing handshake, as a lost link would.
    if (response.cutAfter >= response.body.size()) {
        SSL_shutdown(ssl);
    }
    // OpenSSL's error queue belongs to the thread, so leftovers would show up while the next
    // connection is served.
    ERR_clear_error();
    SSL_free(ssl);
}

} // namespace testsupport
