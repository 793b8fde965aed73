/*
 * Resolves names to full paths, reads and writes whole files, and runs a background thread for
 * queued writes. A read turns its name into a path under m_mutex, then asks the queue for bytes
 * not yet on disk before opening the file. Whole-file writes, direct or queued, end in one routine
 * that fills a temporary file beside the target and renames it into place, while appends go
 * straight to the target. Where locks nest, the order is m_commitMutex, m_writeMutex, m_mutex.
 * Queued writes are matched to a target by comparing path text after toWritePath.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Directory texts are joined to names by plain concatenation and compared as strings, so each must
// end with a slash. An empty path becomes "/", which is why absoluteDirectory handles empty input
// before calling this.
std::string withSlash(std::string path)
{
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

std::string currentDirectory()
{
    // The error_code overload keeps a deleted or unreadable working directory from throwing; the
    // result is then the relative "./".
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? std::string("./") : withSlash(cwd.string());
}

// Prefixes the working directory without normalising, so "a/../b" keeps its dots. With a working
// directory of /srv, "data" becomes "/srv/data/" and an empty path becomes "/srv/".
std::string absoluteDirectory(const std::string& path)
{
    if (path.empty()) {
        return currentDirectory();
    }
    if (path.front() == '/') {
        return withSlash(path);
    }
    return withSlash(currentDirectory() + path);
}

std::string defaultWritablePath()
{
    // A variable that is set but empty counts as unset; otherwise it would turn into the working
    // directory.
    if (const char* env = std::getenv("APPSHELL_WRITABLE_PATH"); env != nullptr && *env != '\0') {
        return absoluteDirectory(env);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return withSlash(std::string(home) + "/.local/share/appshell");
    }
    // With neither variable usable, the folder is .appshell under the working directory.
    return absoluteDirectory(".appshell");
}

std::string defaultResourceRoot()
{
    if (const char* env = std::getenv("APPSHELL_RESOURCE_PATH"); env != nullptr && *env != '\0') {
        return absoluteDirectory(env);
    }
    return absoluteDirectory("resources");
}

bool pathExists(const std::string& path)
{
    // stat follows symbolic links and succeeds for directories too, so callers that need a regular
    // file test the type themselves.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// write may take fewer bytes than asked, so the loop advances by what was accepted: of 100 bytes,
// a first result of 60 leaves 40 for the next call. A signal before any byte was written (EINTR)
// is retried. Size 0 succeeds without a call.
bool writeAll(int fd, const unsigned char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void syncDirectoryOf(const std::string& path)
{
    // Makes the rename itself durable; a failure here loses no data already in place.
    const auto slash = path.find_last_of('/');
    // The slash stays in the directory text so that a file directly under the root, such as "/a",
    // gives "/" and not an empty path.
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Atomic because the writer thread and direct callers can name temporary files at the same moment.
std::atomic<unsigned> g_tempCounter{0};

} // namespace

FileUtils* FileUtils::getInstance()
{
    // The exit handler registered in queueWrite also uses this object, so it must outlive static
    // destruction.
    static auto* instance = new FileUtils; // never destroyed: used until the process ends
    return instance;
}

FileUtils::FileUtils()
    : m_writablePath(defaultWritablePath())
    , m_resourceRoot(defaultResourceRoot())
{
    // Writes do not create their containing folder, so the writable folder has to exist before the
    // first one.
    createDirectory(m_writablePath);
}

std::string FileUtils::getWritablePath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& path)
{
    // The folder is made before the lock is taken, so lookups do not wait for the disk. m_mutex is
    // not recursive, and createDirectory can reach toWritePath, which locks it.
    const std::string dir = absoluteDirectory(path);
    createDirectory(dir);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = dir;
    // Remembered indexes depend on which folders count as writable, so they go whenever this path
    // changes.
    m_resolved.clear();
}

std::string FileUtils::getResourceRoot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resourceRoot;
}

void FileUtils::setResourceRoot(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resourceRoot = absoluteDirectory(path);
    // Search paths already stored are absolute and keep the root they were built from; only the
    // root's own lookup and later relative entries use the new one.
    m_resolved.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.clear();
    // m_resolved holds positions in the search order, which mean nothing once the list is rebuilt.
    m_resolved.clear();
    for (const std::string& p : paths) {
        // The slash is added before the comparison, so "art" and "art/" give the same text and the
        // second is dropped. The first occurrence keeps its place in the order.
        std::string dir = isAbsolutePath(p) ? withSlash(p) : withSlash(m_resourceRoot + p);
        bool listed = false;
        for (const std::string& known : m_searchPaths) {
            listed = listed || known == dir;
        }
        if (!listed) {
            m_searchPaths.push_back(std::move(dir));
        }
    }
}

// A path already listed stays where it is, even with front set: the early return comes before the
// insertion and before the cache is cleared. A real insertion at the front shifts each stored
// index by one, hence the clear.
void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string dir = isAbsolutePath(path) ? withSlash(path) : withSlash(m_resourceRoot + path);
    for (const std::string& known : m_searchPaths) {
        if (known == dir) {
            return;
        }
    }
    m_resolved.clear();
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), std::move(dir));
    } else {
        m_searchPaths.push_back(std::move(dir));
    }
}

bool FileUtils::isAbsolutePath(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

// A prefix test, so folders below the writable one count as writable too. Both texts end with a
// slash, which keeps "/w/app2/" from matching "/w/app/". A dir shorter than the prefix compares
// unequal.
bool FileUtils::isWritableFolderLocked(const std::string& dir) const
{
    return dir.compare(0, m_writablePath.size(), m_writablePath) == 0;
}

// Returns an index into dirs, which the caller must build in the same order each time, search
// paths first and the resource root last. Misses are remembered as well: a name stored with
// kNowhere is not looked for again in these folders until m_resolved is cleared. Writable folders
// are skipped because their files change while the program runs.
size_t FileUtils::firstResourceFolderLocked(const std::string& filename, const std::vector<const std::string*>& dirs) const
{
    const auto known = m_resolved.find(filename);
    if (known != m_resolved.end()) {
        return known->second;
    }
    size_t found = kNowhere;
    for (size_t i = 0; i < dirs.size() && found == kNowhere; ++i) {
        if (!isWritableFolderLocked(*dirs[i]) && pathExists(*dirs[i] + filename)) {
            found = i;
        }
    }
    m_resolved.emplace(filename, found);
    return found;
}

// Needs m_mutex held. Absolute names bypass the cache and are checked on disk each time. For
// relative ones, the cached read-only match is combined with a fresh look at writable folders that
// stand before it. With search paths [W/patch/, R/art/] and a name found in R/art/, resource is 1,
// so W/patch/ is still checked and wins if it holds the name.
std::string FileUtils::resolveLocked(const std::string& filename) const
{
    if (filename.empty()) {
        return {};
    }
    if (isAbsolutePath(filename)) {
        return pathExists(filename) ? filename : std::string();
    }
    // Pointers avoid copying the folder texts; they stay valid because the lock keeps
    // m_searchPaths and m_resourceRoot unchanged.
    std::vector<const std::string*> dirs;
    dirs.reserve(m_searchPaths.size() + 1);
    for (const std::string& dir : m_searchPaths) {
        dirs.push_back(&dir);
    }
    dirs.push_back(&m_resourceRoot);
    const size_t resource = firstResourceFolderLocked(filename, dirs);
    // The writable folder comes into it where it stands in the order: a file written there may
    // come and go at any time.
    for (size_t i = 0; i < dirs.size() && i != resource; ++i) {
        if (isWritableFolderLocked(*dirs[i])) {
            std::string candidate = *dirs[i] + filename;
            if (pathExists(candidate)) {
                return candidate;
            }
        }
    }
    if (resource != kNowhere) {
        return *dirs[resource] + filename;
    }
    // The last resort, for when the writable folder is not itself in the search order.
    std::string candidate = m_writablePath + filename;
    return pathExists(candidate) ? candidate : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return resolveLocked(filename);
}

void FileUtils::purgeCachedEntries()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resolved.clear();
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    const std::string full = fullPathForFilename(filename);
    std::vector<unsigned char> ignored;
    bool removed = false;
    // A name that resolves to nothing may still have a write queued, which would be stored under
    // its writable-folder path, so that path is asked about instead.
    if (pendingContent(full.empty() ? toWritePath(filename) : full, ignored, removed)) {
        return true;
    }
    struct stat st {};
    return !full.empty() && ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    const std::string full = fullPathForFilename(path);
    struct stat st {};
    return !full.empty() && ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long long FileUtils::getFileSize(const std::string& filename) const
{
    const std::string full = fullPathForFilename(filename);
    struct stat st {};
    // A directory that resolves also gives -1, since only regular files have a size here.
    if (full.empty() || ::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return -1;
    }
    return static_cast<long long>(st.st_size);
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const
{
    std::vector<unsigned char> data;
    const std::string full = fullPathForFilename(filename);
    bool removed = false;
    if (pendingContent(full.empty() ? toWritePath(filename) : full, data, removed) || removed) {
        return data;
    }
    if (full.empty()) {
        return data;
    }
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return data;
    }
    struct stat st {};
    // Checked on the open descriptor, so the test and the reads concern the same file even if the
    // name is replaced in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return data;
    }
    // Read to the end rather than trusting the size: the file may grow or shrink meanwhile.
    unsigned char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // A read error discards what was already gathered, so a caller gets no truncated
            // content.
            data.clear();
            break;
        }
        if (n == 0) {
            break;
        }
        data.insert(data.end(), chunk, chunk + n);
    }
    ::close(fd);
    return data;
}

// Copies the bytes as they are: embedded zeros and line endings are kept.
std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    const std::vector<unsigned char> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

// Takes m_mutex, so it must not be called with that lock held. Callers may hold m_writeMutex, as
// the direct writes do.
std::string FileUtils::toWritePath(const std::string& path) const
{
    if (isAbsolutePath(path)) {
        return path;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writablePath + path;
}

// Cancels queued writes of the same path first; otherwise the writer thread could land an older
// one on top of this content. The locks are released before the disk work, so the slow fsync does
// not block readers of the queue.
bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& path)
{
    if (!path.empty()) {
        // A rename of the writer's under way ends first; one not yet begun never happens.
        std::lock_guard<std::mutex> commit(m_commitMutex);
        std::lock_guard<std::mutex> lock(m_writeMutex);
        cancelWritesLocked(toWritePath(path)); // this write is the newer one
    }
    return writeAtomically(data, size, path, 0644);
}

// The temporary file is created with mode 0600 before any byte goes in, and the rename carries
// that mode to the target, replacing whatever mode the old file had.
bool FileUtils::writePrivateDataToFile(const std::vector<unsigned char>& data, const std::string& path)
{
    if (!path.empty()) {
        std::lock_guard<std::mutex> commit(m_commitMutex);
        std::lock_guard<std::mutex> lock(m_writeMutex);
        cancelWritesLocked(toWritePath(path));
    }
    return writeAtomically(data.data(), data.size(), path, 0600);
}

void FileUtils::writeDataToFileLater(std::vector<unsigned char> data, const std::string& path, bool privateFile,
                                     const std::string& owner)
{
    if (path.empty()) {
        return;
    }
    // The path is made absolute now, so a later setWritablePath does not redirect a write already
    // handed over.
    queueWrite(LaterWrite{toWritePath(path), std::move(data), false, privateFile ? 0600u : 0644u, owner});
}

void FileUtils::appendDataToFileLater(std::vector<unsigned char> data, const std::string& path)
{
    if (path.empty()) {
        return;
    }
    queueWrite(LaterWrite{toWritePath(path), std::move(data), true, 0644u, "FileUtils"});
}

// A whole-file write makes earlier waiting writes of its path pointless, appends included, so they
// are erased. An append leaves them alone and joins the end. Queued [whole A, append A, whole B],
// a new whole A leaves [whole B, new A]. A write already under way is not in m_writes and goes on
// ahead of the new one.
void FileUtils::queueWrite(LaterWrite write)
{
    std::lock_guard<std::mutex> lock(m_writeMutex);
    if (!write.append) {
        const std::string& target = write.path;
        m_writes.erase(std::remove_if(m_writes.begin(), m_writes.end(),
                                      [&target](const LaterWrite& waiting) { return waiting.path == target; }),
                       m_writes.end());
    }
    m_writes.push_back(std::move(write));
    // The thread starts with the first queued write. stopWriter moves m_writer out, which leaves
    // it not joinable, so a later write starts a thread again.
    if (!m_writer.joinable()) {
        m_writerStopping = false;
        m_writer = std::thread([this] { runWriter(); });
        // The process may end without anyone asking: what was handed over still lands.
        static const bool registered = std::atexit([] { FileUtils::getInstance()->stopWriter(); }) == 0;
        (void)registered;
    }
    m_writeWake.notify_one();
}

// Takes one write at a time from the front, does the disk work unlocked, then reports under the
// lock. The stop flag is acted on only when the queue is empty, so stopping drains what is left.
void FileUtils::runWriter()
{
    std::unique_lock<std::mutex> lock(m_writeMutex);
    for (;;) {
        m_writeWake.wait(lock, [this] { return m_writerStopping || !m_writes.empty(); });
        if (m_writes.empty()) {
            return; // stopping, and everything handed over is done
        }
        // Moving the entry out and setting m_writing happen in one hold of the lock, so other
        // threads see the write either as waiting or as under way, with no gap between.
        m_current = std::move(m_writes.front());
        m_writes.pop_front();
        m_writing = m_current.path;
        m_writingCancelled = false;
        lock.unlock();

        bool done = false;
        if (m_current.append) {
            int fd = -1;
            {
                // Opened under the lock, so a removal before it is never undone by O_CREAT.
                std::lock_guard<std::mutex> commit(m_commitMutex);
                if (!writingCancelled()) {
                    fd = ::open(m_current.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
                }
            }
            if (fd >= 0) {
                done = writeAll(fd, m_current.data.data(), m_current.data.size());
                // close is called whether or not the bytes were written, and its own error counts
                // as a failure.
                done = ::close(fd) == 0 && done;
            }
        } else {
            done = writeAtomically(m_current.data.data(), m_current.data.size(), m_current.path, m_current.mode, true);
        }

        lock.lock();
        // A cancelled write also comes back as not done, but a newer write or a removal took its
        // place, so it is neither logged nor recorded. A path is listed once however often it
        // fails.
        if (!done && !m_writingCancelled) {
            if (std::find(m_failedWrites.begin(), m_failedWrites.end(), m_current.path) == m_failedWrites.end()) {
                m_failedWrites.push_back(m_current.path);
            }
            log::write(log::Priority::Error, m_current.owner,
                       "[Error]" + m_current.owner + " could not write " + m_current.path + "; the previous file is kept");
        }
        // Cleared under the lock before the notification, because waitForWrites and pendingContent
        // test m_writing when they wake.
        m_writing.clear();
        m_current = LaterWrite{};
        m_writeDone.notify_all();
    }
}

// Asking clears the record, so a second call returns false unless another write of the path has
// failed since.
bool FileUtils::takeWriteFailure(const std::string& path)
{
    const std::string target = toWritePath(path);
    std::lock_guard<std::mutex> lock(m_writeMutex);
    const auto it = std::find(m_failedWrites.begin(), m_failedWrites.end(), target);
    if (it == m_failedWrites.end()) {
        return false;
    }
    m_failedWrites.erase(it);
    return true;
}

// Locks m_writeMutex itself, so callers must not hold it. The writer calls it with m_commitMutex
// held, and cancellers take that lock too, so the answer stays true until the rename or open is
// finished.
bool FileUtils::writingCancelled() const
{
    std::lock_guard<std::mutex> lock(m_writeMutex);
    return m_writingCancelled;
}

void FileUtils::waitForWrites()
{
    std::unique_lock<std::mutex> lock(m_writeMutex);
    // Both parts are needed: the queue is already empty while its last entry is being written.
    m_writeDone.wait(lock, [this] { return m_writes.empty() && m_writing.empty(); });
}

size_t FileUtils::pendingWrites() const
{
    std::lock_guard<std::mutex> lock(m_writeMutex);
    return m_writes.size() + (m_writing.empty() ? 0 : 1);
}

// The thread is moved out under the lock and joined after its release, since the writer needs
// m_writeMutex to drain the queue and joining with it held would deadlock. With no thread running,
// the call just sets the flag.
void FileUtils::stopWriter()
{
    std::thread writer;
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        m_writerStopping = true;
        writer.swap(m_writer);
    }
    m_writeWake.notify_all();
    if (writer.joinable()) {
        writer.join();
    }
}

void FileUtils::cancelWritesLocked(const std::string& target)
{
    m_writes.erase(std::remove_if(m_writes.begin(), m_writes.end(),
                                  [&target](const LaterWrite& waiting) { return waiting.path == target; }),
                   m_writes.end());
    // The write under way cannot be pulled back; the flag makes the writer give up before its
    // rename or open. An append already past its open carries on into the file it opened.
    if (!m_writing.empty() && m_writing == target) {
        m_writingCancelled = true;
    }
}

// Gathers the writes of one target in landing order, the one under way first, and rebuilds the
// content from the last whole-file write onward. For [whole "a", append "b", whole "c", append
// "d"] the base is index 2 and out becomes "cd". It returns false when the disk has to be read
// instead, and can block when the target has only appends.
bool FileUtils::pendingContent(const std::string& target, std::vector<unsigned char>& out, bool& removed) const
{
    removed = false;
    std::unique_lock<std::mutex> lock(m_writeMutex);
    // These point into m_writes and m_current, so they hold only while the lock does; after the
    // wait below they are not used again.
    std::vector<const LaterWrite*> writes;
    if (!m_writing.empty() && m_writing == target && !m_writingCancelled) {
        writes.push_back(&m_current);
    }
    for (const LaterWrite& waiting : m_writes) {
        if (waiting.path == target) {
            writes.push_back(&waiting);
        }
    }
    if (writes.empty()) {
        return false;
    }
    // writes.size() stands for no whole-file write found.
    size_t base = writes.size();
    for (size_t i = writes.size(); i-- > 0;) {
        if (!writes[i]->append) {
            base = i;
            break;
        }
    }
    if (base == writes.size()) {
        // Only appends: their base is on the disk, so the read waits for them to land there.
        m_writeDone.wait(lock, [this, &target] {
            if (m_writing == target) {
                return false;
            }
            return std::none_of(m_writes.begin(), m_writes.end(),
                                [&target](const LaterWrite& waiting) { return waiting.path == target; });
        });
        return false;
    }
    out.clear();
    for (size_t i = base; i < writes.size(); ++i) {
        out.insert(out.end(), writes[i]->data.begin(), writes[i]->data.end());
    }
    return true;
}

// Order carries the guarantee: fill and sync the temporary file, rename, then sync the folder.
// Renaming before the sync could leave an incomplete file under the target's name after a power
// loss. Failures up to the rename leave the target as it was.
bool FileUtils::writeAtomically(const void* data, size_t size, const std::string& path, unsigned mode, bool fromWriter)
{
    if (path.empty() || (data == nullptr && size > 0)) {
        return false;
    }
    const std::string target = toWritePath(path);
    // Beside the target, so the rename stays within one folder and replaces the file in a single
    // step. Process 123 writing /w/a.json first uses /w/a.json.tmp-123-0; the counter separates
    // writes within the process.
    const std::string temp = target + kTempMarker + std::to_string(::getpid()) + "-"
                           + std::to_string(g_tempCounter.fetch_add(1));

    // A fresh file, so the mode holds even when an old temporary file of the same name was left.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, static_cast<const unsigned char*>(data), size) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        return false;
    }

    // Copied out so that the hook runs without m_mutex and may itself call methods that take it.
    CommitHook hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        hook = m_commitHook;
    }
    if (hook && !hook(target, temp)) {
        return false; // as after a crash: the temporary file stays, the target is untouched
    }
    bool renamed = false;
    if (fromWriter) {
        // Checked and renamed under the lock: a removal or a newer write in between wins.
        std::lock_guard<std::mutex> commit(m_commitMutex);
        renamed = !writingCancelled() && ::rename(temp.c_str(), target.c_str()) == 0;
    } else {
        // Direct writes cancelled the queued ones for this target before coming here, so they do
        // not check the flag.
        renamed = ::rename(temp.c_str(), target.c_str()) == 0;
    }
    if (!renamed) {
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectoryOf(target);
    return true;
}

// Uses targetPath as given, without placing it in the writable folder, so a full path is needed.
// It does not tell old temporary files from those of a write in progress, which would then fail at
// its rename.
void FileUtils::removeLeftoverTempFiles(const std::string& targetPath)
{
    namespace fs = std::filesystem;
    const fs::path file(targetPath);
    const std::string prefix = file.filename().string() + kTempMarker;
    std::error_code ec;
    // A missing folder or a failed step ends the loop quietly through ec.
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        // rfind with position 0 matches only at the start of the name: for a.json,
        // a.json.tmp-123-0 goes and b-a.json.tmp-123-0 stays.
        if (it->path().filename().string().rfind(prefix, 0) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& path)
{
    return writeDataToFile(data.data(), data.size(), path);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path)
{
    return writeDataToFile(text.data(), text.size(), path);
}

// Opened with O_APPEND, so each write lands at the current end of the file. An error partway can
// leave some of the bytes in place.
bool FileUtils::appendDataToFile(const void* data, size_t size, const std::string& path)
{
    if (path.empty() || (data == nullptr && size > 0)) {
        return false;
    }
    const std::string target = toWritePath(path);
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, static_cast<const unsigned char*>(data), size);
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

bool FileUtils::appendStringToFile(const std::string& text, const std::string& path)
{
    return appendDataToFile(text.data(), text.size(), path);
}

// Holding m_commitMutex across the cancel and the unlink settles the race with the writer: its
// rename either came earlier and is unlinked here, or comes later and sees the cancellation.
// Dropping a queued write counts as success even when no file was on disk yet.
bool FileUtils::removeFile(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    const std::string target = toWritePath(path);
    std::lock_guard<std::mutex> commit(m_commitMutex);
    bool waiting = false;
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        waiting = std::any_of(m_writes.begin(), m_writes.end(),
                              [&target](const LaterWrite& write) { return write.path == target; })
               || (!m_writingCancelled && m_writing == target);
        cancelWritesLocked(target);
    }
    return ::unlink(target.c_str()) == 0 || waiting;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty()) {
        return false;
    }
    return ::rename(toWritePath(from).c_str(), toWritePath(to).c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    std::string dir = isAbsolutePath(path) ? path : toWritePath(path);
    // Trailing slashes are stripped so the last component is a real name; the length test keeps
    // "/" itself.
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The extra check makes sure that what stands at the path is a directory and not a file of
    // that name.
    return !ec && fs::is_directory(dir, ec);
}

bool FileUtils::removeDirectory(const std::string& path)
{
    // An empty path would otherwise resolve to the whole writable folder and delete it.
    if (path.empty()) {
        return false;
    }
    std::string dir = isAbsolutePath(path) ? path : toWritePath(path);
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    // Compared after stripping, so "//" is refused as well.
    if (dir == "/") {
        return false;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return !ec;
}

// An empty hook turns the check off. A write that has already copied the old hook still calls that
// one.
void FileUtils::setCommitHook(CommitHook hook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commitHook = std::move(hook);
}

} // namespace engine
