#pragma once
// The final settlement of a private Pao De Kuai table: the room number and, for each of the three
// chairs, the head, nickname, game ID, four counters and the total, the winner marked; sharing
// a screenshot of it through WeChat and the exit that leaves the table.

#include "table/FinalSettlement.h"

#include <array>
#include <cstdint>

namespace engine {
class Sprite;
}

namespace zmz {

class LordScene;

class GameEnd : public table::FinalSettlement {
public:
    static constexpr int kFullTag = 0;
    static constexpr int kBgLayoutTag = 1;
    static constexpr int kBgTag = 2;
    static constexpr int kRoomTag = 3;
    static constexpr int kColumnTag = 10;     // + chair, in the background
    static constexpr int kNicknameTag = 2;    // in a column
    static constexpr int kGameIdTag = 3;
    static constexpr int kTotalTag = 4;
    static constexpr int kCounterTag = 5;     // + 0..3
    static constexpr int kWinnerTag = 9;
    static constexpr int kCrownTag = 10;
    static constexpr int kHeadFrameTag = 11;
    static constexpr int kHeadTag = 1;        // in a head frame

    static GameEnd* create();
    void setScene(LordScene* scene) { m_pScene = scene; }
    void exit();
    // A custom head picture arrived (a HallFaceImageRecord, valid during the call).
    void notifySuccess(const void* faceRecord);
    engine::Node* getColumn(int chair) const;
    engine::Sprite* getBackground() const { return m_pBg; }
    std::int32_t getMyScore() const { return m_lMyScore; }

    void onEnter() override;

protected:
    GameEnd() = default;

private:
    void build();
    void buildColumn(int chair, bool winner);

    LordScene* m_pScene = nullptr;
    engine::Sprite* m_pBg = nullptr;
    std::array<engine::Sprite*, 3> m_pHeadBg{};
    std::int32_t m_lMyScore = 0;
    bool m_bBuilt = false;
};

} // namespace zmz
