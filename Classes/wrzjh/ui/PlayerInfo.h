#pragma once
// One seat of the Zha Jin Hua table on the kit's seat panel: head, nickname, running score, the
// three cards with their back by the player's state, action and card-state badges, the ready
// mark, the countdown ring of another player's turn, the bet total, the floating win amount, the
// winner flag, the hand-kind picture and the arrows of a compare choice. It also works out the
// stakes the own betting bar shows and sends.

#include "wrzjh/GamePlayerInfo.h"
#include "wrzjh/ui/Listeners.h"

#include "table/SeatPanel.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class ProgressTimer;
namespace ui {
class TextBMFont;
}
} // namespace engine

namespace wrzjh {

class GameData;

class PlayerInfo : public table::SeatPanel {
public:
    static constexpr int kCardTag = 12;
    static constexpr int kRingTag = 20;
    static constexpr int kWinScoreTag = 21;
    static constexpr int kBetTag = 22;
    static constexpr int kBadgeTag = 23;
    static constexpr int kCardStateTag = 24;
    static constexpr int kWinnerTag = 28;
    static constexpr int kRunningScoreTag = 29;
    static constexpr float kNicknameWidth = 150;

    static PlayerInfo* create(PlayerInfoListener* listener, int viewSeat, GameData* data);

    void setPlayerInfo(const GamePlayerInfoPtr& record);
    const GamePlayerInfoPtr& getPlayer() const { return m_pInfo; }
    void reset();

    void setHandCards(const std::vector<std::uint8_t>& cards, bool visible);
    void showOneCard(int index);
    void removeHandCards();
    engine::Node* getCard(int index) const;
    engine::Vec2 cardHome(int index) const { return m_cardPos[static_cast<std::size_t>(index)]; }
    void setHandsCardRotation();
    void moveCompareCards(const engine::Vec2& target, bool lost);

    void setState(int state);
    int getState() const { return m_nState; }
    void ShowUserState(int state);
    void showState(int userStatus);
    void showReadyTag(unsigned char ready);
    void setArrowsVisible(bool show);
    bool arrowsShown() const;

    void startCoundDownTemp(int seconds);
    void stopCountDownTemp();
    bool ringRunning() const;

    void setChip(long long chips);
    void setGameEndChip(long long score);
    void updateBet();
    void ShowWinScore(long long amount);
    void win(const GamePlayerInfoPtr& record, bool withSound);
    void updateCardType(const std::vector<std::uint8_t>& cards);
    void showRecordPlaying(bool on);

    long long getAddScore();
    long long getAddScoreX2() const;
    long long getAllInScore() const;

    int getViewSeat() const { return m_nViewSeat; }
    std::uint32_t getUserId() const { return m_dwUserID; }
    engine::Size getBgSize() const { return m_bgSize; }
    engine::Node* getVoiceIcon() const;

    ~PlayerInfo() override;

protected:
    PlayerInfo() = default;

private:
    bool looked() const { return m_pInfo != nullptr && m_pInfo->m_cbLooked != 0; }
    void showBriefly(engine::Node* badge);
    std::string backFile() const;
    void fillHead();
    // The head picture in its place and size, whichever picture it is.
    void placeHead();

    PlayerInfoListener* m_pListener = nullptr;
    GameData* m_pData = nullptr;
    GamePlayerInfoPtr m_pInfo;
    int m_nViewSeat = 0;
    std::uint32_t m_dwUserID = 0;
    int m_nState = 0;
    std::array<engine::Vec2, 3> m_cardPos{};
    std::vector<std::uint8_t> m_handCards;
    engine::Size m_bgSize;
    engine::Vec2 m_winScorePos;
    engine::ui::ImageView* m_pCardType = nullptr;
    engine::ui::ImageView* m_pReadyTag = nullptr;
    engine::ui::ImageView* m_pArrows = nullptr;
    engine::ui::ImageView* m_pBadge = nullptr;
    engine::ui::ImageView* m_pCardState = nullptr;
    engine::ui::ImageView* m_pVoiceIcon = nullptr;
    engine::ui::Text* m_pChipLabel = nullptr;
    engine::ui::Text* m_pRunningScore = nullptr;
    engine::ui::TextBMFont* m_pBetLabel = nullptr;
    engine::ui::TextBMFont* m_pWinScore = nullptr;
    engine::ProgressTimer* m_pRing = nullptr;
};

} // namespace wrzjh
