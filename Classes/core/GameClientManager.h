#pragma once
// The hot-update downloader: compares the text of a version file with the version installed
// from the package address, downloads a newer zip package over HTTPS, unpacks it into the
// storage folder and puts that folder first on the resource search path, so its files win over
// the bundled ones. Nothing in the client starts it; the runner can (--update-from).
//
// The version check, the download and the unpack run on a worker thread of their own, so a server
// that accepts and never answers costs the frame loop nothing; every report to the delegate and
// every settings change is made on the main thread. The manager stays alive until its worker is
// done.

#include "engine/scene/Node.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class GameClientManagerDelegate {
public:
    virtual ~GameClientManagerDelegate() = default;
    virtual void onError(int errorCode) = 0;
    virtual void onProgress(int percent) = 0;
    virtual void onSuccess() = 0;
};

class GameClientManager : public engine::Node {
public:
    enum ErrorCode {
        kCreateFile = 0,    // the package file cannot be created
        kNetwork = 1,       // a transfer failed
        kNoNewVersion = 2,  // the installed version is the current one
        kUncompress = 3,    // the package did not unpack (damaged, refused, too large, disk full)
    };

    static constexpr const char* kTempPackageName = "appshell-update-temp-package.zip";
    static constexpr const char* kCurrentVersionKey = "current-version-code";
    static constexpr const char* kDownloadedVersionKey = "downloaded-version-code";
    // A transfer slower than this many bytes a second for this many seconds is given up.
    static constexpr long kLowSpeedBytes = 1;
    static constexpr long kLowSpeedSeconds = 5;
    // Largest version file read; a longer one is no version text.
    static constexpr std::size_t kMaxVersionBytes = 4096;
    // Default ceiling of a package, downloaded and unpacked.
    static constexpr std::uint64_t kDefaultPackageLimit = 256ull * 1024 * 1024;
    static constexpr std::uint64_t kDefaultEntryLimit = 20000;
    // Whole-transfer ceilings: the low-speed rule alone never ends a transfer that trickles.
    static constexpr unsigned kDefaultCheckTimeout = 20;
    static constexpr unsigned kDefaultDownloadTimeout = 900;

    using ErrorCallback = std::function<void(int)>;
    using ProgressCallback = std::function<void(int)>;
    using SuccessCallback = std::function<void()>;

    // A manager whose delegate forwards to the three functions (any may be empty).
    static GameClientManager* create(const std::string& packageUrl, const std::string& versionFileUrl,
                                     const std::string& storagePath, ErrorCallback onError,
                                     ProgressCallback onProgress, SuccessCallback onSuccess);
    // A manager without a delegate yet (setDelegate).
    static GameClientManager* create(const std::string& packageUrl, const std::string& versionFileUrl,
                                     const std::string& storagePath);
    ~GameClientManager() override;

    // Nothing while busy. A package address that names no ".zip" or an empty version address is
    // reported at once as error 1. Else the version check and, when there is a new version, the
    // download and unpack, all on a worker thread.
    void update();
    using engine::Node::update;
    // The worker's first step: fetches the version file; false with error 1 (fetch failed) or 2
    // (same version), posted to the main thread.
    bool checkUpdate();
    // The worker's part: download, then unpack, then report.
    void downloadAndUncompress();
    bool downLoad();
    bool uncompress();

    void setSearchPath();
    void createStoragePath();
    void destroyStoragePath();
    void deleteVersion();
    // The installed version's text ("" when none).
    std::string getVersion() const;

    void setDelegate(GameClientManagerDelegate* delegate) { m_delegate = delegate; }
    GameClientManagerDelegate* getDelegate() const { return m_delegate; }
    // 0 = no connection time-out.
    void setConnectionTimeout(unsigned seconds) { m_connectionTimeout = seconds; }
    unsigned getConnectionTimeout() const { return m_connectionTimeout; }
    void setPackageSizeLimit(std::uint64_t bytes) { m_packageLimit = bytes; }
    std::uint64_t getPackageSizeLimit() const { return m_packageLimit; }
    void setPackageEntryLimit(std::uint64_t entries) { m_entryLimit = entries; }
    // Overall time limits of the version check and of the download, in seconds.
    void setTransferTimeouts(unsigned checkSeconds, unsigned downloadSeconds)
    {
        m_checkTimeout = checkSeconds;
        m_downloadTimeout = downloadSeconds;
    }

    // Addresses and the storage folder are set before update() and left alone while busy.
    const std::string& getPackageUrl() const { return m_packageUrl; }
    void setPackageUrl(const std::string& url) { m_packageUrl = url; }
    const std::string& getVersionFileUrl() const { return m_versionFileUrl; }
    void setVersionFileUrl(const std::string& url) { m_versionFileUrl = url; }
    const std::string& getStoragePath() const { return m_storagePath; }
    void setStoragePath(const std::string& path);
    bool isBusy() const { return m_busy; }

    // Where a package is unpacked before it is moved into the storage folder, and where the files
    // it replaces wait until all of it is in place.
    std::string stagingPath() const;
    std::string asidePath() const;

protected:
    GameClientManager() = default;

private:
    class FunctionDelegate;

    void postError(int code);
    void postToMain(std::function<void()> step);
    void finishSuccess();
    void finishWorker();

    std::string m_packageUrl;
    std::string m_versionFileUrl;
    std::string m_storagePath;
    std::string m_version;
    std::string m_caBundle;
    std::atomic<unsigned> m_connectionTimeout{0};
    std::atomic<std::uint64_t> m_packageLimit{kDefaultPackageLimit};
    std::atomic<std::uint64_t> m_entryLimit{kDefaultEntryLimit};
    std::atomic<unsigned> m_checkTimeout{kDefaultCheckTimeout};
    std::atomic<unsigned> m_downloadTimeout{kDefaultDownloadTimeout};
    void* m_curl = nullptr; // CURL*, used by the worker only
    std::atomic<bool> m_busy{false};
    GameClientManagerDelegate* m_delegate = nullptr;
    std::unique_ptr<FunctionDelegate> m_functions;
    std::thread m_worker;
};
