/*
 * Runs one seat of the table: its head, name, score and marks, its rows of tiles, its turn clock
 * and, for view 1, the bar of offered operations. setPlayerInfo stores the record that the tile
 * methods later read, while the tile sprites go on the shared table node and are tracked in three
 * lists. The clock calls back into onClockTick and onClockTimeout, which can play for the own seat
 * through actForPlayer. showOperate stores the mask, tile and turn that onOperation needs to
 * answer an offer, and sendOperateCard passes that answer on.
 */
#include "zzmj/ui/PlayerInfo.h"
#include "zzmj/ui/SparrowEffects.h"

#include "zzmj/PokerData.h"
#include "zzmj/PokerPlayerInfo.h"
#include "zzmj/SendGameMsg.h"
#include "zzmj/SoundManager.h"
#include "zzmj/ui/CardLoader.h"
#include "zzmj/ui/SparrowCard.h"
#include "zzmj/ui/SparrowListeners.h"
#include "zzmj/ui/SparrowScene.h"

#include "core/HallRecords.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "table/MahjongSeat.h"
#include "table/TileRows.h"
#include "table/TurnClock.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

#include <algorithm>
#include <cstdio>

namespace zzmj {

namespace {

const char* const kTag = "PlayerInfo";
const char* const kFaceNotice = "LOGON_CUSTOM_FACE_RESULT";

// Start points of a seat's rows, by view (W, H the visible size).
struct Starts {
    engine::Vec2 hand, listen, faceUp, discard, meld;
};

// Views 0 and 2 stand at the side edges and run along y; view 1, the own seat, and view 3, the
// default branch, run along x. For w = 1280 and h = 720 the hand of view 0 starts at (160, 500),
// and that of view 1 has (640, 65), the middle that handAt counts back from.
Starts startsFor(int view, float w, float h)
{
    switch (view) {
    case 0: return {{160, h / 2 + 140}, {160, h / 2 + 140}, {160, h / 2 + 240}, {230, h / 2 + 140}, {160, h / 2 + 270}};
    case 1: return {{w / 2, 65}, {w / 2 - 520, 65}, {w / 2 - 420, 50}, {w / 2 - 225, 160}, {w / 2 - 605, 50}};
    case 2:
        return {{w - 150, h / 2 - 70}, {w - 150, h / 2 - 70}, {w - 150, h / 2 - 170}, {w - 240, h / 2 - 120},
                {w - 150, h / 2 - 210}};
    default:
        return {{w / 2 + 290, h / 2 + 270}, {w / 2 + 290, h / 2 + 270}, {w / 2 + 290, h / 2 + 270},
                {w / 2 + 290, h / 2 + 200}, {w / 2 + 370, h / 2 + 260}};
    }
}

const float kMeldStep[4] = {32, 36, 32, 36};

bool ownSeatIsPlaying(int view) { return view == 1; }

} // namespace

PlayerInfo* PlayerInfo::create(PlayerInfoListener* listener, int view, engine::Node* table)
{
    auto* panel = new PlayerInfo();
    Look look;
    look.emptyFigure = "zzmj/sparrow/head_bg.png";
    look.headBorder = "head_border.png";
    look.headBorderScale = 0.75f;
    look.offlineMark = "zzmj/sparrow/state_off_line.png";
    look.fontName = "黑体";
    look.fontSize = 18;
    look.figureAt = {0, 50};
    look.headAt = {50, 50};
    look.nicknameAt = {0, -20};
    look.scoreAt = {0, -22};
    look.chatAnchor = {60, 100};
    look.expressionAnchor = {0, 50};
    look.voiceAnchor = {0, 115};
    if (!panel->initWithLook(look)) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    panel->m_pListener = listener;
    panel->m_nViewSeat = view;
    panel->m_nViewSeatCopy = view;
    panel->m_table = table != nullptr ? table : panel;
    panel->m_visibleSize = engine::Director::getInstance()->getVisibleSize();
    panel->m_headSize = panel->m_figure->getContentSize();
    panel->m_nickname->setTextColor({255, 204, 0, 255});
    panel->m_score->setTextColor({255, 255, 0, 255});
    if (auto* head = panel->getHead()) {
        head->setScale(0.75f);
    }
    panel->m_figure->setTouchEnabled(true);
    panel->m_figure->addTouchEventListener([panel](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED && panel->m_pListener != nullptr) {
            panel->m_pListener->showPlayerInfoDetail(panel->m_nViewSeat, panel->m_dwUserId, panel->m_headSize);
        }
    });

