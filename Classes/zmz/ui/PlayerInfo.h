#pragma once
// A seat panel of the Pao De Kuai table: the kit's panel with this game's figure and role mark.

#include "zmz/ui/LordListeners.h"

#include "table/SeatPanel.h"

#include <cstdint>

namespace zmz {

class LordPlayerInfo;

class PlayerInfo : public table::SeatPanel {
public:
    static PlayerInfo* create(PlayerInfoListener* listener, int side);

    void reset();
    void setPlayerInfo(LordPlayerInfo* player) { m_pPlayer = player; }
    LordPlayerInfo* getPlayerInfo() const { return m_pPlayer; }
    void showIn(int faceNumber);
    void showOut();
    void showState(int state);
    void setGold(long long gold);
    void setFigureId(int faceNumber);
    void setHeadImage();
    void setTrust(bool on);
    bool isTrustShown() const { return m_bTrust; }
    void setLord(bool lord);
    void hideLord();
    engine::Node* getRoleMark() const;
    void setUserId(std::uint32_t userId) { m_dwUserId = userId; }
    std::uint32_t getUserId() const { return m_dwUserId; }
    void onEvent(int event);

protected:
    PlayerInfo() = default;

private:
    // The figure turns away and back.
    void turnFigure();
    // The head a seated player shows when his own picture is missing or broken.
    void showDefaultHead();

    PlayerInfoListener* m_pListener = nullptr;
    int m_nSide = 1;
    std::uint32_t m_dwUserId = 0;
    int m_nFaceNumber = 0;
    LordPlayerInfo* m_pPlayer = nullptr;
    bool m_bTrust = false;
};

} // namespace zmz
