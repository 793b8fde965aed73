// The end of a hand and of the private table: the spring, the result panel and its events, the
// table made ready for the next deal, and the final settlement.

#include "ddz/ui/LordScene.h"
#include "ddz/ui/LordSceneSteps.h"

#include "ddz/LordData.h"
#include "ddz/LordUtil.h"
#include "ddz/SoundManager.h"
#include "ddz/ui/CardsCount.h"
#include "ddz/ui/GameEnd.h"
#include "ddz/ui/PlayerInfo.h"
#include "ddz/ui/Result.h"
#include "ddz/ui/TakeoutCards.h"

#include "table/TableEffects.h"

#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace ddz {

using namespace scenesteps;

// Plays the end of a hand and leads on to the next deal or the final settlement. showResult lets
// message dispatch run again and puts up the result panel; onResultEvent takes the player's
// choice, clears the table if asked, and then sends a ready request, opens the settlement or
// leaves. Which of these happens hangs on getIsGameEnd in m_pLordData, and resetView keeps the
// round data once that is true. The panels are found again by their tags on m_pRoot, so each tag
// must belong to one child.
void LordScene::showSpringAnim()
{
    ZTInfo(kTag, "%s", "showSpringAnim");
    const engine::Vec2 c = VisibleRect::center();
    engine::Sprite* spring = engine::Sprite::create("ddz/lord/anim/lord_anim_spring.png");
    spring->setPosition(c);
    spring->setScale(0.1f);
    spring->setRotation(150);
    // The turns add up from the starting 150: minus 165 gives -15, plus 20 gives 5, plus 5 gives
    // 10, so the picture swings past upright and rests slightly tilted. With the 1.2 second wait
    // it stays for 1.5 seconds and then removes itself.
    spring->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.1f, 1), engine::RotateBy::create(0.1f, -165)),
        engine::RotateBy::create(0.1f, 20), engine::RotateBy::create(0.1f, 5), engine::DelayTime::create(1.2f),
        engine::RemoveSelf::create()));
    playEffect(spring);
    engine::Sprite* cover = engine::Sprite::create("ddz/lord/anim/lord_anim_spring_cover.png");
    cover->setPosition(c);
    cover->setScale(0.1f);
    cover->setRotation(150);
    // 150 minus 510 is -360, so the cover ends upright after its spin. It is gone after 0.4
    // seconds, while the spring picture below is still resting.
    cover->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.3f, 1), engine::RotateBy::create(0.3f, -510)),
        engine::FadeOut::create(0.1f), engine::RemoveSelf::create()));
    playEffect(cover);
    playEffect(table::frameAnimation("ddz/lord/anim/lord_anim_spring_", 1, 31, 0.04f, c));
}

void LordScene::showResult(float)
{
    ZTInfo(kTag, "%s", "showResult");
    // Comes before the test of m_pRoot, so dispatch resumes even when there is no root to hold the
    // panel. Placed after that return, a pause could stay in force.
    pauseDispatch(false);
    if (m_pLordData != nullptr) {
        SoundManager::instance()->playGameSound(m_pLordData->m_cbOwnWin != 0 ? SoundManager::kSoundWin : SoundManager::kSoundLose);
    }
    if (m_pRoot == nullptr) {
        return;
    }
    // Clears a panel left from an earlier hand, so that hideResult and isShowResult, which look by
    // tag, meet the current one. The order of 10000 keeps it above the settlement at 490.
    m_pRoot->removeChildByTag(kTagResult);
    m_pRoot->addChild(Result::create(this), 10000, kTagResult);
}

void LordScene::hideResult()
{
    if (m_pRoot != nullptr) {
        m_pRoot->removeChildByTag(kTagResult);
    }
}

// A panel that exists but is hidden counts as not shown.
bool LordScene::isShowResult()
{
    engine::Node* result = widget(kTagResult);
    return result != nullptr && result->isVisible();
}

void LordScene::setResultCanReset(bool) {}