    const float w = panel->m_headSize.width;
    const float h = panel->m_headSize.height;
    panel->m_pBankerCount = engine::ui::Text::create("连庄数", "微软雅黑", 20);
    panel->m_pBankerCount->setTextColor({255, 255, 0, 255});
    panel->m_pBankerCount->setPosition(view == 3 ? engine::Vec2{-w / 2 - 10, h - 10} : engine::Vec2{-50, -52});
    panel->m_pBankerCount->setVisible(false);
    panel->addChild(panel->m_pBankerCount, 5);

    engine::Vec2 banker;
    switch (view) {
    case 0: banker = {w / 2 - 5, h / 2 - 10}; break;
    case 1: banker = {-w / 2, 50}; break;
    default: banker = {-w / 2, h / 2 - 10}; break;
    }
    panel->m_pBanker = engine::ui::ImageView::create("zzmj/sparrow/end_banker.png");
    panel->m_pBanker->setPosition(banker);
    panel->m_pBanker->setVisible(false);
    panel->addChild(panel->m_pBanker, 6);

    panel->m_pTrusteeMark = engine::ui::ImageView::create("zzmj/sparrow/btn_trustee_normal.png");
    panel->m_pTrusteeMark->setPosition({0, h / 2});
    panel->m_pTrusteeMark->setVisible(false);
    panel->addChild(panel->m_pTrusteeMark, 6);

    panel->m_pVoice = engine::Sprite::create("zzmj/chat/record_playing_0.png");
    if (panel->m_pVoice == nullptr) {
        panel->m_pVoice = engine::Sprite::create();
    }
    panel->m_pVoice->setAnchorPoint({0.5f, 0});
    panel->m_pVoice->setPosition({0, h + 15});
    panel->m_pVoice->setVisible(false);
    panel->addChild(panel->m_pVoice, 2);

    // The seat's clock runs unseen: the central digits of the table show its count.
    auto* clockHolder = engine::Node::create();
    clockHolder->setVisible(false);
    panel->addChild(clockHolder);
    panel->m_pClock = table::RelayClock::create(table::mahjongSeatClockLook("zzmj/"), [panel](int secondsLeft) { panel->onClockTick(secondsLeft); },
                                                [panel] { panel->onClockTimeout(); });
    clockHolder->addChild(panel->m_pClock);

    // The panel is the key for this observer and the callback holds it as a plain pointer, so the
    // destructor has to remove it.
    engine::NotificationCenter::getInstance()->addObserver(panel, [panel](void* record) { panel->notifySuccess(record); },
                                                           kFaceNotice);
    // reset touches the banker mark, banker count, trustee mark and clock, so it can only run once
    // all of them exist.
    panel->reset();
    return panel;
}

PlayerInfo::~PlayerInfo()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, kFaceNotice);
    // The lists hold references of their own, and the tiles may sit on the table node, so they
    // don't go with the panel unless they are dropped here.
    dropTiles(m_handCards);
    dropTiles(m_outCards);
    dropTiles(m_weaveCards);
}

