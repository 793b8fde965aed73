/*
 * Replaces the stored last-login account and reads single strings out of dictionary files, leaving
 * the file work and parsing to the engine.
 */
#include "core/ZFileUtil.h"

#include "core/ZTLog.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

void ZFileUtil::saveLastLogin(const std::string& account, const std::string& /*password*/)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + kLastLoginFile;
    const bool written = files->writeStringToFile(account, path);
    // A failed write is logged as 0 bytes.
    const int count = written ? static_cast<int>(account.size()) : 0;
    ZTInfo("ZFileUtil", "记录登录用户 %s  %d", account.c_str(), count);
}

std::string ZFileUtil::readXML(const std::string& file, const std::string& key)
{
    return engine::plist::getStringForKey(file, key);
}
