/*
 * Builds the picture path for a face ID and falls back to one of two default heads when that file
 * does not exist.
 */
#include "ddz/FigureManager.h"

#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "engine/platform/FileUtils.h"

namespace ddz {

std::string FigureManager::getFigureImg(int faceID)
{
    // Gender 1 selects default 0.png, any other value 50.png.
    return getFigureImg(faceID, UserInfo::instance()->m_cbGender == 1);
}

std::string FigureManager::getFigureImg(int faceID, bool male)
{
    std::string path = "ddz/genggaitouxiang/head/" + std::to_string(faceID) + ".png";
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        path = male ? "ddz/genggaitouxiang/head/0.png" : "ddz/genggaitouxiang/head/50.png";
    }
    ZTInfo("FigureManager", "FigureManager::getFigureImg-head : %s", path.c_str());
    return path;
}

} // namespace ddz
