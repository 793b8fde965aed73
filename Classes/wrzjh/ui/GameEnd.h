#pragma once
// The final settlement of a private Zha Jin Hua table: the room number, and for each seated
// player of the five final records a panel in a horizontally scrolling list (head, name, game
// ID, the three counters, the total), the room owner and the winner marked; the share button
// sends a screenshot through WeChat, the exit button leaves the table.

#include "table/FinalSettlement.h"

#include <array>
#include <cstdint>

namespace engine {
class Node;
namespace ui {
class ListView;
}
} // namespace engine

namespace wrzjh {

class GameEnd : public table::FinalSettlement {
public:
    static constexpr int kBackgroundTag = 2;
    static constexpr int kPanelTag = 1;     // the picture in a list item
    static constexpr int kNameTag = 3;
    static constexpr int kGameIdTag = 4;
    static constexpr int kTotalTag = 5;
    static constexpr int kCounterTag = 6;   // + row 0..2: best win, longest streak, wins
    static constexpr int kOwnerTag = 9;
    static constexpr int kWinnerTag = 10;
    static constexpr int kHeadTag = 11;     // in a head holder
    static constexpr const char* kShot = "ScreenShot.jpg";

    static GameEnd* create();
    void exit();
    // A custom head picture arrived (a HallFaceImageRecord).
    void notifySuccess(const void* faceRecord);
    engine::ui::ListView* getList() const { return m_pList; }
    // The holder of the chair's head picture, or null.
    engine::Node* headOf(int chair) const
    {
        return chair >= 0 && chair < static_cast<int>(m_pHeadBg.size()) ? m_pHeadBg[static_cast<std::size_t>(chair)] : nullptr;
    }
    // The list item of the chair, null when the chair has none.
    engine::Node* panelOf(int chair) const;
    std::int64_t ownScore() const { return m_lMyScore; }

    void onEnter() override;

protected:
    GameEnd() = default;

private:
    void build();
    void addPanel(int chair, bool winner);
    void showHead(engine::Node* holder, const std::string& file, bool sprite);

    engine::ui::ListView* m_pList = nullptr;
    std::array<engine::Node*, 5> m_pHeadBg{};
    std::array<engine::Node*, 5> m_pPanels{};
    std::int64_t m_lMyScore = 0;
};

} // namespace wrzjh
