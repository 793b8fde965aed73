#pragma once
// The result of one round at a Hua Shui mahjong table: every seat's melds, hand, winning tile,
// marks and score, then a countdown to the next ready. It builds its content when it enters the
// table.

#include "zzmj/GameRecords.h"
#include "zzmj/PokerData.h"

#include "core/RoomRecords.h"

#include "table/TableDialog.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Sprite;
namespace ui {
class Button;
class Text;
class TextAtlas;
} // namespace ui
} // namespace engine

namespace zzmj {

class SparrowScene;

// Leaving the game from a settlement or the leave dialog: an optional stand-up, no current
// server, no room being entered, the play scene cleared and the score asked of the login server.
void leaveGame(bool standUp, bool refreshScore = true);

// The own chair as the settlements see it: the last one when none is set now.
int settlementChair();
// The seat's nickname, or the chair's number when it has none.
std::string settlementName(const PokerPlayerInfoPtr& player, int chair);
// "第N局".
std::string gameCountText(std::uint32_t count);

class Account : public table::TableDialog {
public:
    static constexpr int kSeconds = 17;
    static constexpr int kCoinTicks = 35;
    static constexpr int kCoinTag = 30;
    static constexpr float kCoinFall = 2.0f;   // seconds a coin takes to leave the screen
    static constexpr int kBarTag = 1;
    static constexpr int kTitleTag = 3;
    static constexpr int kTimeTag = 4;       // on the bar, as the game count and the buttons
    static constexpr int kGameCountTag = 5;
    static constexpr int kContinueTag = 6;
    static constexpr int kShareTag = 7;
    static constexpr int kDrawnTag = 8;
    static constexpr int kDoubledTag = 9;
    static constexpr int kRowTag = 10;       // + chair
    // In a row:
    static constexpr int kNameTag = 1;
    static constexpr int kScoreTag = 2;
    static constexpr int kBankerTag = 3;
    static constexpr int kWinnerTag = 4;
    static constexpr int kExposedGangTag = 5;
    static constexpr int kConcealedGangTag = 6;
    static constexpr int kWinTileTag = 7;
    static constexpr int kWinKindTag = 8;    // self-drawn or on a discard
    static constexpr int kDiscarderTag = 9;
    static constexpr int kTileTag = 100;     // + index, melds then hand

    static Account* create(SparrowScene* scene, const CMD_S_GameEnd& result);

    void continueGame();
    void exit();
    // In a replay every event of the panel ends the replay (true); a live table goes on.
    bool closesReplay();
    // The share's capture, once no coin of the shower is left on screen.
    void shareAfterTheCoins();
    // Once a second: one less, or at 0 the room settlement of a finished table or the next round.
    void updateTime();
    void updateCreateGold();
    void afterCapture(bool ok, const std::string& path);
    void sendNewMessage() {}

    int getSecondsLeft() const { return m_nSecondsLeft; }
    int getCoinTicks() const { return m_nCoinTicks; }
    std::int64_t getOwnWinnings() const { return m_lOwnWinnings; }
    engine::Node* getRow(int chair) const;
    engine::ui::Button* getShareButton() const { return m_pShare; }

    void onEnter() override;

protected:
    Account() = default;

private:
    void build();
    void buildRow(int chair);
    void createGold(float x, float y);
    void stopTimers();

    SparrowScene* m_pScene = nullptr;
    CMD_S_GameEnd m_result{};
    int m_nSecondsLeft = kSeconds;
    engine::ui::TextAtlas* m_pTime = nullptr;
    engine::ui::Button* m_pShare = nullptr;
    std::int64_t m_lOwnWinnings = 0;
    engine::Sprite* m_pCoin = nullptr;
    bool m_bRaining = false;
    int m_nCoinX = 0;
    int m_nCoinY = 0;
    int m_nCoinTicks = 0;
    bool m_bBuilt = false;
};

} // namespace zzmj
