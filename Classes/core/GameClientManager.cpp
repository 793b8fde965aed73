/*
 * Updates a downloaded content package: it fetches a version text, compares it with the saved one,
 * and if they differ downloads a zip, unpacks it beside the storage folder and moves the result
 * into place. update() starts one worker thread for the blocking work, and the worker hands its
 * reports and settings changes to the main thread through postToMain. The busy flag and an extra
 * reference hold from update() until finishWorker, which must be the last step posted in a run.
 * The new version is saved only after the files are in place, so an interrupted run is tried
 * again.
 */
#include "core/GameClientManager.h"

#include "core/UpdateArchive.h"
#include "core/ZTLog.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kTag = "GameClientManager";

// A file the transfer writes into, with the ceiling of the package and what went wrong.
struct PackageSink {
    // The write callback can only tell libcurl to stop, so the two flags below carry the reason
    // back to downLoad.
    std::FILE* file = nullptr;
    std::uint64_t written = 0;
    std::uint64_t limit = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

struct TextSink {
    std::string text;
    bool tooLarge = false;
};

struct ProgressState {
    std::function<void(int)> report;
    // Starting at -1 lets 0 percent count as a change and be reported.
    int lastPercent = -1;
};

size_t writeText(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<TextSink*>(user);
    const size_t n = size * count;
    if (sink->text.size() + n > GameClientManager::kMaxVersionBytes) {
        sink->tooLarge = true;
        // Taking fewer bytes than offered makes libcurl end the transfer with a write error.
        return 0;
    }
    sink->text.append(data, n);
    return n;
}

size_t writePackage(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<PackageSink*>(user);
    const size_t n = size * count;
    // The limit is tested before writing, so the file never grows past it, even when the server
    // announces no size or a wrong one.
    if (sink->written + n > sink->limit) {
        sink->tooLarge = true;
        return 0;
    }
    if (std::fwrite(data, 1, n, sink->file) != n) {
        sink->writeFailed = true;
        return 0;
    }
    sink->written += n;
    return n;
}

int reportProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* state = static_cast<ProgressState*>(user);
    // The total is 0 while the size is unknown, and dividing by it must be avoided. Returning 0
    // lets the transfer go on.
    if (total <= 0) {
        return 0;
    }
    // With 512 of 2048 bytes received this gives 25.
    const int percent = static_cast<int>(std::min<curl_off_t>(100, now * 100 / total));
    // libcurl calls this far more often than the percentage changes; the test keeps the main
    // thread from being flooded with equal reports.
    if (percent != state->lastPercent) {
        state->lastPercent = percent;
        state->report(percent);
    }
    return 0;
}

// The settings shared by both transfers: HTTPS only with the server's certificate checked, no
// signals, given up when slower than a byte a second for five seconds.
void configureTransfer(CURL* curl, const std::string& url, unsigned connectTimeout, unsigned overallTimeout,
                       const std::string& caBundle)
{
    // One handle serves both transfers. The reset drops the earlier callbacks and their pointers
    // to a sink that has since gone out of scope.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are held to HTTPS as well, so a redirect to plain HTTP fails the transfer.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host being contacted.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a bundle path libcurl keeps its own default certificate store.
    if (!caBundle.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, caBundle.c_str());
    }
    // The transfers run on a worker thread, where libcurl must not use signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, GameClientManager::kLowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, GameClientManager::kLowSpeedSeconds);
    // Zero leaves libcurl's own connect timeout in force; a zero overall timeout below sets no
    // limit on the total time.
    if (connectTimeout > 0) {
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout));
    }
    if (overallTimeout > 0) {
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(overallTimeout));
    }
    // An error page is no version text and no package.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
}

} // namespace