// Binds the seat to a player or, with null, leaves the figure with an empty name. The record is
// kept as a pointer, not copied, so it must live as long as this panel reads it.
void PlayerInfo::setPlayerInfo(PokerPlayerInfo* record)
{
    ZTInfo(kTag, "%s", "setPlayerInfo");
    m_bOperateShown = false;
    setVisible(true);
    m_nOptionRows = 0;
    m_pInfo = record;
    m_figure->setVisible(true);
    setNickname("");
    if (record == nullptr) {
        return;
    }
    setNickname(record->m_strNickName);
    m_nickname->setTextColor({255, 255, 255, 255});
    const bool privateTable = UserInfo::instance()->getEnterGameType() != ENTER_GAME_TABLE_LIST;
    const long long score = privateTable ? record->getUserNewScore() : record->m_lCurrentScore;
    char text[32];
    std::snprintf(text, sizeof text, "%lld", score);
    setScoreText(text);
    showScore(true);
    m_dwUserId = record->m_userHead.dwUserID;
    ZTInfo(kTag, "setPlayerInfo,newScore=%lld", score);
    ZTInfo(kTag, "PlayerInfo:  nickname=%s,faceId=%d", record->m_strNickName.c_str(), static_cast<int>(record->m_wFaceID));
    // A saved picture wins. Failing that, a non-zero custom face id hides the head and sends a
    // query, whose answer comes in through notifySuccess; with id 0 the default head is shown at
    // once.
    if (!showSavedHead(m_dwUserId)) {
        if (record->m_dwCustomFaceID != 0) {
            hideHead();
            SendMsg::queryCustomFace(record->m_dwCustomFaceID);
        } else {
            showDefaultHead();
        }
    }
    if (engine::Node* head = getHead()) {
        head->setScale(0.75f);
    }
    // The head may have changed above, so the trustee flag is applied again to the head as it is
    // now.
    setTrustee(m_bTrustee);
    // Under this rule bit the other players stay anonymous: a general name replaces theirs and the
    // score is hidden. It comes last because the lines above set the real name and show the score.
    if ((PokerData::instance()->m_dwServerRule & ROOM_RULE_AUTO_SEAT) != 0 &&
        record->m_userHead.wChairID != UserInfo::instance()->m_wChairID) {
        setNickname("游戏玩家");
        showScore(false);
    }
}

void PlayerInfo::showDefaultHead()
{
    // The fallback follows the shown player's gender.
    const bool male = m_pInfo != nullptr && m_pInfo->m_userHead.cbGender != 0;
    showHeadFile(defaultHeadFile(m_pInfo != nullptr ? m_pInfo->m_wFaceID : 0, male));
}

void PlayerInfo::notifySuccess(void* object)
{
    const auto* record = static_cast<const HallFaceImageRecord*>(object);
    // Every panel listens to the same notice, so the user id picks out the one it is meant for.
    // The cast above relies on the sender of kFaceNotice passing a HallFaceImageRecord.
    if (record == nullptr || m_pInfo == nullptr || record->dwUserID != m_dwUserId) {
        return;
    }
    if (!showHeadImage(record->cbImage, sizeof record->cbImage)) {
        showDefaultHead();
    }
}

// Clears what a round leaves behind: tiles, operations, clock and marks. The record, name and
// score stay as setPlayerInfo left them.
void PlayerInfo::reset()
{
    ZTInfo(kTag, "%s", "setPlayerInfo");
    m_optionTiles.clear();
    m_nOptionRows = 0;
    m_nViewSeatCopy = 0;
    m_cbActionMask = 0;
    m_cbOperateCard = 0;
    m_bOwnTurn = false;
    m_pBanker->setVisible(false);
    removeHandCards();
    removeWeaveItemCards();
    removeAllOutCards();
    removeAllOperate();
    setTrustee(false);
    m_pTrusteeMark->setVisible(false);
    hideClock();
    m_bOperateShown = false;
    m_pBankerCount->setVisible(false);
}

void PlayerInfo::setTrustee(bool on)
{
    m_bTrustee = on;
    table::showInPlaceOfHead(getHead(), m_pTrusteeMark, on);
}

void PlayerInfo::setIsBanker(bool banker) { m_pBanker->setVisible(banker); }
bool PlayerInfo::isBanker() const { return m_pBanker->isVisible(); }

void PlayerInfo::showState(int status)
{
    table::showInPlaceOfHead(getHead(), m_offline, status == USER_STATUS_OFFLINE);
}

void PlayerInfo::updateBankerCount(int count, bool show)
{
    // The first time as banker isn't a run: count 3 is passed on as 2, and 1, 0 or a negative
    // count as 0.
    table::showBankerRun(m_pBankerCount, count > 0 ? count - 1 : 0, show);
}

