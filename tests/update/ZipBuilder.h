#pragma once
// Zip packages for the update tests, written with minizip: plain files, folders, and entries a
// package must never carry (names leaving the folder, symbolic links).

#include <minizip/zip.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace updatetest {

struct ZipEntry {
    std::string name;
    std::string data;
    unsigned mode = S_IFREG | 0644;  // Unix mode kept in the entry's external attributes
};

// The bytes of a zip file holding the entries in order; `scratch` is a file path it may use.
inline std::string zipBytes(const std::vector<ZipEntry>& entries, const std::string& scratch)
{
    zipFile zip = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        return {};
    }
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        info.external_fa = static_cast<uLong>(entry.mode) << 16;
        // Made by Unix (3), zip 2.0: the mode in the attributes is read as a Unix mode.
        const uLong madeBy = (3u << 8) | 20u;
        zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                             Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, 0);
        zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    std::ifstream in(scratch, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace updatetest