// Adapts three callbacks to the delegate interface, so the rest of the class reports in one way
// only. An empty callback is skipped.
class GameClientManager::FunctionDelegate : public GameClientManagerDelegate {
public:
    FunctionDelegate(ErrorCallback onError, ProgressCallback onProgress, SuccessCallback onSuccess)
        : m_error(std::move(onError)), m_progress(std::move(onProgress)), m_success(std::move(onSuccess))
    {
    }
    void onError(int errorCode) override
    {
        if (m_error) {
            m_error(errorCode);
        }
    }
    void onProgress(int percent) override
    {
        if (m_progress) {
            m_progress(percent);
        }
    }
    void onSuccess() override
    {
        if (m_success) {
            m_success();
        }
    }

private:
    ErrorCallback m_error;
    ProgressCallback m_progress;
    SuccessCallback m_success;
};

GameClientManager* GameClientManager::create(const std::string& packageUrl, const std::string& versionFileUrl,
                                             const std::string& storagePath, ErrorCallback onError,
                                             ProgressCallback onProgress, SuccessCallback onSuccess)
{
    GameClientManager* manager = create(packageUrl, versionFileUrl, storagePath);
    if (manager != nullptr) {
        manager->m_functions =
            std::make_unique<FunctionDelegate>(std::move(onError), std::move(onProgress), std::move(onSuccess));
        // The manager owns the adapter, so this raw pointer stays good as long as the manager
        // does.
        manager->m_delegate = manager->m_functions.get();
    }
    return manager;
}

GameClientManager* GameClientManager::create(const std::string& packageUrl, const std::string& versionFileUrl,
                                             const std::string& storagePath)
{
    auto* manager = new GameClientManager();
    if (!manager->init()) {
        manager->release();
        return nullptr;
    }
    manager->m_packageUrl = packageUrl;
    manager->m_versionFileUrl = versionFileUrl;
    manager->setStoragePath(storagePath);
    manager->autorelease();
    return manager;
}

GameClientManager::~GameClientManager()
{
    // Destroying a std::thread that is still joinable ends the program. The join also comes before
    // the cleanup because the worker uses the curl handle.
    if (m_worker.joinable()) {
        m_worker.join();
    }
    if (m_curl != nullptr) {
        curl_easy_cleanup(static_cast<CURL*>(m_curl));
    }
}

void GameClientManager::setStoragePath(const std::string& path)
{
    m_storagePath = path;
    // File names are appended to this path directly, so it must end in a slash. An empty path
    // stays empty instead of turning into the root folder.
    if (!m_storagePath.empty() && m_storagePath.back() != '/') {
        m_storagePath += '/';
    }
}

std::string GameClientManager::stagingPath() const
{
    std::string base = m_storagePath;
    // The suffix must follow the folder's name, not its slash: "/data/up/" gives
    // "/data/up.unpacking/", a neighbour of the storage folder and not a part of it. A lone "/" is
    // kept.
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return base + ".unpacking/";
}

std::string GameClientManager::asidePath() const
{
    std::string base = m_storagePath;
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return base + ".replaced/";
}

void GameClientManager::update()
{
    // A call during a run is dropped without any report to the delegate.
    if (m_busy) {
        return;
    }
    // A configuration that can never update is reported, or the screen would wait for ever.
    if (m_packageUrl.find(".zip") == std::string::npos) {
        ZTErr(kTag, "%s", "update ERROR !!! the package address names no zip package");
        if (m_delegate != nullptr) {
            m_delegate->onError(kNetwork);
        }
        return;
    }
    if (m_versionFileUrl.empty()) {
        ZTErr(kTag, "%s", "update ERROR !!! there is no version address");
        if (m_delegate != nullptr) {
            m_delegate->onError(kNetwork);
        }
        return;
    }
    if (m_worker.joinable()) {
        m_worker.join(); // the last run's worker has ended: its finish cleared busy
    }
    m_busy = true;
    // Fetched here on the main thread, so the worker only reads a finished string.
    m_caBundle = engine::HttpClient::getInstance()->getCaBundlePath();
    // Kept alive by its worker until the last report is delivered on the main thread.
    retain();
    // Each path through the worker posts finishWorker once: here when there is nothing to
    // download, otherwise at the end of downloadAndUncompress.
    m_worker = std::thread([this] {
        if (checkUpdate()) {
            downloadAndUncompress();
        } else {
            postToMain([this] { finishWorker(); });
        }
    });
}

