#include "ddz/ui/LordScene.h"

#include "ddz/LordData.h"
#include "ddz/LordPlayerInfo.h"

// The table's drawing comes with its widgets; until then each operation is an empty step, so
// the controller can drive a table whose screen shows nothing yet.

namespace ddz {

LordScene* LordScene::create()
{
    auto* scene = new LordScene();
    scene->autorelease();
    return scene;
}

bool LordScene::getReplaying()
{
    return LordData::instance()->getReplaying();
}

void LordScene::bindData(LordData* data)
{
    m_pLordData = data;
}

bool LordScene::init()
{
    return SceneBase::init();
}

void LordScene::initView() {}
void LordScene::initReplayData(unsigned int, unsigned int, unsigned short, unsigned short) {}

void LordScene::onPlayerIn(LordPlayerInfo*) {}
void LordScene::onPlayerOut(LordPlayerInfo*) {}
void LordScene::refreshPlayerInfo(LordPlayerInfo*) {}
void LordScene::showPlayerState(unsigned short, int) {}
void LordScene::clearPlayerInfo() {}

LordPlayerInfo* LordScene::QueryLordPlayerInfo(unsigned int)
{
    return nullptr;
}

void LordScene::updateScore() {}
void LordScene::showReadyButton(bool) {}
void LordScene::showReadyIcon(unsigned short, bool) {}
void LordScene::autoUserReadyReq() {}
void LordScene::updateTableInfo() {}
void LordScene::updateGameCount() {}
void LordScene::showGameStart(bool) {}
void LordScene::setBaseScore(int) {}
void LordScene::setMutiScore(int) {}
void LordScene::setHandCards(const CardList&) {}
void LordScene::addHandCards(const CardList&) {}

void LordScene::initStartInfo() {}
void LordScene::showDispathCardAnim() {}
void LordScene::setCardsCount(unsigned short, int) {}
void LordScene::showCallScore(bool, int, bool) {}
void LordScene::showSpeak(unsigned short, int, bool) {}
void LordScene::initSpeak() {}

void LordScene::setLord(unsigned short) {}
void LordScene::showLordAnim(unsigned short) {}
void LordScene::setBottomCards(const unsigned char*, int) {}
void LordScene::cleanBottomCards() {}
void LordScene::showAddMuti(bool, unsigned short) {}
void LordScene::showAddMutiState(unsigned short, unsigned char, bool) {}

void LordScene::startAlarm(unsigned short, int) {}
void LordScene::stopAlarm() {}

void LordScene::showTakeout(bool) {}
void LordScene::setLastTakeOutCard(unsigned short, const unsigned char*, int) {}
void LordScene::showTakeoutCardsAnim(const unsigned char*, int) {}
void LordScene::setTakoutCards(unsigned short, const unsigned char*, int, bool) {}
void LordScene::removeAllHandCards() {}

void LordScene::setNewTrick(bool newTrick)
{
    m_bNewTrick = newTrick;
}

bool LordScene::isNewTrick() const
{
    return m_bNewTrick;
}

void LordScene::onTrust(unsigned short, bool) {}

void LordScene::playCardsSound(unsigned short, const unsigned char*, int) {}
void LordScene::playHandCountSound(unsigned short, unsigned char) {}
void LordScene::playPassSound(int) {}
void LordScene::playaddSound(unsigned short) {}
void LordScene::playnoaddSound(unsigned short) {}

void LordScene::showResult(float) {}
void LordScene::hideResult() {}

bool LordScene::isShowResult()
{
    return false;
}

void LordScene::setResultCanReset(bool) {}
void LordScene::showGameEndInfo() {}
void LordScene::showSpringAnim() {}

void LordScene::setTakoutReplayingCards(unsigned short, const unsigned char*, int, bool) {}
void LordScene::addHandReplayingCards(unsigned short, const unsigned char*, int) {}
void LordScene::removeHandReplayingCards(unsigned short, const unsigned char*, int) {}

void LordScene::showChatWord(unsigned short, const std::string&) {}
void LordScene::playChatSound(int, unsigned short, int) {}
void LordScene::playBiaoQing(unsigned short, int) {}
void LordScene::showInvite(bool) {}
void LordScene::showDismissTip(bool) {}
void LordScene::updateUserDismissInfo(unsigned short, unsigned char) {}
void LordScene::showNoDismissInfo(unsigned short) {}

} // namespace ddz
