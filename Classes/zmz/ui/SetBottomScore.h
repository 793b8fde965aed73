#pragma once
// The base-score dialog of the table list: the first player at a table may set its base score up
// to the maximum the server allows. It opens on "SET_BOTTOM_SCORE_SHOW", which nothing posts
// today, and closes on "SIT_DOWN_SUCCESS" once the score has gone out.

#include "table/TableDialog.h"

#include "engine/ui/EditBox.h"

#include <cstdint>

class SetBottomScore : public table::TableDialog, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kOkTag = 0;
    static constexpr int kCancelTag = 1;
    static constexpr int kEditTag = 2;
    static constexpr int kMaxTag = 3;

    static SetBottomScore* create(std::uint32_t maximum, std::uint16_t table, std::uint16_t chair);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void close();
    void onTouch(int tag);
    engine::ui::EditBox* getScoreEdit() const { return m_pScoreEdit; }
    std::int32_t getScore() const { return m_lScore; }

    void editBoxReturn(engine::ui::EditBox*) override {}

protected:
    SetBottomScore() = default;

private:
    void build();

    engine::ui::EditBox* m_pScoreEdit = nullptr;
    std::uint32_t m_dwMaxScore = 0;
    std::uint16_t m_wTableID = 0;
    std::uint16_t m_wChairID = 0;
    std::int32_t m_lScore = 0;
    bool m_built = false;
};
