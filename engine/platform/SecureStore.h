#pragma once
// The device's credential store, standing in for the platform key store: a small key-value map
// of secrets (sign-in tokens and identities, remembered passwords) kept apart from the plain
// settings store.
//
// At rest the whole map is one file, "SecureStore.dat" in the writable folder, sealed with
// AES-256-GCM under a random key held in a second file, "SecureStore.key", which only the owner
// may read or write (mode 0600; looser modes are tightened on load). Every change is sealed with
// a fresh nonce and handed to the writer thread, which replaces the sealed file atomically, so the
// file always holds the state before or after a change; temporary files that interrupted writes left behind are deleted when the store
// opens. A sealed file that does not open (tampered, cut, or its key gone) is moved aside to
// "SecureStore.dat.corrupt", an error is logged, and the store starts empty.
//
// Values are never logged.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class SecureStore {
public:
    static SecureStore* getInstance();
    // Drops the in-memory map; the next getInstance() opens the files again (a restart).
    static void destroyInstance();

    static constexpr const char* kFileName = "SecureStore.dat";
    static constexpr const char* kKeyFileName = "SecureStore.key";

    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    std::string getString(const std::string& key, const std::string& defaultValue = std::string()) const;
    bool hasKey(const std::string& key) const;
    // Both seal the map and hand it to the writer thread; false (with an error log) when there is
    // no key to seal with. A write that fails later is logged by the writer and leaves the previous
    // file; the map in memory holds the change either way. The key file itself is written at
    // once, when the store is first opened: no sealed file may land before its key.
    bool setString(const std::string& key, const std::string& value);
    bool remove(const std::string& key);

    std::string getFilePath() const { return m_path; }
    std::string getKeyPath() const { return m_keyPath; }

    // Sealing of a map under a 32-byte key, exposed for tests; open returns false on any defect.
    static std::vector<unsigned char> seal(const std::map<std::string, std::string>& values,
                                           const std::vector<unsigned char>& key);
    static bool open(const std::vector<unsigned char>& sealed, const std::vector<unsigned char>& key,
                     std::map<std::string, std::string>& out);

private:
    SecureStore();
    ~SecureStore() = default;
    bool loadKey();
    void load();
    bool writeLocked();

    mutable std::mutex m_mutex;
    std::string m_path;
    std::string m_keyPath;
    std::vector<unsigned char> m_key;
    std::map<std::string, std::string> m_values;
};

} // namespace engine
