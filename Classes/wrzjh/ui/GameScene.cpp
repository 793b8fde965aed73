#include "wrzjh/ui/GameScene.h"

#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "wrzjh/GameData.h"
#include "wrzjh/GameMessageController.h"

namespace wrzjh {

GameScene* GameScene::create()
{
    auto* scene = new GameScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

GameScene::~GameScene()
{
    GameMessageController::instance()->forgetScene(this);
}

void GameScene::bindData(GameData* data)
{
    m_pGameData = data;
}

void GameScene::autoUserReadyReq()
{
    showReadyButton(false);
    const std::uint32_t rule = m_pGameData != nullptr ? m_pGameData->m_dwServerRule : 0;
    if ((rule & ROOM_RULE_GAME_READY) != 0) {
        return;
    }
    const UserInfo* user = UserInfo::instance();
    SendMsg::sendGetUserReadyReq(SendMsg::kGameSlot, user->m_dwUserID, user->m_wTableID, user->m_wChairID,
                                 USER_STATUS_READY);
}

// The table's widgets answer these; nothing is shown yet.
void GameScene::showPlayer(const GamePlayerInfoPtr& /*record*/) {}
void GameScene::hidePlayer(int /*chair*/) {}
void GameScene::hidePlayer(const GamePlayerInfoPtr& /*record*/) {}
void GameScene::showPlayerState(int /*chair*/, int /*status*/) {}
void GameScene::updateReadyTag(int /*chair*/, unsigned char /*ready*/) {}
void GameScene::updatePlayerChip(int /*chair*/, long long /*chips*/) {}
void GameScene::setPlayerState(int /*chair*/, int /*state*/) {}
void GameScene::setPlayerInitState(int /*chair*/) {}
void GameScene::setHandCards(int /*chair*/, const std::vector<std::uint8_t>& /*cards*/, bool /*show*/) {}
void GameScene::hideHandCards(int /*chair*/) {}
void GameScene::showOpenCard() {}
void GameScene::showCompareCard(int /*challenger*/, int /*challenged*/, int /*loser*/) {}
void GameScene::showWaitCompareCard(int /*chair*/) {}
void GameScene::reset() {}
void GameScene::showStartAnimate() {}
void GameScene::startCountdown(int /*chair*/, int /*seconds*/) {}
void GameScene::stopCountdown(int /*chair*/) {}
void GameScene::stopClockCountdown(int /*chair*/) {}
void GameScene::setOperateState(int /*state*/) {}
void GameScene::setOperateButton(int /*times*/, bool /*flag*/) {}
void GameScene::updateTurnTip() {}
void GameScene::updateButtonScores() {}
void GameScene::updateScore(long long /*cellScore*/, long long /*maxBet*/) {}
void GameScene::updateTotalScore() {}
void GameScene::showBetAnim2(int /*chair*/, long long /*amount*/, bool /*animate*/) {}
void GameScene::hideUserBet(int /*chair*/) {}
void GameScene::showPotAnim() {}
void GameScene::ShowWinScore(int /*chair*/, long long /*score*/) {}
void GameScene::showResult(float /*dt*/) {}
bool GameScene::isShowResult()
{
    return false;
}
void GameScene::gameStartJudge() {}
void GameScene::showReadyButton(bool /*show*/) {}
void GameScene::showLoadingLayer(bool /*show*/) {}
void GameScene::showChatWord(int /*chair*/, const std::string& /*text*/) {}
void GameScene::playChatSound(int /*sex*/, int /*chair*/, int /*index*/) {}
void GameScene::playBiaoQing(int /*chair*/, int /*index*/) {}
void GameScene::updateTableInfo() {}
void GameScene::updateGameCount() {}
void GameScene::showInvite(bool /*show*/) {}
void GameScene::showDismiss(bool /*show*/) {}
void GameScene::updateUserDismissInfo(int /*chair*/, unsigned char /*agree*/) {}
void GameScene::showNoDismissInfo(int /*chair*/) {}
void GameScene::showGameEndInfo() {}
void GameScene::scheduleBackHall(float /*delay*/) {}
void GameScene::exitGame(bool /*flag*/) {}

} // namespace wrzjh