void PlayerInfo::showRecordPlaying(bool on)
{
    // Stops an earlier playback's five-second sequence, whose Hide would otherwise cut the new one
    // short.
    m_pVoice->stopAllActions();
    m_pVoice->setVisible(on);
    if (!on) {
        return;
    }
    auto* frames = engine::Animation::create();
    for (int i = 0; i < 3; ++i) {
        frames->addSpriteFrameWithFileAndRect("zzmj/chat/record_playing_" + std::to_string(i) + ".png", engine::Rect(0, 0, 50, 45));
    }
    frames->setDelayPerUnit(0.3f);
    // Three frames of 0.3 s make a 0.9 s loop. It has no end of its own: the sequence below only
    // hides the sprite after 5 s, and the loop runs on unseen until the next call stops it.
    m_pVoice->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    m_pVoice->runAction(engine::Sequence::create(engine::DelayTime::create(5.0f), engine::Hide::create(),
                                                 engine::CallFunc::create([] {
                                                     SoundManager::instance()->resumeAllEffect();
                                                     SoundManager::instance()->resumeBackgroundMusic();
                                                 }),
                                                 nullptr));
}

// ---- tiles ----

void PlayerInfo::addTile(SparrowCard* card, const engine::Vec2& at, int z, bool home)
{
    table::layMahjongTile(m_table, card, at, z, home);
}

void PlayerInfo::dropTiles(std::vector<SparrowCard*>& list) { table::dropMahjongTiles(list); }

engine::Vec2 PlayerInfo::handStep(const SparrowCard* card) const
{
    const engine::Size& s = card->getBodySize();
    return {s.width - 4, s.height / 2};
}

// Places a hand tile by its slot, with slot 13, the drawn tile, set apart by 20 or 30. View 1
// centres by k and n instead: with w = 1280, n = 14 and a step of 76, (n - 1) / 2 is 6 in whole
// numbers, so x0 is 640 - 456 = 184, tile 0 lands at 154 and tile 13 at 184 + 988 = 1172.
engine::Vec2 PlayerInfo::handAt(int view, int slot, int k, int n, const engine::Vec2& step) const
{
    const engine::Vec2 s = startsFor(view, m_visibleSize.width, m_visibleSize.height).hand;
    const bool apart = slot == 13;
    const float i = static_cast<float>(slot);
    switch (view) {
    case 0: return {s.x, s.y - i * step.y - (apart ? 20.0f : 0.0f)};
    case 1: {
        const float x0 = s.x - static_cast<float>(static_cast<int>(static_cast<float>((n - 1) / 2) * step.x));
        return {x0 - 30 + static_cast<float>(k) * step.x + (apart ? 30.0f : 0.0f), s.y};
    }
    case 2: return {s.x, s.y + i * step.y + (apart ? 30.0f : 0.0f)};
    default: return {s.x - i * step.x - (apart ? 20.0f : 0.0f), s.y};
    }
}

void PlayerInfo::setHandCards(const std::vector<Tile>& tiles, int view, bool)
{
    removeHandCards();
    ZTInfo(kTag, "PlayerInfo::setHandCards,viewSeat=%d", view);
    ZTInfo(kTag, "setHandCards-countCards=%d", static_cast<int>(tiles.size()));
    if (m_pInfo == nullptr) {
        ZTInfo(kTag, "%s", "PlayerInfo::setHandCards--m_pInfo=null");
        return;
    }
    const int n = static_cast<int>(tiles.size());
    // Each meld uses up three slots. With two melds, eight tiles take slots 6 to 13, so the last
    // one is set apart as the drawn tile, while seven take 6 to 12 and none is.
    int slot = 3 * m_pInfo->m_cbWeaveCount;
    for (int k = 0; k < n; ++k, ++slot) {
        SparrowCard* card = CardLoader::getHandCard(view, tiles[static_cast<std::size_t>(k)], slot);
        if (card == nullptr) {
            return;
        }
        card->retain();
        addTile(card, handAt(view, slot, k, n, handStep(card)), table::mahjongSlotZ(table::kMahjongHandZ[view], 17, slot), true);
        m_handCards.push_back(card);
    }
}

