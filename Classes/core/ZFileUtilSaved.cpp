#include "core/ZFileUtil.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/platform/SecureStore.h"

namespace {

// Stands in a file where a protected password is meant. Braces are refused in the passwords the
// account screens accept, so no clear entry of an earlier version reads as it.
const std::string kSealed = "{sealed}";

std::string writable(const char* name)
{
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

std::string loginKey(const std::string& account)
{
    return "loginLog.password." + account;
}

const char* const kBankKey = "bank.password";

// What a file entry stands for: the sealed value, or the clear text an earlier version wrote.
std::string unseal(const std::string& stored, const std::string& key)
{
    return stored == kSealed ? engine::SecureStore::getInstance()->getString(key) : stored;
}

} // namespace

std::map<std::string, std::string> ZFileUtil::getLoginFile()
{
    std::map<std::string, std::string> entries = engine::plist::getValueMapFromFile(writable(kLoginLogFile));
    for (auto& [account, password] : entries) {
        password = unseal(password, loginKey(account));
    }
    return entries;
}

std::string ZFileUtil::getLoginAccounts()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = writable(kLastLoginFile);
    return files->isFileExist(path) ? files->getStringFromFile(path) : std::string();
}

void ZFileUtil::saveLoginFile(const std::string& account, const std::string& password)
{
    engine::plist::Dictionary entries = engine::plist::getValueMapFromFile(writable(kLoginLogFile));
    engine::SecureStore::getInstance()->setString(loginKey(account), password);
    entries[account] = kSealed;
    engine::plist::writeDictionary(entries, writable(kLoginLogFile));
}

std::string ZFileUtil::getBankPass()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = writable(kBankPassFile);
    const std::string stored = files->isFileExist(path) ? files->getStringFromFile(path) : std::string();
    return stored.empty() ? std::string() : unseal(stored, kBankKey);
}

void ZFileUtil::saveBankPass(const std::string& password)
{
    engine::SecureStore* store = engine::SecureStore::getInstance();
    if (password.empty()) {
        store->remove(kBankKey);
    } else {
        store->setString(kBankKey, password);
    }
    engine::FileUtils::getInstance()->writeStringToFile(password.empty() ? std::string() : kSealed, writable(kBankPassFile));
}
