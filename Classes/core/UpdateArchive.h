#pragma once
// Unpacking of a downloaded update package (a zip file) into a folder of our own. The package
// comes from the network, so every entry is checked before anything is written: an entry may
// only name a file or a folder below the destination. Absolute names, ".." steps and symbolic
// links are refused, as is a package that unpacks to more bytes than the limit; any refusal or
// failure fails the whole unpack.

#include <cstdint>
#include <functional>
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
// A package of more than `maxEntries` entries is refused before anything is written: a zip of
// millions of empty entries is small to download and would fill the folder table.
bool unpackArchive(const std::string& zipPath, const std::string& destination, std::uint64_t maxBytes,
                   std::string& reason, std::uint64_t maxEntries = 20000);

// Renames one path to another; the file system's rename unless a test gives its own.
using RenameStep = std::function<bool(const std::string& from, const std::string& to)>;

// Moves every top-level entry of `staging` into `storage`, all or nothing: the entries they
// replace are first moved into `aside` (a folder of our own, made and removed here); when any
// step fails, what was moved is moved back and `storage` holds exactly what it held before.
// All three folders are on one file system and end with "/".
bool moveIntoPlace(const std::string& staging, const std::string& storage, const std::string& aside,
                   std::string& reason, const RenameStep& rename = {});

} // namespace update
