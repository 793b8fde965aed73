#pragma once
// The settings store: a key-value map of the user's choices, kept in the file "UserDefault.txt"
// of the writable folder. Every set and delete hands the whole file to the writer thread
// (FileUtils::writeDataToFileLater): reads see the change at once, the file gets it atomically
// soon after, so it always holds either the state before a change or the state after it.
//
// File format (text, UTF-8 or any other bytes):
//   line 1:        "appshell-settings 1"
//   one per entry: <key> " " <value>
//   last line:     "\\end " <number of entries>  (a backslash, then "end ")
// In keys and values a backslash is written "\\", and the space, control bytes and DEL as
// "\xHH" (two upper-case hex digits); every other byte stands for itself. The closing count
// catches a cut file. A file that does not parse is moved aside to "UserDefault.txt.corrupt", an
// error is logged, and the store starts empty.
//
// Values are stored as text. The typed getters return the default when the key is missing or
// its text is not a value of that type; booleans are "true"/"false" (also read from "1"/"0").

#include <map>
#include <mutex>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();
    // Drops the in-memory store; the next getInstance() reads the file again (a restart).
    static void destroyInstance();

    static constexpr const char* kFileName = "UserDefault.txt";

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string()) const;
    bool isKeyExist(const std::string& key) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Hands the whole store to the writer thread. A write that fails is logged by the writer and
    // leaves the previous file intact. True when handed over.
    bool flush();

    std::string getFilePath() const { return m_path; }

    // The file text for a map, and its parser (false on any defect); exposed for tests.
    static std::string serialize(const std::map<std::string, std::string>& values);
    static bool parse(const std::string& text, std::map<std::string, std::string>& out);

private:
    UserDefault();
    ~UserDefault() = default;
    void load();
    void setText(const std::string& key, std::string value);
    bool flushLocked();
    bool lookup(const std::string& key, std::string& out) const;

    mutable std::mutex m_mutex;
    std::string m_path;
    std::map<std::string, std::string> m_values;
};

} // namespace engine