// Adds one drawn tile at slot 13 without touching the tiles already laid, so it is also the last
// in m_handCards, where autoOutHandCard looks first.
void PlayerInfo::setSendCard(int view, Tile tile, bool replaying)
{
    m_bOperateShown = false;
    ZTInfo(kTag, "PlayerInfo::setSendCard:viewSeat=%d,cardData=%d", view, static_cast<int>(tile));
    if (m_pInfo == nullptr || view < 0 || view > 3) {
        return;
    }
    SparrowCard* card = replaying ? CardLoader::getHuCard(view, tile, 13) : CardLoader::getHandCard(view, tile, 13);
    const engine::Size& size = card->getBodySize();
    const Starts starts = startsFor(view, m_visibleSize.width, m_visibleSize.height);
    const engine::Vec2 s = replaying ? starts.faceUp : starts.hand;
    const engine::Vec2 step = replaying ? engine::Vec2{size.width - 4, size.height - 16} : handStep(card);
    const int n = static_cast<int>(m_pInfo->m_handCards.size());
    engine::Vec2 at;
    switch (view) {
    case 0: at = {s.x, s.y - 14 * step.y}; break;
    case 1:
        if (replaying) {
            at = {s.x + 14 * step.x, s.y};
        } else {
            // The same sum as in handAt. With 13 tiles in the record and a step of 76, x is x0 +
            // 988, the place handAt gives to the last of 14 tiles, as 12 / 2 and 13 / 2 are both
            // 6.
            const float x0 = s.x - static_cast<float>(static_cast<int>(static_cast<float>((n - 1) / 2) * step.x));
            at = {x0 + static_cast<float>(n) * step.x, s.y};
        }
        break;
    case 2: at = {s.x, s.y + 14 * step.y}; break;
    default: at = {s.x - 14 * step.x, s.y}; break;
    }
    card->retain();
    addTile(card, at, table::kMahjongHandZ[view][13], true);
    m_handCards.push_back(card);
}

// Swaps the hand row for face-up tiles and stops the clock. The slots go on from the melds as in
// setHandCards, so with one meld the first tile lies three steps from the start, but no tile is
// set apart.
void PlayerInfo::setHuCard(int view, const std::vector<Tile>& tiles)
{
    endTime();
    removeHandCards();
    if (m_pInfo == nullptr || view < 0 || view > 3) {
        return;
    }
    const engine::Vec2 s = startsFor(view, m_visibleSize.width, m_visibleSize.height).faceUp;
    int slot = 3 * m_pInfo->m_cbWeaveCount;
    for (Tile tile : tiles) {
        SparrowCard* card = CardLoader::getHuCard(view, tile, slot);
        const engine::Size& size = card->getBodySize();
        const engine::Vec2 step{size.width - 4, size.height - 16};
        const engine::Vec2 d = table::tileRowDirection(view);
        const float i = static_cast<float>(slot);
        const engine::Vec2 at{s.x + d.x * i * step.x, s.y + d.y * i * step.y};
        card->retain();
        addTile(card, at, table::mahjongSlotZ(table::kMahjongHandZ[view], 17, slot), true);
        m_handCards.push_back(card);
        ++slot;
    }
}

// Uses fixed offsets per view and tile, so neither the record nor the melds count here. Tiles past
// the fourteenth are left out, as slots run from 0 to 13.
void PlayerInfo::setListenCard(int view, const std::vector<Tile>& tiles)
{
    removeHandCards();
    if (view < 0 || view > 3) {
        return;
    }
    const engine::Vec2 s = startsFor(view, m_visibleSize.width, m_visibleSize.height).listen;
    for (std::size_t k = 0; k < tiles.size() && k < 14; ++k) {
        SparrowCard* card = CardLoader::getListenCard(view, tiles[k], static_cast<int>(k));
        card->retain();
        const engine::Vec2 at{s.x + table::kMahjongListenOffsets[view][k][0], s.y + table::kMahjongListenOffsets[view][k][1]};
        addTile(card, at, table::kMahjongHandZ[view][k], false);
        m_handCards.push_back(card);
    }
}

void PlayerInfo::setOutCard(int view, Tile tile, int number)
{
    endTime();
    ZTInfo(kTag, "PlayerInfo:setOutCard-cardData=%d", static_cast<int>(tile));
    SparrowCard* card = CardLoader::getOutCard(view, tile, number);
    if (card == nullptr) {
        return;
    }
    table::layMahjongDiscard(m_table, view, startsFor(view, m_visibleSize.width, m_visibleSize.height).discard, card, number, m_outCards);
}

