// The settings store's and the secure store's files. The settings text: a parsed map written
// back reads as the same map, and the store opened on the file (with leftover temporary files
// beside it) holds exactly what the parser read. The sealed file: any bytes either open or are
// moved aside, a sealed map opens to itself, and one changed byte never opens. Both stores leave
// no temporary file behind once opened.

#include "support/FuzzSupport.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using fuzzsupport::require;

namespace {

using Map = std::map<std::string, std::string>;

// Looks only at the top level of the writable folder and finds the marker anywhere in a name. A
// listing error ends the loop and counts as no file found.
bool anyTempFileLeft()
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(fuzzsupport::writablePath(), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().filename().string().find(engine::FileUtils::kTempMarker) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The marker and a suffix go after the whole target name, so the leftover lies beside the file it
// belongs to and anyTempFileLeft can find it.
void leaveTempFile(const std::string& target, std::string_view bytes)
{
    engine::FileUtils::getInstance()->appendStringToFile(std::string(bytes),
                                                         target + engine::FileUtils::kTempMarker + "1-7");
}

void checkSettings(fuzzsupport::Bytes& in)
{
    const std::string text(in.rest());
    Map parsed;
    const bool ok = engine::UserDefault::parse(text, parsed);
    if (ok) {
        Map again;
        require(engine::UserDefault::parse(engine::UserDefault::serialize(parsed), again) && again == parsed,
                "a written settings map reads back the same");
    }
    const std::string path = fuzzsupport::writablePath() + engine::UserDefault::kFileName;
    // Both files have to be in place before getInstance, as the sweep is checked right after the
    // store opens.
    engine::FileUtils::getInstance()->writeStringToFile(text, path);
    leaveTempFile(path, text);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    require(!anyTempFileLeft(), "the settings store sweeps leftover temporary files");
    // Runs even when parse returned false: whatever entries it left in the map must be in the
    // store too.
    for (const auto& [key, value] : parsed) {
        // The default tells an absent key from one with an empty value.
        require(store->getStringForKey(key, "<missing>") == value, "the store holds what the file says");
        (void)store->getIntegerForKey(key);
        (void)store->getFloatForKey(key);
        (void)store->getDoubleForKey(key);
        (void)store->getBoolForKey(key);
    }
    engine::UserDefault::destroyInstance();
}

void checkSealed(fuzzsupport::Bytes& in)
{
    const std::vector<unsigned char> key(32, 0x5C);
    std::vector<unsigned char> sealedBytes;
    const std::string_view raw = in.rest();
    sealedBytes.assign(raw.begin(), raw.end());
    Map out;
    (void)engine::SecureStore::open(sealedBytes, key, out);

    // The same bytes as the values of a map: sealed, opened, and damaged.
    Map values;
    fuzzsupport::Bytes pieces(sealedBytes.data(), sealedBytes.size());
    while (!pieces.empty() && values.size() < 16) {
        // Names take 0 to 15 bytes and values 0 to 255, and a repeated name overwrites its earlier
        // value. The bytes 2, 'a', 'b', 1, 'c' give "ab" the value "c".
        const std::string name(pieces.take(pieces.byte() % 16));
        values[name] = std::string(pieces.take(pieces.byte()));
    }
    std::vector<unsigned char> sealed = engine::SecureStore::seal(values, key);
    require(!sealed.empty(), "a map seals");
    Map opened;
    require(engine::SecureStore::open(sealed, key, opened) && opened == values, "a sealed map opens to itself");
    // The first input byte picks the position: 200 with 60 sealed bytes gives 200 % 60 = 20. The
    // non-empty check above keeps the divisor from being zero.
    const std::size_t at = sealedBytes.empty() ? 0 : sealedBytes[0] % sealed.size();
    sealed[at] ^= 0x01;
    require(!engine::SecureStore::open(sealed, key, opened), "a changed byte never opens");
}

void checkSecureFiles(fuzzsupport::Bytes& in)
{
    const std::string folder = fuzzsupport::writablePath();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // An even byte gives a key file of up to 32 bytes; an odd one lets the next byte set the
    // length, so 1 then 5 takes five bytes and other key sizes are tried too.
    const std::string_view keyBytes = in.take(in.byte() % 2 == 0 ? 32 : in.byte());
    const std::string_view sealed = in.rest();
    files->writePrivateDataToFile(std::vector<unsigned char>(keyBytes.begin(), keyBytes.end()),
                                  folder + engine::SecureStore::kKeyFileName);
    files->writePrivateDataToFile(std::vector<unsigned char>(sealed.begin(), sealed.end()),
                                  folder + engine::SecureStore::kFileName);
    leaveTempFile(folder + engine::SecureStore::kFileName, sealed);
    leaveTempFile(folder + engine::SecureStore::kKeyFileName, keyBytes);
    engine::SecureStore* store = engine::SecureStore::getInstance();
    require(!anyTempFileLeft(), "the secure store sweeps leftover temporary files");
    store->setString("AccessToken", std::string(sealed.substr(0, 40)));
    // Dropping the instance makes the next getInstance start from the files, so the value has to
    // come from disk and not from memory.
    engine::SecureStore::destroyInstance();
    require(engine::SecureStore::getInstance()->getString("AccessToken") == std::string(sealed.substr(0, 40)),
            "a value survives a restart");
    engine::SecureStore::destroyInstance();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initProcess();
    return 0;
}

// The first byte picks the check and the rest is its data; an empty input reads as 0 and checks
// empty settings. The folder is cleared first so that the sweep checks see only this input's
// files.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::clearWritableFolder();
    fuzzsupport::Bytes in(data, size);
    switch (in.byte() % 3) {
    case 0:
        checkSettings(in);
        break;
    case 1:
        checkSealed(in);
        break;
    default:
        checkSecureFiles(in);
        break;
    }
    return 0;
}
