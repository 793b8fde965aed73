#pragma once
// The device's file system as the client sees it: a writable folder of its own, read-only
// resources found through an ordered list of search paths, and whole-file reads and writes.
//
// Paths are plain UTF-8 std::string. Directory texts handed out by this class end with "/".
// Whole-file writes are atomic (temporary file, fsync, rename): a reader sees the old content or
// the new one, never a half-written file, even when the process dies mid-write.
//
// Writes that must not hold up the frame loop (the stores, received voice) are handed to one
// writer thread: the caller gives the bytes and goes on. The fsyncs that make a write durable can
// take seconds on a busy disk, which the main thread never waits for.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // Writable folder: env APPSHELL_WRITABLE_PATH when set, else $HOME/.local/share/appshell/.
    // The folder is created when it is set or first handed out.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Root that relative search paths are resolved against: env APPSHELL_RESOURCE_PATH when
    // set, else "resources" under the working directory.
    std::string getResourceRoot() const;
    void setResourceRoot(const std::string& path);

    // Search paths, each stored as an absolute directory text ending with "/". A relative entry
    // is taken relative to the resource root. Adding a path that is already listed does nothing.
    std::vector<std::string> getSearchPaths() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);

    // Resolves a resource name: an absolute name stands for itself; a relative one is looked up
    // in the search paths in order, then in the resource root, then in the writable folder.
    // Returns the full path of the first existing file or directory, or "" when there is none.
    // Resources outside the writable folder are taken to stay as they are while the search
    // paths stay: where a name is found among them is remembered, so a name resolves with no
    // file-system call at all once known (files in the writable folder are still looked at).
    std::string fullPathForFilename(const std::string& filename) const;
    // Forgets what was learnt about the resources, for whoever changes them in place.
    void purgeCachedEntries();

    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path);
    // Size in bytes of a resolvable regular file, -1 when there is none.
    long long getFileSize(const std::string& filename) const;

    // Whole-file reads of a resolvable name; empty when the file is missing or unreadable.
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // Whole-file writes to a full path (a relative path is taken inside the writable folder).
    // Atomic; the containing folder must exist. Return false when nothing was replaced.
    bool writeDataToFile(const void* data, size_t size, const std::string& path);
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path);
    bool writeStringToFile(const std::string& text, const std::string& path);
    // The same atomic write for a file only its owner may read (secrets, keys).
    bool writePrivateDataToFile(const std::vector<unsigned char>& data, const std::string& path);

    // Appends to a file (created when missing). Not atomic: an append is either done or not.
    bool appendDataToFile(const void* data, size_t size, const std::string& path);
    bool appendStringToFile(const std::string& text, const std::string& path);

    // The same writes done by the writer thread, in the order they were handed over. A whole-file
    // write drops the writes of that path still waiting (it replaces what they would leave), so a
    // burst of settings changes costs one write. Reads of a path with writes still waiting see
    // their result at once; removing the file drops them. Failures are logged by the writer.
    // A failed write is logged as "[Error]<owner> could not write <path>; the previous file is kept".
    void writeDataToFileLater(std::vector<unsigned char> data, const std::string& path, bool privateFile = false,
                              const std::string& owner = "FileUtils");
    void appendDataToFileLater(std::vector<unsigned char> data, const std::string& path);
    // Whether a write of this path handed over earlier failed since the last time this was asked:
    // a file made of pieces cannot be completed then.
    bool takeWriteFailure(const std::string& path);
    // Returns once every write handed over so far is done (shutdown, tests).
    void waitForWrites();
    // Writes handed over that are not done yet.
    size_t pendingWrites() const;

    bool removeFile(const std::string& path);
    bool renameFile(const std::string& from, const std::string& to);
    // Both work recursively; creating an existing folder and removing a missing one succeed.
    bool createDirectory(const std::string& path);
    bool removeDirectory(const std::string& path);

    // Test seam: called after an atomic write has filled and synced its temporary file and
    // before the rename. Returning false makes the write behave as if the process had stopped
    // there: the temporary file stays behind, the target is untouched, and the write fails.
    using CommitHook = std::function<bool(const std::string& targetPath, const std::string& tempPath)>;
    void setCommitHook(CommitHook hook);

    // The temporary files of atomic writes are named target + kTempMarker + a unique suffix.
    static constexpr const char* kTempMarker = ".tmp-";
    // Deletes the temporary files that writes of this target left behind when they never reached
    // their rename (a crash, a full disk): the target still holds the last complete state. Only
    // called at start-up by the file's owner, before any write of its own is under way.
    static void removeLeftoverTempFiles(const std::string& targetPath);

private:
    struct LaterWrite {
        std::string path;
        std::vector<unsigned char> data;
        bool append = false;
        unsigned mode = 0644;
        std::string owner = "FileUtils";
    };

    bool writeAtomically(const void* data, size_t size, const std::string& path, unsigned mode, bool fromWriter = false);
    void queueWrite(LaterWrite write);
    void runWriter();
    void stopWriter();
    // Drops the waiting writes of a target and stops the one under way from landing. Needs m_writeMutex.
    void cancelWritesLocked(const std::string& target);
    bool writingCancelled() const;
    // The bytes the writes waiting for a target will leave, when they are known without the disk.
    bool pendingContent(const std::string& target, std::vector<unsigned char>& out, bool& removed) const;

    FileUtils();
    std::string resolveLocked(const std::string& filename) const;
    // Index, in search-path order (search paths, resource root), of the first read-only folder
    // holding each name, or kNowhere.
    static constexpr size_t kNowhere = static_cast<size_t>(-1);
    size_t firstResourceFolderLocked(const std::string& filename, const std::vector<const std::string*>& dirs) const;
    bool isWritableFolderLocked(const std::string& dir) const;
    std::string toWritePath(const std::string& path) const;

    mutable std::mutex m_mutex;
    std::string m_writablePath;
    std::string m_resourceRoot;
    std::vector<std::string> m_searchPaths;
    CommitHook m_commitHook;

    // Held only for short bookkeeping: the frame loop's reads take it too.
    mutable std::mutex m_writeMutex;
    // Orders the writer's rename (or append's open) against a removal of the same file; taken
    // before m_writeMutex. A rename can take a while on a busy disk, reads never wait for it.
    std::mutex m_commitMutex;
    std::condition_variable m_writeWake;
    mutable std::condition_variable m_writeDone;
    std::deque<LaterWrite> m_writes;
    std::vector<std::string> m_failedWrites; // targets, until asked about
    LaterWrite m_current;        // the write under way; its bytes are read by others only under the lock
    std::string m_writing;       // target of the write under way, "" when idle
    bool m_writingCancelled = false;
    bool m_writerStopping = false;
    std::thread m_writer;
    mutable std::unordered_map<std::string, size_t> m_resolved;
};

} // namespace engine
