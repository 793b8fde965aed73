#pragma once
// The final settlement of a private Dou Dizhu table: one column per player with head, name, ID,
// total and counters, the winner crowned, and the share and exit buttons.

#include "table/FinalSettlement.h"

#include <array>
#include <cstdint>

namespace engine {
class Sprite;
}

namespace ddz {

class LordScene;

class GameEnd : public table::FinalSettlement {
public:
    static constexpr int kColumnTag = 10;     // + chair
    static constexpr int kHeadFrameTag = 1;   // in a column
    static constexpr int kNicknameTag = 2;
    static constexpr int kGameIdTag = 3;
    static constexpr int kTotalTag = 4;
    static constexpr int kCounterTag = 5;     // + 0..3
    static constexpr int kWinnerTag = 9;
    static constexpr int kHeadTag = 1;        // in a head frame
    static constexpr int kCrownTag = 2;

    static GameEnd* create();
    void setScene(LordScene* scene) { m_pScene = scene; }
    void exit();
    // A custom head picture arrived (a HallFaceImageRecord).
    void notifySuccess(const void* faceRecord);
    void onEnter() override;
    engine::Node* getColumn(int chair) const;

protected:
    GameEnd() = default;

private:
    void build();
    void buildColumn(int chair, bool winner);
    void showFallbackHead(engine::Sprite* frame, int faceId, bool male);

    LordScene* m_pScene = nullptr;
    std::int32_t m_ownTotal = 0;
    std::array<engine::Sprite*, 3> m_heads{};
};

} // namespace ddz