// Lays all melds anew from the record instead of adding the latest one, so it can be called after
// any change to them.
void PlayerInfo::setWeaveItem(int view, bool flag)
{
    if (m_pInfo == nullptr || view < 0 || view > 3) {
        return;
    }
    removeWeaveItemCards();
    const engine::Vec2 start = startsFor(view, m_visibleSize.width, m_visibleSize.height).meld;
    table::layMahjongMelds(
        m_table, view, start, kMeldStep[view], m_pInfo->m_weaveItems.data(), std::min<int>(m_pInfo->m_cbWeaveCount, kMaxWeaves),
        [view, flag](Tile tile, bool open, int place) { return CardLoader::getWeaveItem(view, tile, open, place, flag); }, m_weaveCards);
}

// Takes tiles out of the record only; the sprites stay until setHandCards lays the row again. In a
// live game another seat's record gets 0 and false instead of the tile and true.
void PlayerInfo::removeCardFormHand(int count, Tile tile, bool replaying)
{
    ZTInfo(kTag, "PlayerInfo::removeCardFormHand-count=%d,cardData=%d", count, static_cast<int>(tile));
    if (m_pInfo == nullptr) {
        return;
    }
    const bool own = m_pInfo->m_userHead.wChairID == UserInfo::instance()->m_wChairID;
    for (int i = 0; i < count; ++i) {
        m_pInfo->removeHandCard(replaying || own ? tile : 0, replaying || own);
    }
}

void PlayerInfo::removeOutCardAtLast()
{
    if (m_outCards.empty()) {
        return;
    }
    // The list's own reference keeps the tile alive through removeFromParent, so release comes
    // last.
    SparrowCard* card = m_outCards.back();
    m_outCards.pop_back();
    card->removeFromParent();
    card->release();
}

SparrowCard* PlayerInfo::getLastOutCard() const { return m_outCards.empty() ? nullptr : m_outCards.back(); }
void PlayerInfo::removeHandCards() { dropTiles(m_handCards); }
void PlayerInfo::removeAllOutCards() { dropTiles(m_outCards); }
void PlayerInfo::removeWeaveItemCards() { dropTiles(m_weaveCards); }

// ---- turn clock ----

void PlayerInfo::startTime()
{
    m_pClock->start(m_nViewSeat, kClockSeconds);
    if (SparrowScene* scene = SparrowScene::getInstance()) {
        // Shows the count at once, before the first tick. The text is fixed, so it has to be
        // changed by hand along with kClockSeconds.
        scene->updateWaitTimeTf("10");
    }
}

void PlayerInfo::endTime()
{
    if (m_pClock != nullptr && m_pClock->isRunning()) {
        m_pClock->stop();
    }
}

void PlayerInfo::hideClock() { endTime(); }
int PlayerInfo::getClockValue() const { return m_pClock->getSecondsLeft(); }
bool PlayerInfo::isClockRunning() const { return m_pClock->isRunning(); }

void PlayerInfo::onClockTick(int secondsLeft)
{
    // A tick that still arrives after endTime must not sound, write digits or play.
    if (!m_pClock->isRunning()) {
        return;
    }
    if (secondsLeft <= 5) {
        SoundManager::instance()->playEffect(SoundManager::kLeaveTimeEffect);
    }
    char text[8];
    std::snprintf(text, sizeof text, "%02d", secondsLeft);
    if (SparrowScene* scene = SparrowScene::getInstance()) {
        scene->updateWaitTimeTf(text);
    }
    const bool listening = m_pInfo != nullptr && m_pInfo->m_bListen;
    // For the own seat, trustee play or a listening hand doesn't wait for the clock to run out:
    // the first tick acts, then stops the clock so that no later tick acts again.
    if ((m_bTrustee || listening) && ownSeatIsPlaying(m_nViewSeat)) {
        actForPlayer();
        endTime();
    }
}

// On time-out only the own seat in a game from the table list is played for, and trustee mode is
// then sent to the server. In other games nothing is played here.
void PlayerInfo::onClockTimeout()
{
    if (UserInfo::instance()->getEnterGameType() == ENTER_GAME_TABLE_LIST && ownSeatIsPlaying(m_nViewSeat)) {
        actForPlayer();
        SendGameMsg::sendTrustee(1, true);
    }
}

// ---- operations ----

