#pragma once
// The own player's bar of betting buttons at the bottom of the Zha Jin Hua table: give up, look,
// compare, raise with its panel of five stake multiples, follow, and the rarely shown all-in,
// stake-everything and follow-to-the-end buttons. Each button sends its request and waits; the
// server's answer drives the rest through setState.

#include "engine/ui/Layout.h"

#include <array>
#include <cstdint>

namespace engine::ui {
class Button;
class ImageView;
class TextBMFont;
} // namespace engine::ui

namespace wrzjh {

class GameData;
class GameScene;
class PlayerInfo;

class Operate : public engine::ui::Layout {
public:
    enum State { kIdle = 0, kLocked = 1, kOwnTurn = 2, kActed = 3 };
    static constexpr std::array<int, 5> kMultiples{1, 2, 3, 5, 10};

    static Operate* create(GameScene* scene, GameData* data);

    void setState(int state);
    int getState() const { return m_nState; }
    void switchShowButtons();
    void updateLookButtonState();
    void reInit();
    void setButtonCallEnable(bool enable);
    void setButtonCompareEnable(bool enable);
    void setGuZhuYiZhiVisible(bool visible);
    void updateButtonScores();

    long long getLastBet() const { return m_llBet; }
    engine::ui::Button* giveUpButton() const { return m_pGiveUpBtn; }
    engine::ui::Button* followButton() const { return m_pFollowBtn; }
    engine::ui::Button* addButton() const { return m_pAddBtn; }
    engine::ui::Button* compareButton() const { return m_pCompareBtn; }
    engine::ui::Button* lookButton() const { return m_pLookBtn; }
    engine::ui::Button* allInButton() const { return m_pAllInBtn; }
    engine::ui::Button* timesButton(int index) const { return m_pTimesBtn[static_cast<std::size_t>(index)]; }
    engine::ui::Layout* addPanel() const { return m_pAddPanel; }
    engine::ui::Layout* buttonLayer() const { return m_pButtonLayer; }

protected:
    Operate() = default;

private:
    PlayerInfo* ownSeat() const;
    // What the current state shows and lets through (a repeated setState leaves it as it is).
    void applyState();
    void enable(engine::ui::Button* button, bool on);
    void onGiveUp();
    void onFollow();
    void onAdd();
    void onTimes(int index);
    void onCompare();
    void onLook();
    void onAllIn();
    void onGuZhuYiZhi();
    void autoFollow();
    long long lookFactor() const;

    GameScene* m_pScene = nullptr;
    GameData* m_pData = nullptr;
    int m_nState = kIdle;
    long long m_llBet = 0;
    engine::ui::Layout* m_pButtonLayer = nullptr;
    engine::ui::Layout* m_pSecondLayer = nullptr;
    engine::ui::Layout* m_pAddPanel = nullptr;
    engine::ui::Button* m_pAllInBtn = nullptr;
    engine::ui::Button* m_pGiveUpBtn = nullptr;
    engine::ui::Button* m_pFollowBtn = nullptr;
    engine::ui::Button* m_pAddBtn = nullptr;
    engine::ui::Button* m_pFollowAllBtn = nullptr;
    engine::ui::Button* m_pFollowAllCancelBtn = nullptr;
    engine::ui::Button* m_pLookBtn = nullptr;
    engine::ui::Button* m_pCompareBtn = nullptr;
    engine::ui::Button* m_pGuZhuYiZhiBtn = nullptr;
    bool m_bTouchInPanel = false;
    engine::ui::ImageView* m_pAddPanelBg = nullptr;
    std::array<engine::ui::Button*, 5> m_pTimesBtn{};
    std::array<engine::ui::TextBMFont*, 5> m_pTimesLabel{};
    engine::ui::ImageView* m_pOverlay = nullptr;
    bool m_bCompareEnable = true;
    bool m_bLookEnable = true;
};

} // namespace wrzjh
