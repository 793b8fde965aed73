#pragma once
// Small files of the client in the writable folder and the configuration dictionary.

#include <string>

class ZFileUtil {
public:
    static constexpr const char* kLastLoginFile = "lastLoginAccount.txt";

    // Replaces "lastLoginAccount.txt" with the account name (raw bytes, nothing else) and logs
    // the account and the byte count. The password is neither stored nor logged.
    static void saveLastLogin(const std::string& account, const std::string& password);

    // The text stored under a key of a dictionary file such as "configure.xml"; "" when absent.
    static std::string readXML(const std::string& file, const std::string& key);
};
