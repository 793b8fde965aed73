/*
 * Builds the small player card from the shared table::PlayerCard and fills its lines.
 * PlayerInfoDetail::create puts in three text lines with tags of their own, and the setters find
 * them again by tag, so they need a card that came from create.
 */
#include "wrzjh/ui/PlayerInfoDetail.h"

#include "table/TableDialog.h"

#include "engine/ui/Text.h"

#include <cstdio>

namespace wrzjh {

namespace {

// A card without a text under this tag is left unchanged.
void setLine(table::PlayerCard* card, int tag, const char* text)
{
    if (auto* line = card->getChildByTag<engine::ui::Text*>(tag)) {
        line->setString(text);
    }
}

} // namespace

table::PlayerCard* PlayerInfoDetail::create()
{
    table::PlayerCardLook look;
    look.background = "wrzjh/personal_info_bg.png";
    look.nicknameAt = {98, 97};
    table::PlayerCard* card = table::PlayerCard::create(look);
    // This game's card has no ID and IP lines; the currency and the record stand there instead.
    card->removeChildByTag(table::PlayerCard::kIdTag);
    card->removeChildByTag(table::PlayerCard::kIpTag);
    if (auto* nickname = card->getChildByTag<engine::ui::Text*>(table::PlayerCard::kNicknameTag)) {
        nickname->setAnchorPoint({0.5f, 1});
    }
    // The long sample values below stand only until setGold and setSuccesses replace them.
    table::addDialogText(card, "Torvel币：9999999999", 18, {10, 75}, {0, 1}, kGoldTag, {255, 255, 255, 255}, "");
    table::addDialogText(card, "战绩：999999胜/999999负", 18, {10, 50}, {0, 1}, kRecordTag, {255, 255, 255, 255}, "");
    table::addDialogText(card, "胜率：100%", 18, {10, 25}, {0, 1}, kRateTag, {255, 255, 255, 255}, "");
    return card;
}

void PlayerInfoDetail::setGold(table::PlayerCard* card, long long amount)
{
    char text[64];
    std::snprintf(text, sizeof text, "Torvel币：%lld", amount);
    setLine(card, kGoldTag, text);
}

void PlayerInfoDetail::setSuccesses(table::PlayerCard* card, int wins, int losses)
{
    char text[64];
    std::snprintf(text, sizeof text, "战绩：%d胜/%d负", wins, losses);
    setLine(card, kRecordTag, text);
    // Added as long long, so two large counts can't overflow an int. For 3 wins and 1 loss the
    // rate is 300 / 4, written as 75.00.
    const long long games = static_cast<long long>(wins) + losses;
    const float rate = games != 0 ? static_cast<float>(wins) * 100.0f / static_cast<float>(games) : 0.0f;
    std::snprintf(text, sizeof text, "胜率：%5.2f%%", static_cast<double>(rate));
    setLine(card, kRateTag, text);
}

} // namespace wrzjh
