/*
 * Holds a map of strings in memory and mirrors it to disk as one encrypted, authenticated file.
 * Opening the store gets the key first and only then unseals the file into the map; with no key
 * the file is left alone and changes stay in memory. Each change updates the map, seals all of it
 * and queues the result for writing, under the instance's mutex, while lookups touch just the map.
 * seal and open are inverses that share one layout (magic, nonce, ciphertext, tag) and use
 * UserDefault's text form as the plaintext.
 */
#include "engine/platform/SecureStore.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace engine {

namespace {

constexpr const char* kTag = "SecureStore";
// Starts each sealed file and is also fed to the cipher as authenticated data, so the tag covers
// it too. With the nonce and tag it makes a fixed overhead of 4 + 12 + 16 = 32 bytes.
constexpr unsigned char kMagic[4] = {'A', 'S', 'S', '1'};
constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;

std::mutex g_instanceMutex;
SecureStore* g_instance = nullptr;

void logError(const std::string& line)
{
    log::write(log::Priority::Error, kTag, line);
}

// Appends to out until read reports the end of the file with 0. On false, out may hold the part
// read before the error, so callers check the result before the bytes.
bool readAll(int fd, std::vector<unsigned char>& out)
{
    unsigned char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n == 0) {
            return true;
        }
        if (n < 0) {
            // A signal interrupted the call before it delivered a byte, so nothing is lost by
            // asking again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
}

// Frees the context on the many early returns of seal and open.
struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

} // namespace

SecureStore* SecureStore::getInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_instance == nullptr) {
        g_instance = new SecureStore();
    }
    return g_instance;
}

void SecureStore::destroyInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // A sealed file may still be queued; without this wait the next instance could load the state
    // before the last change. Pointers handed out by getInstance dangle once the delete below has
    // run.
    FileUtils::getInstance()->waitForWrites();
    delete g_instance;
    g_instance = nullptr;
}

SecureStore::SecureStore()
{
    std::string folder = FileUtils::getInstance()->getWritablePath();
    // Adds the separator only when it is lacking; an empty folder stays empty, which makes both
    // paths relative to the working directory.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    m_path = folder + kFileName;
    m_keyPath = folder + kKeyFileName;
    // An interrupted write leaves its temporary file, sealed or a key, behind; the files in place
    // still hold the last complete state.
    FileUtils::removeLeftoverTempFiles(m_path);
    FileUtils::removeLeftoverTempFiles(m_keyPath);
    if (loadKey()) {
        load();
    }
}

// Takes the key from its file, or makes one and stores it. m_key is set only on the paths that
// return true, so an empty m_key is what tells writeLocked that nothing can be sealed.
bool SecureStore::loadKey()
{
    int fd = ::open(m_keyPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        struct stat info {};
        // Octal 077 selects the permission bits of group and others: 0644 & 077 is 044 and gets
        // tightened, 0600 & 077 is 0 and passes.
        if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0) {
            logError("key file was readable by others; restricting it to its owner");
            ::fchmod(fd, 0600);
        }
        std::vector<unsigned char> key;
        const bool read = readAll(fd, key);
        ::close(fd);
        // Both a shorter and a longer file count as damaged, since the cipher takes exactly 32
        // bytes.
        if (read && key.size() == kKeyBytes) {
            m_key = std::move(key);
            return true;
        }
        logError("key file is damaged; a new key is made and the old values are lost");
        ::unlink(m_keyPath.c_str());
    }
    std::vector<unsigned char> key(kKeyBytes);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        logError("no random key could be made; values live in memory only");
        return false;
    }
    // Written atomically: a key file cut short by a crash would cost every stored value.
    const bool written = FileUtils::getInstance()->writePrivateDataToFile(key, m_keyPath);
    // The key is dropped if it did not reach the disk: a file sealed under it could not be opened
    // after a restart.
    if (!written) {
        logError("key file could not be written; values live in memory only");
        ::unlink(m_keyPath.c_str());
        return false;
    }
    m_key = std::move(key);
    return true;
}

void SecureStore::load()
{
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return; // nothing stored yet
    }
    std::vector<unsigned char> sealed;
    const bool read = readAll(fd, sealed);
    ::close(fd);
    // The unqualified open is the static member that unseals; the system call is written ::open.
    // It fills m_values only on success.
    if (read && open(sealed, m_key, m_values)) {
        return;
    }
    m_values.clear();
    logError("sealed file does not open; it is moved aside and the store starts empty");
    // Moving the file keeps its bytes from being replaced by the next write. A ".corrupt" file
    // from an earlier time is overwritten by the rename.
    const std::string aside = m_path + ".corrupt";
    ::rename(m_path.c_str(), aside.c_str());
}

