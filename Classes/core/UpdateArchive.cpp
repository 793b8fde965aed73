/*
 * Unpacks an update package into a folder and then swaps the unpacked entries into the storage
 * folder. unpackArchive walks the zip and checks each entry's name and type before writing
 * anything for it, counting entries and bytes against limits over the whole package. moveIntoPlace
 * then works by renaming top-level entries and keeps the replaced ones aside until all are in, so
 * that a failed step can be rolled back. Both return false with a reason on failure.
 */
#include "core/UpdateArchive.h"

#include <minizip/unzip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace update {

namespace {

// Zip "version made by" host of Unix, whose external attributes carry the file mode.
constexpr unsigned kUnixHost = 3;
// Longer names are refused, not cut. The name buffer has one byte more for the terminator.
constexpr std::size_t kMaxNameBytes = 1024;

// Owns the zip handle, so every early return in unpackArchive closes it. The handle is null when
// the file could not be opened.
class Archive {
public:
    explicit Archive(const std::string& path) : m_zip(unzOpen64(path.c_str())) {}
    ~Archive()
    {
        if (m_zip != nullptr) {
            unzClose(m_zip);
        }
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    unzFile get() const { return m_zip; }

private:
    unzFile m_zip;
};

class OutputFile {
public:
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, instead of
    // writing through it. An existing plain file is emptied and overwritten.
    explicit OutputFile(const std::string& path)
        : m_fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644))
    {
    }
    ~OutputFile()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    bool isOpen() const { return m_fd >= 0; }

    bool write(const char* data, std::size_t size)
    {
        // The kernel may take only part of the data: if 10 bytes are asked for and 6 are taken,
        // the loop goes on with the last 4. An interrupted call is repeated, and a result of 0
        // counts as failure so that the loop cannot spin.
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    // Separate from the destructor because closing can report a late write error, which a
    // destructor could not pass on. The member is reset first, so the descriptor is not closed
    // twice. Call it only while the file is open.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// A symbolic link, device or pipe: anything but a plain file or a folder.
bool isSpecialEntry(const unz_file_info64& info)
{
    if ((info.version >> 8) != kUnixHost) {
        return false;
    }
    // The mode sits in the upper 16 bits. For a link, 0xA1FF0000 shifts to 0xA1FF, and the mask
    // leaves 0xA000, which is S_IFLNK, so the entry is refused. A mode of 0 means that no type was
    // recorded and passes.
    const unsigned mode = static_cast<unsigned>(info.external_fa >> 16) & S_IFMT;
    return mode != 0 && mode != S_IFREG && mode != S_IFDIR;
}

bool makeFolders(const std::filesystem::path& folder, std::string& reason)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        reason = "cannot create a folder: " + error.message();
        return false;
    }
    return true;
}

// Writes the zip's current entry to `path`. `written` runs on across all entries, so the limit
// holds for the package and not for each file. A failure can leave a partial file behind.
bool writeEntry(unzFile zip, const std::string& path, std::uint64_t& written, std::uint64_t maxBytes,
                std::string& reason)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        reason = "cannot open an entry";
        return false;
    }
    OutputFile out(path);
    bool ok = out.isOpen();
    if (!ok) {
        reason = std::string("cannot create a file: ") + std::strerror(errno);
    }
    std::vector<char> buffer(kChunkBytes);
    while (ok) {
        const int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n < 0) {
            reason = "the entry does not read";
            ok = false;
            break;
        }
        if (n == 0) {
            break;
        }
        // Checked on the bytes really unpacked, before they are written, and not on the size the
        // archive claims. With a limit of 100 and 90 written, a chunk of 10 still fits but one of
        // 11 ends the unpacking.
        if (written + static_cast<std::uint64_t>(n) > maxBytes) {
            reason = "the package unpacks to more than its limit";
            ok = false;
            break;
        }
        written += static_cast<std::uint64_t>(n);
        if (!out.write(buffer.data(), static_cast<std::size_t>(n))) {
            reason = std::string("cannot write a file: ") + std::strerror(errno);
            ok = false;
        }
    }
    if (ok && !out.close()) {
        reason = std::string("cannot write a file: ") + std::strerror(errno);
        ok = false;
    }
    // Closing after a full read also checks the entry's CRC.
    const int closed = unzCloseCurrentFile(zip);
    // Looked at only after success: an earlier failure keeps its own reason.
    if (ok && closed != UNZ_OK) {
        reason = "the entry is damaged";
        ok = false;
    }
    return ok;
}

} // namespace

// Refuses absolute names, because joining one to a folder path would replace the folder, and any
// name with a ".." part. Whole parts are compared: "a/../b" is refused, while "a..b/c" passes.
bool isSafeEntryName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos ||
        name.find('\\') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    // The bound includes size() so that the empty part after a trailing slash is handled too: for
    // "a/" the second round starts at 2, compares an empty part and ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Entries are unpacked as they are checked, so a false return can leave earlier ones in