void PlayerInfo::showOperate(int view, Tile tile, std::uint8_t mask, bool ownTurn, tagGangCardResult gang)
{
    // Cancels a removal still waiting from laterRemoveOperate, which would otherwise take down the
    // new bar up to 0.05 s later.
    stopAllActions();
    removeAllOperate();
    m_bOwnTurn = ownTurn;
    m_bOperateShown = true;
    m_cbActionMask = mask;
    m_cbOperateCard = tile;
    m_gangResult = gang;
    // The fields above are stored for all views, but only the own seat gets a bar, and only with a
    // tile. With tile 0 the offer still counts as shown, so actForPlayer goes by m_bOwnTurn.
    if (view != 1 || tile == 0) {
        return;
    }
    table::OperationBar::Look look = table::mahjongOperationLook(kCancelTag);
    look.choices = {table::mahjongOperationChoice(WIK_LEFT | WIK_CENTER | WIK_RIGHT, kChiTag, "chi"),
                    table::mahjongOperationChoice(WIK_PENG, kPengTag, "peng"), table::mahjongOperationChoice(WIK_GANG, kGangTag, "gang"),
                    table::mahjongOperationChoice(WIK_CHI_HU, kHuTag, "hu")};
    // The bar is a child of this panel, so the panel's x is taken off to centre it on the screen:
    // 640 - 100 = 540 for a width of 1280 and a panel at x = 100.
    table::OperationBar* bar =
        table::showOperationBar(this, look, {m_visibleSize.width / 2 - getPositionX(), 0}, kBarTag, mask, [this](int tag) { onOperation(tag); });
    if (bar == nullptr) {
        return;
    }
    bar->setLocalZOrder(kBarZ);
    // Each offered peng, gang and hu glows from behind its button.
    for (const int tag : {kPengTag, kGangTag, kHuTag}) {
        engine::ui::Button* button = bar->button(tag);
        if (button != nullptr && button->isVisible()) {
            const engine::Size size = button->getContentSize();
            playArmature(button, "MJButtonani", "ButtonBu", {size.width / 2, size.height / 2}, -1, 0);
        }
    }
}

table::OperationBar* PlayerInfo::getOperationBar() const { return table::operationBarOn(this, kBarTag); }

void PlayerInfo::laterRemoveOperate()
{
    // Waits 0.05 s because onOperation runs from the bar's own callback, which should end before
    // the bar goes.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.05f), engine::CallFunc::create([this] { removeAllOperate(); }),
                                       nullptr));
}

void PlayerInfo::onOperation(int tag)
{
    PokerData* data = PokerData::instance();
    switch (tag) {
    case kPengTag:
        m_bOperateShown = false;
        data->m_wCurUserSeatId = UserInfo::instance()->m_wChairID;
        ZTInfo(kTag, "m_wCurUserSeatId=%d", static_cast<int>(data->m_wCurUserSeatId));
        sendOperateCard(WIK_PENG, m_cbOperateCard);
        break;
    case kChiTag: {
        m_bOperateShown = false;
        // One chi button: the lowest chi the server allows.
        const std::uint8_t code = (m_cbActionMask & WIK_LEFT) != 0 ? WIK_LEFT : (m_cbActionMask & WIK_CENTER) != 0 ? WIK_CENTER : WIK_RIGHT;
        data->m_wCurUserSeatId = UserInfo::instance()->m_wChairID;
        sendOperateCard(code, m_cbOperateCard);
        break;
    }
    case kGangTag:
        m_bOperateShown = false;
        gangRequest();
        endTime();
        break;
    case kHuTag:
        sendOperateCard(WIK_CHI_HU, m_cbOperateCard);
        endTime();
        break;
    case kCancelTag: {
        table::OperationBar* bar = getOperationBar();
        engine::ui::Button* hu = bar != nullptr ? bar->button(kHuTag) : nullptr;
        if (hu != nullptr && hu->isVisible() && hu->isTouchEnabled()) {
            SparrowScene* scene = SparrowScene::getInstance();
            if (scene != nullptr) {
                // Read before sendOperateCard below, which sets the seat to kNoChair. The range
                // check comes first so that getPosBySeat is asked only about real seats.
                const std::uint16_t cur = data->m_wCurUserSeatId;
                const bool ownTurn = cur < kChairCount && data->getPosBySeat(cur) == 1;
                scene->showLouHu(true, ownTurn ? 2 : 1);
            }
        }
        m_cbActionMask = 0;
        // In the own turn a cancel sends nothing and leaves the clock running, as the player still
        // has to discard. On another player's tile, code 0 is sent as the pass.
        if (!m_bOwnTurn) {
            sendOperateCard(0, 0);
            endTime();
        }
        break;
    }
    default: return;
    }
    laterRemoveOperate();
}

