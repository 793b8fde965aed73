// Unpacks arbitrary bytes as an update package. Whatever the archive holds, the unpack must not
// crash, must write nothing beside its destination folder, must leave no symbolic link, and must
// stay within its byte limit.

#include "core/UpdateArchive.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kLimit = 1024 * 1024;

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

const fs::path& workFolder()
{
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "appshell-fuzz-unpack-XXXXXX").string();
        require(::mkdtemp(pattern.data()) != nullptr);
        return fs::path(pattern);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path& work = workFolder();
    const fs::path package = work / "package.zip";
    const fs::path out = work / "out";
    {
        std::ofstream file(package, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::error_code error;
    fs::remove_all(out, error);
    fs::create_directory(out, error);
    std::string reason;
    update::unpackArchive(package.string(), out.string() + "/", kLimit, reason);

    for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
        const fs::path name = entry.path().filename();
        require(name == "package.zip" || name == "out");
    }
    std::uintmax_t bytes = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out)) {
        require(!entry.is_symlink());
        if (entry.is_regular_file()) {
            bytes += entry.file_size();
        }
    }
    require(bytes <= kLimit);
    fs::remove_all(out, error);
    return 0;
}