bool GameClientManager::checkUpdate()
{
    // The handle is kept for later runs and freed in the destructor.
    if (m_curl == nullptr) {
        m_curl = curl_easy_init();
        if (m_curl == nullptr) {
            ZTErr(kTag, "%s", "can not init curl");
            postError(kNetwork);
            return false;
        }
    }
    CURL* curl = static_cast<CURL*>(m_curl);
    configureTransfer(curl, m_versionFileUrl, m_connectionTimeout, m_checkTimeout, m_caBundle);
    TextSink sink;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeText);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) {
        ZTErr(kTag, "can not get version file content, error code is %d", static_cast<int>(result));
        postError(kNetwork);
        return false;
    }
    // The texts are compared byte for byte, so any difference counts as a new version, even a
    // lower number or an added line break.
    if (sink.text == getVersion()) {
        ZTInfo(kTag, "%s", "there is not new version");
        // Being up to date also arrives through onError, with its own code. The search path is
        // still set, because the files of an earlier update must be found.
        postToMain([this] {
            if (m_delegate != nullptr) {
                m_delegate->onError(kNoNewVersion);
            }
            setSearchPath();
        });
        return false;
    }
    m_version = sink.text;
    ZTInfo(kTag, "there is a new version: %s", m_version.c_str());
    return true;
}

void GameClientManager::postToMain(std::function<void()> step)
{
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(step));
}

void GameClientManager::postError(int code)
{
    // The bare this pointer holds because the reference taken in update() is dropped only by
    // finishWorker, posted after this.
    postToMain([this, code] {
        if (m_delegate != nullptr) {
            m_delegate->onError(code);
        }
    });
}

void GameClientManager::downloadAndUncompress()
{
    if (downLoad()) {
        const std::string version = m_version;
        // Marks the package as downloaded but not yet installed; finishSuccess removes the mark,
        // as does the failure branch below.
        postToMain([this, version] {
            engine::UserDefault::getInstance()->setStringForKey(kDownloadedVersionKey + m_packageUrl, version);
        });
        if (uncompress()) {
            postToMain([this] { finishSuccess(); });
        } else {
            // A package that did not unpack is no downloaded version: the next run fetches it again.
            postToMain([this] { engine::UserDefault::getInstance()->deleteValueForKey(kDownloadedVersionKey + m_packageUrl); });
        }
    }
    std::error_code ignored;
    // The package is removed after success and failure alike; an error is ignored, since the file
    // may never have been created.
    std::filesystem::remove(m_storagePath + kTempPackageName, ignored);
    postToMain([this] { finishWorker(); });
}

bool GameClientManager::downLoad()
{
    const std::string path = m_storagePath + kTempPackageName;
    PackageSink sink;
    sink.limit = m_packageLimit;
    // fopen creates no folders, so the storage folder must exist by now; otherwise the run ends
    // with kCreateFile.
    sink.file = std::fopen(path.c_str(), "wb");
    if (sink.file == nullptr) {
        ZTErr(kTag, "can not create file %s", path.c_str());
        postError(kCreateFile);
        return false;
    }
    ProgressState progress;
    progress.report = [this](int percent) {
        postToMain([this, percent] {
            if (m_delegate != nullptr) {
                m_delegate->onProgress(percent);
            }
        });
    };
    CURL* curl = static_cast<CURL*>(m_curl);
    configureTransfer(curl, m_packageUrl, m_connectionTimeout, m_downloadTimeout, m_caBundle);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writePackage);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // libcurl leaves progress calls off by default; without this line reportProgress would never
    // run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    const CURLcode result = curl_easy_perform(curl);
    // Closing writes out the buffered rest, so a full disk may show only here. It must also happen
    // before uncompress reads the file.
    const bool closed = std::fclose(sink.file) == 0;
    // The sink's flags are tested before the transfer result, because a stopped write also fails
    // the transfer and would otherwise be reported as a network error.
    if (sink.tooLarge) {
        ZTErr(kTag, "downLoad ERROR !!! the package is larger than %llu bytes",
              static_cast<unsigned long long>(sink.limit));
        postError(kUncompress);
        return false;
    }
    // A failed close matters only after a good transfer; otherwise the network error is the one to
    // report.
    if (sink.writeFailed || (result == CURLE_OK && !closed)) {
        ZTErr(kTag, "%s", "downLoad ERROR !!! the package could not be stored");
        postError(kUncompress);
        return false;
    }
    if (result != CURLE_OK) {
        ZTErr(kTag, "error when download package, error code is %d", static_cast<int>(result));
        postError(kNetwork);
        return false;
    }
    ZTInfo(kTag, "%s", "succeed downloading package");
    return true;
}

