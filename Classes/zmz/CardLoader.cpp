/*
 * Turns card bytes and head numbers into picture files and sprites. getCard() splits the byte and
 * picks a use: face uses take their path from faceFile(), while the counter and deal uses show the
 * back whatever the byte is. A failed lookup travels as an empty path, then as a null sprite, so
 * callers must test for null.
 */
#include "zmz/CardLoader.h"

#include "core/ZTLog.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace zmz {
namespace {

constexpr const char* kTag = "CardLoader";
constexpr const char* kSuitNames[] = {"diamond", "club", "heart", "spade"};

engine::Sprite* scaled(engine::Sprite* sprite, float scale)
{
    // Null passes through unscaled, so a card without a picture reaches the caller as null.
    if (sprite != nullptr) {
        sprite->setScale(scale);
    }
    return sprite;
}

} // namespace

std::string CardLoader::faceFile(int suit, int face)
{
    // Tested before the suits, because suit 0 is also diamonds, where face 0 would be refused.
    if (suit == 0 && face == 0) {
        return kBackFile;
    }
    if (suit >= 0 && suit < 4) {
        if (face < 1 || face > 13) {
            return {};
        }
        return std::string("zmz/lord/card/") + kSuitNames[suit] + "_" + std::to_string(face) + ".png";
    }
    if (suit == 4) {
        return face == 14 ? "zmz/lord/card/small_joker.png" : "zmz/lord/card/big_joker.png";
    }
    return {};
}

const table::CardPictures& CardLoader::pictures()
{
    // Built on the first call and then shared. The scales follow the uses 1 to 5 and match those
    // in the methods below, so change both together.
    static const table::CardPictures instance(table::CardArt{faceFile, kBackFile, {1.0f, 0.5f, 0.31f, 0.16f, 0.4f}});
    return instance;
}

engine::Sprite* CardLoader::getHandCard(int suit, int face)
{
    const std::string file = faceFile(suit, face);
    if (file.empty()) {
        ZTErr(kTag, "getHandCard, color=%d, value=%d", suit, face);
        return nullptr;
    }
    return engine::Sprite::create(file);
}

engine::Sprite* CardLoader::getTakeoutCard(int suit, int face)
{
    return scaled(getHandCard(suit, face), 0.5f);
}

engine::Sprite* CardLoader::getBottomCard(int suit, int face)
{
    return scaled(getHandCard(suit, face), 0.31f);
}

engine::Sprite* CardLoader::getCardCountCard()
{
    return scaled(engine::Sprite::create(kBackFile), 0.16f);
}

engine::Sprite* CardLoader::getDispatchCard()
{
    return scaled(engine::Sprite::create(kBackFile), 0.4f);
}

engine::Sprite* CardLoader::getCard(int kind, unsigned char card)
{
    // 0x1D gives suit 1 and face 13, the file club_13.png; 0x4E gives suit 4 and face 14, the
    // small joker.
    const int suit = card >> 4;
    const int face = card & 0x0F;
    engine::Sprite* sprite = nullptr;
    switch (kind) {
    case kHandCard:
        sprite = getHandCard(suit, face);
        break;
    case kTakeoutCard:
        sprite = getTakeoutCard(suit, face);
        break;
    case kBottomCard:
        sprite = getBottomCard(suit, face);
        break;
    case kCardCountCard:
        sprite = getCardCountCard();
        break;
    case kDispatchCard:
        sprite = getDispatchCard();
        break;
    default:
        break;
    }
    if (sprite == nullptr) {
        ZTErr(kTag, "getCard is NULL");
    }
    return sprite;
}

std::string FigureManager::getFigureImg(int id)
{
    std::string path = "zmz/genggaitouxiang/head/" + std::to_string(id) + ".png";
    // The fallback is not looked up in turn: with no file of their own, 62 gives 50.png and 12
    // gives 0.png.
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        path = id > 49 ? "zmz/genggaitouxiang/head/50.png" : "zmz/genggaitouxiang/head/0.png";
    }
    ZTInfo("FigureManager", "head : %s", path.c_str());
    return path;
}

} // namespace zmz
