#pragma once
// The per-hand settlement panel of the red-dragon-wild table: the own win, loss or draw, every
// seated player's melds, hand, winning tile, kong and win marks and score, a 60-second countdown,
// and the buttons to continue (ready for the next hand, or leave when the player cannot afford
// it) and to share the result. At the end of a private table both lead to the final settlement.

#include "hslzmj/GameRecords.h"

#include "table/TableDialog.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Button;
class TextAtlas;
} // namespace engine::ui

namespace hslzmj {

class Account : public table::TableDialog {
public:
    static constexpr int kSeconds = 60;
    static constexpr int kContinueTag = 20;
    static constexpr int kShareTag = 21;
    static constexpr int kRowTag = 30;   // + chair
    static constexpr int kGoldRuns = 35;

    static Account* create(const CMD_S_GameEnd& result);

    void onEnter() override;
    void continueGame();
    void exit();
    void updateTime(float dt);
    void afterCapture(bool success, const std::string& path);
    void sendNewMessage() {}

    void setCanReset(bool canReset) { m_bCanReset = canReset; }
    bool getCanReset() const { return m_bCanReset; }
    int getRemaining() const { return m_nRemaining; }
    long long getOwnWin() const { return m_lOwnWin; }
    engine::ui::Button* getContinueButton() const { return m_pContinue; }
    engine::ui::Button* getShareButton() const { return m_pShare; }
    engine::ui::TextAtlas* getCountdownLabel() const { return m_pCountdown; }
    // The picture naming the own result ("win", "lose", "pingju" or "huangzhuang").
    const std::string& getResultPicture() const { return m_strResult; }

protected:
    Account() = default;

private:
    void build();
    void addRow(int chair, engine::Node* background, int winner);
    void createGold(float x, float y);
    void updateCreateGold(float dt);
    void share();
    // In a replay every answer to the panel closes the replay (true: it did).
    bool endReplay();

    CMD_S_GameEnd m_result{};
    bool m_bBuilt = false;
    bool m_bCanReset = true;
    int m_nRemaining = kSeconds;
    long long m_lOwnWin = 0;
    int m_nGoldCount = 0;
    std::string m_strResult;
    engine::ui::TextAtlas* m_pCountdown = nullptr;
    engine::ui::Button* m_pContinue = nullptr;
    engine::ui::Button* m_pShare = nullptr;
};

} // namespace hslzmj
