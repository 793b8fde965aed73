#include "hslzmj/ui/SparrowScene.h"
#include "hslzmj/ui/Wait.h"

#include "core/MainController.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "hslzmj/PokerData.h"
#include "hslzmj/PokerMessageController.h"

namespace hslzmj {

SparrowScene* SparrowScene::createScene()
{
    auto* scene = new SparrowScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

SparrowScene::~SparrowScene()
{
    PokerMessageController::instance()->forgetScene(this);
}

void SparrowScene::onEnter()
{
    SceneBase::onEnter();
    // The controller held the dispatch of messages while it created the table.
    MainController::getInstance()->pauseMsg(false);
}

void SparrowScene::showPlayer(const PokerPlayerInfoPtr&, bool) {}
void SparrowScene::removePlayer(std::uint32_t) {}
void SparrowScene::clearPlayerInfo() {}
void SparrowScene::showPlayerState(int, int) {}
void SparrowScene::showReady(bool) {}
void SparrowScene::showReadyIcon(int, bool) {}
void SparrowScene::updateCopperCash(long long) {}
void SparrowScene::setCopperCash(long long) {}
void SparrowScene::setCellScore(int) {}
void SparrowScene::showOpenUser(std::uint32_t, bool) {}
PlayerInfo* SparrowScene::getPlayerInfo(int) { return nullptr; }
void SparrowScene::reconnectedReset() {}
void SparrowScene::showGameStart(bool) {}
void SparrowScene::showInvite(bool) {}
void SparrowScene::showSparrows(bool) {}
void SparrowScene::updateGameCount() {}
void SparrowScene::updateTableInfo() {}
void SparrowScene::updateLeftCardCount() {}
void SparrowScene::updateDirectionMark(int) {}
void SparrowScene::setAccountViewCanReset(bool) {}
void SparrowScene::setBanker(int, bool) {}
void SparrowScene::updateBankerCount(int) {}
void SparrowScene::removeHandCards(const PokerPlayerInfoPtr&) {}
void SparrowScene::removeWeaveItemCards(const PokerPlayerInfoPtr&) {}
void SparrowScene::removeAllOutCards(const PokerPlayerInfoPtr&) {}
void SparrowScene::removeAllOperate(const PokerPlayerInfoPtr&) {}
void SparrowScene::setHandCards(const PokerPlayerInfoPtr&) {}
void SparrowScene::setPlayerTrustee(const PokerPlayerInfoPtr&, bool) {}
void SparrowScene::showPlayerOperate(const PokerPlayerInfoPtr&, std::uint8_t, std::uint8_t, const tagGangCardResult&) {}
void SparrowScene::setOutCard(const PokerPlayerInfoPtr&, std::uint8_t) {}
void SparrowScene::setSendCard(const PokerPlayerInfoPtr&, std::uint8_t) {}
void SparrowScene::showLouHu(bool, int) {}
void SparrowScene::setListenCard(const PokerPlayerInfoPtr&) {}
void SparrowScene::showPlayeroperateResault(const CMD_S_OperateResult&, bool) {}
void SparrowScene::gameEnd(const CMD_S_GameEnd&) {}
void SparrowScene::setHuCard(const PokerPlayerInfoPtr&) {}
void SparrowScene::showOutCard(int, std::uint8_t) {}
void SparrowScene::setAllOutCards(const PokerPlayerInfoPtr&, int, const std::uint8_t*) {}
void SparrowScene::setAllWeaveItemCard(const PokerPlayerInfoPtr&, bool) {}
void SparrowScene::showChatWord(int, const std::string&) {}
void SparrowScene::playChatSound(int, int, int) {}
void SparrowScene::playBiaoQing(int, int) {}
void SparrowScene::showDismissTip(bool) {}
void SparrowScene::updateUserDismissInfo(int, int) {}
void SparrowScene::showNoDismissInfo(int) {}
void SparrowScene::showGameEndInfo() {}
void SparrowScene::initReplayData(std::uint32_t, std::uint32_t, int, int) {}

bool SparrowScene::getReplaying() const
{
    return PokerData::instance()->getReplaying();
}

void SparrowScene::autoUserReadyReq()
{
    const UserInfo* user = UserInfo::instance();
    SendMsg::sendGetUserReadyReq(SendMsg::kGameSlot, user->m_dwUserID, user->m_wTableID, user->m_wChairID, USER_STATUS_READY);
}

Wait* Wait::create()
{
    auto* wait = new Wait();
    if (!wait->init()) {
        wait->release();
        return nullptr;
    }
    wait->autorelease();
    return wait;
}

} // namespace hslzmj