bool GameClientManager::uncompress()
{
    namespace fs = std::filesystem;
    const std::string staging = stagingPath();
    std::error_code error;
    // Leftovers of an interrupted run must go first: they would mix with the new files, and
    // create_directories returns false for a folder that already exists.
    fs::remove_all(staging, error);
    std::string reason;
    bool ok = fs::create_directories(staging, error);
    if (!ok) {
        reason = "cannot create the unpacking folder";
    } else {
        ok = update::unpackArchive(m_storagePath + kTempPackageName, staging, m_packageLimit, reason, m_entryLimit);
    }
    // The new files replace the old ones only once the whole package unpacked, and all together.
    if (ok) {
        ok = update::moveIntoPlace(staging, m_storagePath, asidePath(), reason);
    }
    // Runs on both outcomes. Its own error is not looked at, as ok and reason already hold the
    // result.
    fs::remove_all(staging, error);
    if (!ok) {
        ZTErr(kTag, "uncompress ERROR !!! %s", reason.c_str());
        postError(kUncompress);
        return false;
    }
    return true;
}

void GameClientManager::finishSuccess()
{
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(kCurrentVersionKey + m_packageUrl, m_version);
    settings->deleteValueForKey(kDownloadedVersionKey + m_packageUrl);
    // The search path is set before the delegate hears of the success, so its handler can already
    // load the new files.
    setSearchPath();
    if (m_delegate != nullptr) {
        m_delegate->onSuccess();
    }
}

void GameClientManager::finishWorker()
{
    if (m_worker.joinable()) {
        // The worker posts this step as its last act, so the join waits only for the thread to
        // end.
        m_worker.join();
    }
    m_busy = false;
    // This may destroy the manager, so no member may be touched after it.
    release();
}

void GameClientManager::setSearchPath()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // Removing the path before inserting it keeps a single entry, placed first, however many
    // updates run.
    paths.erase(std::remove(paths.begin(), paths.end(), m_storagePath), paths.end());
    paths.insert(paths.begin(), m_storagePath);
    files->setSearchPaths(paths);
}

void GameClientManager::createStoragePath()
{
    engine::FileUtils::getInstance()->createDirectory(m_storagePath);
}

void GameClientManager::destroyStoragePath()
{
    // The saved version goes together with the files; if it stayed, the next check could find
    // nothing new while the folder is gone.
    deleteVersion();
    engine::FileUtils::getInstance()->removeDirectory(m_storagePath);
}

void GameClientManager::deleteVersion()
{
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // The package address is part of the key, so managers for different packages keep separate
    // versions, and a changed address starts without one.
    settings->deleteValueForKey(kCurrentVersionKey + m_packageUrl);
    settings->deleteValueForKey(kDownloadedVersionKey + m_packageUrl);
}

std::string GameClientManager::getVersion() const
{
    return engine::UserDefault::getInstance()->getStringForKey(kCurrentVersionKey + m_packageUrl);
}