void LordScene::onResultEvent(int event, bool reset)
{
    ZTInfo(kTag, "onResultEvent, event=%d", event);
    // Resetting the table clears the replaying flag with the rest of the hand's state, so it is
    // read first: a replay's result ends the replay whatever the event, and never reaches the
    // requests of a live table.
    if (getReplaying()) {
        CloseReplayDataScene();
        return;
    }
    if (reset) {
        // Runs before the event is handled because it hides the ready marks and may reinitialise
        // the data; the requests below then start from a cleared table.
        resetView();
    }
    if (m_pLordData == nullptr) {
        return;
    }
    // Must precede showGameEndInfo: a newly created settlement takes its visibility from this flag
    // and would start hidden if the flag were still set.
    m_pLordData->setIsShowGameEnd(false);
    UserInfo* user = UserInfo::instance();
    switch (event) {
    case 1:
        if (m_pLordData->getIsGameEnd()) {
            showGameEndInfo();
        } else {
            // The button is hidden before the request goes out, so it can't be tapped again for
            // the same deal.
            showReadyButton(false);
            sendReady();
        }
        break;
    case 2:
        if (m_pLordData->getIsGameEnd()) {
            showGameEndInfo();
        } else {
            SendMsg::sendGetUserReadyReq(1, user->m_dwUserID, user->m_wTableID, user->m_wChairID, 3);
        }
        break;
    case 0:
        // A bit test: with ROOM_RULE_HOLD_TABLE set in the server rule, event 0 doesn't leave the
        // table.
        if ((m_pLordData->m_dwServerRule & ROOM_RULE_HOLD_TABLE) == 0) {
            exitGame(true);
        }
        break;
    default:
        break;
    }
}

// Returns the table to its state before a deal. Each widget is tested for null on its own, so a
// partly built scene is cleared as far as it goes.
void LordScene::resetView()
{
    ZTInfo(kTag, "%s", "resetView");
    setLastCards(std::nullopt);
    LordUtil::setrefind(false);
    // Once the game has ended the data is left alone, so getIsGameEnd still answers true when
    // onResultEvent asks after the reset and picks the settlement.
    if (m_pLordData != nullptr && !m_pLordData->getIsGameEnd()) {
        m_pLordData->init();
    }
    for (int pos = 0; pos < 3; ++pos) {
        if (TakeoutCards* row = getTakeoutRow(pos)) {
            row->clearCards();
        }
        if (engine::Node* icon = getSpeakIcon(pos)) {
            icon->setVisible(false);
        }
        // Both arrays are indexed by table position, so their order must stay 0, 1, 2.
        static const int addTags[] = {kTagAddIconPos0, kTagAddIconPos1, kTagAddIconPos2};
        static const int readyTags[] = {kTagReadyIconPos0, kTagReadyIconPos1, kTagReadyIconPos2};
        if (engine::Node* icon = widget(addTags[pos])) {
            icon->setVisible(false);
        }
        if (engine::Node* icon = widget(readyTags[pos])) {
            icon->setVisible(false);
        }
        if (PlayerInfo* panel = getPlayerPanel(pos)) {
            panel->hideLord();
            // Position 1 keeps its panel on screen. The other two stay hidden until onPlayerIn or
            // refreshPlayerInfo shows them again.
            if (pos != 1) {
                panel->setVisible(false);
            }
        }
    }
    for (int pos : {0, 2}) {
        if (CardsCount* counter = getCardsCount(pos)) {
            counter->setVisible(false);
        }
    }
}

// An existing settlement is made visible whatever the flag says; only a new one starts hidden,
// when getIsShowGameEnd is true. Without m_pLordData a new one is visible.
void LordScene::showGameEndInfo()
{
    ZTInfo(kTag, "%s", "showGameEndInfo--begin");
    if (m_pRoot != nullptr) {
        engine::Node* view = widget(kTagGameEnd);
        if (view != nullptr) {
            view->setVisible(true);
        } else {
            GameEnd* end = GameEnd::create();
            end->setScene(this);
            m_pRoot->addChild(end, 490, kTagGameEnd);
            end->setVisible(m_pLordData == nullptr || !m_pLordData->getIsShowGameEnd());
        }
    }
    ZTInfo(kTag, "%s", "showGameEndInfo--end");
}

} // namespace ddz
