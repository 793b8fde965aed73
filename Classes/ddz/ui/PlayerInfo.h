#pragma once
// The panel of one Dou Dizhu seat, on the table kit's seat panel: figure and head, nickname, gold
// (not on the own panel), landlord or farmer mark and crown, the trusteeship figure, the off-line
// mark and the speaking mark of a voice message.

#include "ddz/ui/LordListeners.h"

#include "table/SeatPanel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ddz {

class LordPlayerInfo;

class PlayerInfo : public table::SeatPanel {
public:
    static constexpr int kRoleTag = 6;

    static PlayerInfo* create(PlayerInfoListener* listener, int index);
    ~PlayerInfo() override;

    void reset();
    void setPlayerInfo(LordPlayerInfo* player);
    LordPlayerInfo* getPlayerInfo() const { return m_pPlayer; }
    void showOut();
    void showIn(int faceId);
    void setFigureId(int faceId);
    void setHeadImage();
    void setHeadImage(LordPlayerInfo* player);
    void setGold(int gold);
    std::string getGold() const { return getScoreText(); }
    void setLord(bool landlord);
    void hideLord();
    void setTrust(bool on);
    void showState(int status);
    void setUserId(std::uint32_t userId) { m_dwUserId = userId; }
    std::uint32_t getUserId() const { return m_dwUserId; }
    int getIndex() const { return m_nIndex; }
    void onEvent(int event);
    // A face picture arrived from the login server (the face-image record).
    void notifySuccess(void* record);

    engine::ui::ImageView* getRoleMark() const { return m_pRole; }
    engine::ui::ImageView* getCrown() const { return m_pCrown; }

protected:
    PlayerInfo() = default;

private:
    void placeCrown();
    PlayerInfoListener* m_pListener = nullptr;
    int m_nIndex = 0;
    std::uint32_t m_dwUserId = 0;
    int m_nFaceId = 0;
    std::uint32_t m_dwCustomFaceId = 0;
    LordPlayerInfo* m_pPlayer = nullptr;
    engine::ui::ImageView* m_pRole = nullptr;
    engine::ui::ImageView* m_pCrown = nullptr;
};

} // namespace ddz
