#pragma once
// The final settlement of a private mahjong table: four panels with head, name, game ID, the five
// counters (self-drawn wins, wins on a discard, discards that let another win, concealed and
// exposed kongs) and the total; the winner marked, the room owner crowned, the round count and
// the date in the header, sharing and exit.

#include "table/FinalSettlement.h"

#include <array>
#include <cstdint>

namespace engine {
class Sprite;
}

namespace hslzmj {

class GameEnd : public table::FinalSettlement {
public:
    static constexpr int kPanelTag = 10;      // + chair, on the background
    static constexpr int kHeadFrameTag = 1;   // in a panel
    static constexpr int kNicknameTag = 2;
    static constexpr int kGameIdTag = 3;
    static constexpr int kTotalTag = 4;
    static constexpr int kCounterTag = 5;     // + 0..4
    static constexpr int kWinnerTag = 11;
    static constexpr int kCrownTag = 12;
    static constexpr int kRoomTag = 20;       // header labels, on the background
    static constexpr int kRoundsTag = 21;
    static constexpr int kDateTag = 22;
    static constexpr int kHeadTag = 1;        // in a head frame: default head
    static constexpr int kCustomHeadTag = 2;  // in a head frame: a received picture

    static GameEnd* create();
    void exit();
    // A custom head picture arrived (a HallFaceImageRecord).
    void notifySuccess(const void* faceRecord);
    void onEnter() override;

    engine::Node* getBackground() const { return m_pBackground; }
    engine::Node* getPanel(int chair) const;
    std::int64_t getOwnTotal() const { return m_ownTotal; }
    engine::Node* getLeaveButton() const { return m_pLeave; }

protected:
    GameEnd() = default;

private:
    void build();
    void buildPanel(int chair, bool winner);
    void showHead(engine::Sprite* frame, engine::Sprite* picture);

    engine::Node* m_pBackground = nullptr;
    engine::Node* m_pLeave = nullptr;
    std::int64_t m_ownTotal = 0;
    std::array<engine::Sprite*, 4> m_heads{};
};

} // namespace hslzmj
