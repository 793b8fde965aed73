#pragma once
// Head pictures of the Dou Dizhu table by face ID.

#include <string>

namespace ddz {

class FigureManager {
public:
    // "ddz/genggaitouxiang/head/<faceID>.png", or when that file is missing the default head of
    // the signed-in user's gender.
    static std::string getFigureImg(int faceID);
    // The same with the default head of the given gender: for a player other than the user.
    static std::string getFigureImg(int faceID, bool male);
};

} // namespace ddz