// `destination`. The caller has to treat that folder as incomplete.
bool unpackArchive(const std::string& zipPath, const std::string& destination, std::uint64_t maxBytes,
                   std::string& reason, std::uint64_t maxEntries)
{
    Archive archive(zipPath);
    unzFile zip = archive.get();
    if (zip == nullptr) {
        reason = "not a zip file";
        return false;
    }
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        reason = "the entry list does not read";
        return false;
    }
    if (global.number_entry > maxEntries) {
        reason = "the package holds more entries than its limit";
        return false;
    }
    std::uint64_t entries = 0;
    std::uint64_t written = 0;
    int step = unzGoToFirstFile(zip);
    if (step != UNZ_OK) {
        reason = "the package holds no entry";
        return false;
    }
    const std::filesystem::path root(destination);
    while (step == UNZ_OK) {
        // The count in the header is the archive's word; the entries walked are checked too.
        if (++entries > maxEntries) {
            reason = "the package holds more entries than its limit";
            return false;
        }
        unz_file_info64 info{};
        char name[kMaxNameBytes + 1] = {};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            reason = "an entry does not read";
            return false;
        }
        // Must come before the string is built, since the given length is read from the fixed
        // buffer. Using that length also keeps embedded null bytes visible to isSafeEntryName.
        if (info.size_filename > kMaxNameBytes) {
            reason = "an entry name is too long";
            return false;
        }
        const std::string entry(name, info.size_filename);
        if (!isSafeEntryName(entry)) {
            reason = "an entry would leave the storage folder";
            return false;
        }
        if (isSpecialEntry(info)) {
            reason = "an entry is a link or a special file";
            return false;
        }
        const std::filesystem::path target = root / entry;
        // A trailing slash marks a folder. back() is valid here because empty names were refused
        // above. Parent folders are made for files as well, since an archive need not list them.
        if (entry.back() == '/') {
            if (!makeFolders(target, reason)) {
                return false;
            }
        } else if (!makeFolders(target.parent_path(), reason) ||
                   !writeEntry(zip, target.string(), written, maxBytes, reason)) {
            return false;
        }
        step = unzGoToNextFile(zip);
    }
    // The walk also stops on a read error; only the end-of-list code means that every entry was
    // seen.
    if (step != UNZ_END_OF_LIST_OF_FILE) {
        reason = "the entry list is damaged";
        return false;
    }
    return true;
}

// The three folder paths are joined to names by plain concatenation, so each must end with a
// slash. Only top-level entries are moved: a folder in the package replaces the installed folder
// of that name whole, without merging.
bool moveIntoPlace(const std::string& staging, const std::string& storage, const std::string& aside,
                   std::string& reason, const RenameStep& rename)
{
    namespace fs = std::filesystem;
    const RenameStep step = rename ? rename : [](const std::string& from, const std::string& to) {
        std::error_code error;
        fs::rename(from, to, error);
        return !error;
    };
    std::error_code error;
    fs::remove_all(aside, error);
    // Also returns false if the folder still exists, so leftovers of an earlier run cannot mix
    // with the files set aside now.
    if (!fs::create_directories(aside, error)) {
        reason = "cannot create the folder for the replaced files";
        return false;
    }
    // Names are collected first because the moves below change the folder that is being listed.
    std::vector<std::string> names;
    for (fs::directory_iterator it(staging, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    if (error) {
        reason = "cannot list the unpacked files";
        return false;
    }
    // Undo lists, newest last: (replaced entries now aside, new entries now in place).
    std::vector<std::string> setAside;
    std::vector<std::string> placed;
    bool ok = true;
    for (const std::string& name : names) {
        const std::string target = storage + name;
        // Looks at the entry itself, so even a link that points nowhere counts as present and is
        // moved aside.
        if (fs::symlink_status(target, error).type() != fs::file_type::not_found) {
            if (!step(target, aside + name)) {
                reason = "cannot move an installed file aside: " + name;
                ok = false;
                break;
            }
            // Noted before the second move, so that a failure there still brings this entry back.
            setAside.push_back(name);
        }
        if (!step(staging + name, target)) {
            reason = "cannot move an unpacked file into place: " + name;
            ok = false;
            break;
        }
        placed.push_back(name);
    }
    if (!ok) {
        // New entries go first, to free the names for the old ones. If "a" was replaced and "b"
        // was set aside but its new file failed, the new "a" is deleted, then "b" and "a" return.
        // Staging has lost "a" by then and cannot simply be tried again.
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            fs::remove_all(storage + *it, error);
        }
        for (auto it = setAside.rbegin(); it != setAside.rend(); ++it) {
            fs::rename(aside + *it, storage + *it, error);
        }
    }
    fs::remove_all(aside, error);
    return ok;
}

} // namespace update
