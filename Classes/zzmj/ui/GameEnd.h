#pragma once
// The final view of a private Hua Shui mahjong table: one column per chair with head, name, ID,
// the five counters and the total. It builds its content when it enters the table.

#include "zzmj/GameRecords.h"

#include "core/RoomRecords.h"

#include "table/FinalSettlement.h"

#include <array>
#include <cstdint>

namespace engine {
class Sprite;
} // namespace engine

namespace zzmj {

class GameEnd : public table::FinalSettlement {
public:
    static constexpr int kPanelTag = 1;
    static constexpr int kColumnTag = 10;     // + chair, on the panel
    // In a column:
    static constexpr int kHeadFrameTag = 1;
    static constexpr int kNameTag = 2;
    static constexpr int kGameIdTag = 3;
    static constexpr int kTotalTag = 4;
    static constexpr int kCounterTag = 5;     // + 0..4: self-drawn, on a discard, discarded, concealed, exposed
    static constexpr int kWinnerTag = 20;
    static constexpr int kTopDiscarderTag = 21;
    static constexpr int kCrownTag = 22;
    // In a head frame:
    static constexpr int kHeadTag = 1;
    static constexpr int kSavedHeadTag = 2;

    static GameEnd* create();
    void exit();
    // A custom head picture arrived (a HallFaceImageRecord).
    void notifySuccess(const void* faceRecord);
    engine::Node* getColumn(int chair) const;
    std::int64_t getOwnTotal() const { return m_ownTotal; }
    // The chair with the most discards into a win (the first on a tie), -1 when nobody has one.
    static int topDiscarderOf(const std::array<RoomNewTableOffRecord, kChairCount>& records);

    void onEnter() override;

protected:
    GameEnd() = default;

private:
    void build();
    void buildColumn(int chair, bool winner, bool topDiscarder);
    void showDefaultHead(engine::Sprite* frame, int faceId, bool male);

    // The whole 64-bit total: a share never cuts it to 32 bits.
    std::int64_t m_ownTotal = 0;
    std::array<engine::Sprite*, kChairCount> m_heads{};
    bool m_bBuilt = false;
};

} // namespace zzmj