// Finds which tile to gang. Outside the own turn it is the offered one. In the own turn the order
// is: four of the offered tile, a peng it completes, any four in the hand, then a held tile that
// adds to a peng; with none of these nothing is sent.
void PlayerInfo::gangRequest()
{
    const Tile c = m_cbOperateCard;
    const std::vector<Tile> empty;
    const std::vector<Tile>& hand = m_pInfo != nullptr ? m_pInfo->m_handCards : empty;
    auto held = [&hand](Tile t) { return std::count(hand.begin(), hand.end(), t); };
    if (!m_bOwnTurn || held(c) == 4) {
        sendOperateCard(WIK_GANG, c);
        return;
    }
    const int melds = m_pInfo != nullptr ? std::min<int>(m_pInfo->m_cbWeaveCount, kMaxWeaves) : 0;
    for (int m = 0; m < melds; ++m) {
        const CMD_WeaveItem& item = m_pInfo->m_weaveItems[static_cast<std::size_t>(m)];
        // Say the offered tile is 7, one 7 is held and a peng has centre 7: held gives 1, not 4,
        // so it is this match that sends the gang for 7.
        if (item.cbWeaveKind == WIK_PENG && item.cbCenterCard == c) {
            sendOperateCard(WIK_GANG, c);
            return;
        }
    }
    for (Tile t : hand) {
        if (held(t) == 4) {
            sendOperateCard(WIK_GANG, t);
            return;
        }
    }
    for (int m = 0; m < melds; ++m) {
        const CMD_WeaveItem& item = m_pInfo->m_weaveItems[static_cast<std::size_t>(m)];
        if (item.cbWeaveKind == WIK_PENG && held(item.cbCenterCard) > 0) {
            // The server takes one gang per operation.
            sendOperateCard(WIK_GANG, item.cbCenterCard);
            return;
        }
    }
}

void PlayerInfo::sendOperateCard(std::uint8_t code, Tile tile)
{
    PokerData* data = PokerData::instance();
    // The turn is given up before the message goes out, so a caller that needs the current seat
    // must read it before this call.
    data->m_wCurUserSeatId = kNoChair;
    ZTInfo(kTag, "m_wCurUserSeatId=%d", static_cast<int>(data->m_wCurUserSeatId));
    SendGameMsg::sendOperateCard(1, code, tile);
}

void PlayerInfo::removeOperate()
{
    for (int row = 0; row < m_nOptionRows; ++row) {
        if (engine::Node* node = getChildByTag(201 + row)) {
            node->removeFromParent();
        }
    }
    m_nOptionRows = 0;
    m_optionTiles.clear();
}

void PlayerInfo::removeAllOperate()
{
    if (engine::Node* bar = getChildByTag(kBarTag)) {
        bar->removeFromParent();
    }
    removeOperate();
}

void PlayerInfo::autoOutHandCard()
{
    removeAllOperate();
    const SparrowScene* scene = SparrowScene::getInstance();
    const int wild = scene != nullptr ? scene->getWildCard() : 0xFF;
    // Goes from the newest tile back, past red dragons and wild cards: a row ending in 5 and a red
    // dragon sends the 5. If the row holds only those two kinds, nothing is sent. The return right
    // after the send means the iterator isn't used once the list may have changed.
    for (auto it = m_handCards.rbegin(); it != m_handCards.rend(); ++it) {
        const int value = (*it)->getValue();
        if (value != kRedDragon && value != wild) {
            (*it)->sendOutCard();
            return;
        }
    }
}

// An offer in the own turn is passed up for a discard, and one outside it is declined with code 0.
// Without an offer it discards, so callers check first that this is the own seat.
void PlayerInfo::actForPlayer()
{
    if (m_bOperateShown) {
        if (m_bOwnTurn) {
            autoOutHandCard();
        } else {
            sendOperateCard(0, 0);
        }
        removeAllOperate();
        return;
    }
    autoOutHandCard();
}

} // namespace zzmj
