#pragma once
// Small files of the client in the writable folder and the configuration dictionary.

#include <map>
#include <string>

class ZFileUtil {
public:
    static constexpr const char* kLastLoginFile = "lastLoginAccount.txt";

    // Replaces "lastLoginAccount.txt" with the account name (raw bytes, nothing else) and logs
    // the account and the byte count. The password is neither stored nor logged.
    static void saveLastLogin(const std::string& account, const std::string& password);

    // Remembered sign-ins: the login log maps each account to its saved password, which is kept
    // in the secure store (the file holds a marker in its place). An entry an earlier version
    // wrote in the clear still reads as the password until that account is saved again.
    // A file of the writable folder, written here (kept apart from the names of resources).
    static constexpr const char* kLoginLogFile = "loginLog" ".xml";
    static std::map<std::string, std::string> getLoginFile();
    static std::string getLoginAccounts();
    static void saveLoginFile(const std::string& account, const std::string& password);

    // The remembered bank password: "LastBankPass.txt" holds the marker (or, from an earlier
    // version, the password itself); empty means nothing is remembered.
    static constexpr const char* kBankPassFile = "LastBankPass.txt";
    static std::string getBankPass();
    static void saveBankPass(const std::string& password);

    // The text stored under a key of a dictionary file such as "configure.xml"; "" when absent.
    static std::string readXML(const std::string& file, const std::string& key);
};
