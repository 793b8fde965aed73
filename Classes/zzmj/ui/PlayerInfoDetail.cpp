#include "zzmj/ui/PlayerInfoDetail.h"

#include "engine/ui/Text.h"

namespace zzmj {

table::PlayerCard* PlayerInfoDetail::create()
{
    table::PlayerCardLook look;
    look.background = "zzmj/sparrow/personal_info_bg.png";
    look.nicknameAt = {98, 97};
    table::PlayerCard* card = table::PlayerCard::create(look);
    // This card centres its lines: the nickname hangs from its point, ID and IP sit mid-card.
    const engine::Size size = card->getContentSize();
    const struct {
        int tag;
        engine::Vec2 anchor;
        engine::Vec2 at;
    } lines[] = {{table::PlayerCard::kNicknameTag, {0.5f, 1}, {98, 97}},
                 {table::PlayerCard::kIdTag, {0.5f, 0.5f}, {size.width / 2, size.height / 2 + 10}},
                 {table::PlayerCard::kIpTag, {0.5f, 0.5f}, {size.width / 2, size.height / 2 - 20}}};
    for (const auto& line : lines) {
        if (auto* text = card->getChildByTag<engine::ui::Text*>(line.tag)) {
            // One line each across the card, whatever the length of the number.
            text->setTextAreaSize({size.width - 16, 0});
            text->setTextHorizontalAlignment(engine::TextHAlign::Center);
            text->setAnchorPoint(line.anchor);
            text->setPosition(line.at);
        }
    }
    return card;
}

} // namespace zzmj
