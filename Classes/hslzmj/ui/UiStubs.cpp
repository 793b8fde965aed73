// The table's operations whose widgets are the game's dialogs (chat, voice, expressions,
// invitation, player detail, leaving, dismissal, settings, replay controls), and the table list
// of an ordinary room. Until those come, leaving works through its plainest path and the rest
// does nothing.

#include "hslzmj/ui/SparrowScene.h"
#include "hslzmj/ui/TableScene.h"

#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "hslzmj/PokerData.h"
#include "hslzmj/PokerMessageController.h"

#include "engine/scene/Actions.h"

namespace hslzmj {

void SparrowScene::showChatWord(int, const std::string&) {}
void SparrowScene::playChatSound(int, int, int) {}
void SparrowScene::playBiaoQing(int, int) {}
void SparrowScene::showRecordPlaying(int, bool) {}
void SparrowScene::showEmotion() {}
void SparrowScene::onEmotionEvent(int, int, std::string) {}
void SparrowScene::showPlayerInfoDetail(int, unsigned int, const engine::Size&) {}
void SparrowScene::compareIP() {}
void SparrowScene::afterCapture(bool, const std::string&) {}
void SparrowScene::playRecordList(float) {}
void SparrowScene::showDismissTip(bool) {}
void SparrowScene::updateUserDismissInfo(int, int) {}
void SparrowScene::showNoDismissInfo(int) {}
void SparrowScene::showGameEndInfo() {}
void SparrowScene::initReplayData(std::uint32_t, std::uint32_t, int, int) {}
void SparrowScene::showSetting() {}
void SparrowScene::ShowCloseReplayTip() {}
void SparrowScene::CloseReplayDataScene() {}
void SparrowScene::notifyDisconnect(void*) {}

void SparrowScene::onBackPressed() { exitGame(); }

void SparrowScene::exitGame()
{
    if (PokerData::instance()->m_cbUserStatus == USER_STATUS_PLAYING ||
        UserInfo::instance()->getEnterGameType() != ENTER_GAME_TABLE_LIST) {
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { autoExit(); }), nullptr));
}

void SparrowScene::autoExit()
{
    const UserInfo* user = UserInfo::instance();
    SendMsg::sendStandUpReq(SendMsg::kGameSlot, user->m_wTableID, user->m_wChairID, 1, 0);
    PokerMessageController::instance()->clearMainScene(false);
}

TableScene* TableScene::create()
{
    auto* list = new TableScene();
    if (!list->init()) {
        list->release();
        return nullptr;
    }
    list->autorelease();
    return list;
}

void TableScene::setTableStatus(int, bool, bool) {}

} // namespace hslzmj
