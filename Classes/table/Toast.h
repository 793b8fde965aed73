#pragma once
// Small views of a table: the text toast that goes after two seconds, and the player card
// (nickname, ID and IP of a seated player) that the next touch anywhere removes.

#include "engine/ui/Layout.h"

#include <cstdint>
#include <string>

namespace engine {
class EventListener;
}

namespace table {

class Toast : public engine::ui::Layout {
public:
    static constexpr int kTextTag = 1;
    static Toast* create(const std::string& text, const std::string& frame);
    std::string getText() const;

protected:
    Toast() = default;
    // The stretchable frame is sized to the text plus 28 x 12.
    void initWithText(const std::string& text, const std::string& frame);
};

struct PlayerCardLook {
    std::string background = "ddz/lord/personal_info_bg.png";
    engine::Vec2 nicknameAt{40, 134};
    engine::Vec2 nicknameAnchor{0, 0.5f};
    float fontSize = 18;
    std::string font = "微软雅黑";
    // The ID and IP lines centred on the card instead of under the nickname's left edge.
    bool centredLines = false;
    // False for a card its scene closes: it then takes no touches of its own.
    bool closesOnTouch = true;
};

class PlayerCard : public engine::ui::Layout {
public:
    static constexpr int kNicknameTag = 1;
    static constexpr int kIdTag = 7;
    static constexpr int kIpTag = 8;

    static PlayerCard* create(const PlayerCardLook& look);
    void setNickName(const std::string& nickname);
    // "ID：%s" and "IP：%s".
    void setIdAndIp(const char* id, const char* ip);
    std::string textOf(int tag) const;
    // An IPv4 address as "%d.%d.%d.%d" from its four bytes in memory order.
    static std::string ipText(std::uint32_t address);

    void onEnter() override;
    void onExit() override;

protected:
    PlayerCard() = default;

private:
    engine::EventListener* m_listener = nullptr;
    bool m_closesOnTouch = true;
};

} // namespace table