// Returns an empty vector on failure, which cannot be mistaken for a result: even an empty map
// seals to more than 32 bytes. A plaintext of 100 bytes gives 132.
std::vector<unsigned char> SecureStore::seal(const std::map<std::string, std::string>& values,
                                             const std::vector<unsigned char>& key)
{
    if (key.size() != kKeyBytes) {
        return {};
    }
    const std::string plain = UserDefault::serialize(values);
    std::vector<unsigned char> out(sizeof(kMagic) + kNonceBytes + plain.size() + kTagBytes);
    std::memcpy(out.data(), kMagic, sizeof(kMagic));
    unsigned char* nonce = out.data() + sizeof(kMagic);
    // GCM must not see the same nonce twice under one key, so each seal draws a new one and stores
    // it in the file for open to use.
    if (RAND_bytes(nonce, static_cast<int>(kNonceBytes)) != 1) {
        return {};
    }
    CipherPtr ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    unsigned char* cipher = nonce + kNonceBytes;
    // The order is fixed by the library: choose the cipher, set the nonce length, give key and
    // nonce, then the authenticated data (null output), then the plaintext. The last call
    // overwrites the length left by the one before it.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &length, kMagic, static_cast<int>(sizeof(kMagic))) != 1 ||
        EVP_EncryptUpdate(ctx.get(), cipher, &length, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1) {
        return {};
    }
    int finalLength = 0;
    // The tag exists only after the final step, and goes into the 16 bytes reserved behind the
    // ciphertext. GCM does not pad, so the output length must equal the plaintext length.
    if (EVP_EncryptFinal_ex(ctx.get(), cipher + length, &finalLength) != 1 ||
        static_cast<size_t>(length + finalLength) != plain.size() ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), cipher + plain.size()) !=
            1) {
        return {};
    }
    return out;
}

// Reverses seal and leaves out untouched unless each step succeeds, the parsing included.
bool SecureStore::open(const std::vector<unsigned char>& sealed, const std::vector<unsigned char>& key,
                       std::map<std::string, std::string>& out)
{
    // The minimum of 32 bytes also keeps the subtraction for cipherBytes from wrapping: 132 bytes
    // leave 100 of ciphertext, 32 leave 0.
    if (key.size() != kKeyBytes || sealed.size() < sizeof(kMagic) + kNonceBytes + kTagBytes ||
        std::memcmp(sealed.data(), kMagic, sizeof(kMagic)) != 0) {
        return false;
    }
    const unsigned char* nonce = sealed.data() + sizeof(kMagic);
    const unsigned char* cipher = nonce + kNonceBytes;
    const size_t cipherBytes = sealed.size() - sizeof(kMagic) - kNonceBytes - kTagBytes;
    // Copied because the control call below takes a non-const pointer.
    std::vector<unsigned char> tag(cipher + cipherBytes, cipher + cipherBytes + kTagBytes);
    std::string plain(cipherBytes, '\0');
    CipherPtr ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &length, kMagic, static_cast<int>(sizeof(kMagic))) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &length, cipher,
                          static_cast<int>(cipherBytes)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) != 1) {
        return false;
    }
    int finalLength = 0;
    // The tag check happens here: nothing decrypted is trusted before it passes.
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + length, &finalLength) != 1) {
        return false;
    }
    std::map<std::string, std::string> values;
    if (!UserDefault::parse(plain, values)) {
        return false;
    }
    out = std::move(values);
    return true;
}

std::string SecureStore::getString(const std::string& key, const std::string& defaultValue) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_values.find(key);
    // Only an absent key gives the default; a stored empty string is returned as it is.
    return it != m_values.end() ? it->second : defaultValue;
}

bool SecureStore::hasKey(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_values.count(key) > 0;
}

bool SecureStore::setString(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values[key] = value;
    return writeLocked();
}

bool SecureStore::remove(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Removing an absent key succeeds without a write, even when there is no key to seal with.
    if (m_values.erase(key) == 0) {
        return true;
    }
    return writeLocked();
}

// The caller holds m_mutex. Sealing and queueing under that lock keeps the queued files in the
// order of the changes, so an older map is not queued after a newer one.
bool SecureStore::writeLocked()
{
    if (m_key.empty()) {
        return false;
    }
    std::vector<unsigned char> sealed = seal(m_values, m_key);
    if (sealed.empty()) {
        logError("sealed file could not be written");
        return false;
    }
    // Sealed here, written by the writer thread: a sign-in never waits for the disk.
    FileUtils::getInstance()->writeDataToFileLater(std::move(sealed), m_path, true, kTag);
    return true;
}

} // namespace engine
