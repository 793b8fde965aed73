#include "zzmj/ui/SparrowScene.h"

#include "core/MainController.h"
#include "zzmj/PokerData.h"

#include <utility>

namespace zzmj {

namespace {

SparrowScene* s_current = nullptr;

SparrowScene::Creator& creator()
{
    static SparrowScene::Creator s_creator;
    return s_creator;
}

} // namespace

void SparrowScene::setCreator(Creator make)
{
    creator() = std::move(make);
}

SparrowScene* SparrowScene::createScene()
{
    SparrowScene* scene = nullptr;
    if (creator()) {
        scene = creator()();
    } else {
        scene = new SparrowScene();
        if (!scene->init()) {
            scene->release();
            scene = nullptr;
        } else {
            scene->autorelease();
        }
    }
    if (scene != nullptr) {
        s_current = scene;
    }
    return scene;
}

SparrowScene* SparrowScene::getInstance()
{
    return s_current;
}

SparrowScene::~SparrowScene()
{
    if (s_current == this) {
        s_current = nullptr;
    }
}

bool SparrowScene::init()
{
    return SceneBase::init();
}

void SparrowScene::onEnter()
{
    SceneBase::onEnter();
    // The controller held the dispatch while it pushed this table; what arrived meanwhile is for it.
    MainController::getInstance()->pauseMsg(false);
}

bool SparrowScene::getReplaying() const
{
    return PokerData::instance()->getReplaying();
}

void SparrowScene::showPlayer(PokerPlayerInfo*, bool) {}
void SparrowScene::removePlayer(std::uint32_t) {}
void SparrowScene::clearPlayerInfo() {}
void SparrowScene::showPlayerState(std::uint16_t, int) {}
void SparrowScene::showReadyIcon(int, bool) {}
void SparrowScene::showReady(bool) {}
void SparrowScene::autoUserReadyReq() {}
void SparrowScene::setBanker(std::uint16_t, bool) {}
void SparrowScene::updateBankerCount(int) {}
void SparrowScene::showOpenUser(std::uint32_t, bool) {}

void SparrowScene::updateLeftCardCount() {}
void SparrowScene::updateGameCount() {}
void SparrowScene::setCellScore(std::int64_t) {}
void SparrowScene::setCopperCash(std::int64_t) {}
void SparrowScene::updateCopperCash(std::int64_t) {}
void SparrowScene::showSparrows(bool) {}
void SparrowScene::showGameStart(bool) {}
void SparrowScene::showInvite(bool) {}
void SparrowScene::updateTableInfo() {}

void SparrowScene::setHandCards(PokerPlayerInfo*) {}
void SparrowScene::setHuCard(PokerPlayerInfo*) {}
void SparrowScene::setSendCard(PokerPlayerInfo*, Tile) {}
void SparrowScene::setOutCard(PokerPlayerInfo*, Tile) {}
void SparrowScene::setAllOutCards(PokerPlayerInfo*, int, const Tile*) {}
void SparrowScene::setAllWeaveItemCard(PokerPlayerInfo*, bool) {}
void SparrowScene::setListenCard(PokerPlayerInfo*) {}
void SparrowScene::removeHandCards(PokerPlayerInfo*) {}
void SparrowScene::removeWeaveItemCards(PokerPlayerInfo*) {}
void SparrowScene::removeAllOutCards(PokerPlayerInfo*) {}
void SparrowScene::showOutCard(int, int) {}

void SparrowScene::updateDirectionMark(std::uint16_t) {}
void SparrowScene::setPlayerTrustee(PokerPlayerInfo*, bool) {}
void SparrowScene::showPlayerOperate(PokerPlayerInfo*, Tile, std::uint8_t, tagGangCardResult) {}
void SparrowScene::showPlayeroperateResault(CMD_S_OperateResult&, bool) {}
void SparrowScene::showLouHu(bool, int) {}

void SparrowScene::gameEnd(CMD_S_GameEnd) {}
void SparrowScene::showGameEndInfo() {}
void SparrowScene::reconnectedReset() {}

void SparrowScene::showDismissTip(bool) {}
void SparrowScene::updateUserDismissInfo(std::uint16_t, std::uint8_t) {}
void SparrowScene::showNoDismissInfo(std::uint16_t) {}
void SparrowScene::playChatSound(int, int, int) {}
void SparrowScene::showChatWord(int, const std::string&) {}
void SparrowScene::playBiaoQing(int, int) {}

void SparrowScene::initReplayData(std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t) {}

void PlayerInfo::hideClock() {}

} // namespace zzmj
