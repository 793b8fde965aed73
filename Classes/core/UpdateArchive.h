#pragma once
// Unpacking of a downloaded update package (a zip file) into a folder of our own. The package
// comes from the network, so every entry is checked before anything is written: an entry may
// only name a file or a folder below the destination. Absolute names, ".." steps and symbolic
// links are refused, as is a package that unpacks to more bytes than the limit; any refusal or
// failure fails the whole unpack.

#include <cstdint>
#include <string>

namespace update {

// Bytes of one read from the archive and one write to disk.
inline constexpr std::size_t kChunkBytes = 8192;

// Whether a zip entry name stays below the folder it is unpacked into: not empty, not absolute,
// no "..", no backslash step, no NUL.
bool isSafeEntryName(const std::string& name);

// Unpacks the zip file into `destination` (an existing folder, ending with "/"). Returns false
// and a reason for the log on the first refused entry, read error, write error or when the
// unpacked bytes would pass `maxBytes`. What was written before a failure stays in
// `destination`; the caller unpacks into a folder of its own and removes it then.
bool unpackArchive(const std::string& zipPath, const std::string& destination, std::uint64_t maxBytes,
                   std::string& reason);

} // namespace update
