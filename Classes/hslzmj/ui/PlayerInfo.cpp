/*
 * Shows one seat of the table and acts for it: head, name and marks, the rows of hand, meld and
 * discard tiles, the hidden turn clock and the offer buttons. create() prepares the nodes, and
 * setPlayerInfo() binds the player whose record the row methods read. Tiles hang on the table node
 * when one is given, so the seat keeps them in three lists and has to drop them itself. An offer
 * runs from showOperate() through a button or chooser panel to sendOperateCard(); the clock can
 * answer or discard instead through actForPlayer().
 */
#include "hslzmj/ui/PlayerInfo.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/PokerPlayerInfo.h"
#include "hslzmj/SendGameMsg.h"
#include "hslzmj/SoundManager.h"
#include "hslzmj/ui/CardLoader.h"
#include "hslzmj/ui/SparrowCard.h"
#include "hslzmj/ui/SparrowListeners.h"
#include "hslzmj/ui/SparrowScene.h"
#include "hslzmj/ui/TableText.h"

#include "core/HallRecords.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "table/MahjongSeat.h"
#include "table/TileRows.h"
#include "table/TurnClock.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace hslzmj {

namespace {

const char* const kTag = "PlayerInfo";
const char* const kFaceNotice = "LOGON_CUSTOM_FACE_RESULT";
constexpr int kOwnView = 1;
// The width in points to which every head picture is scaled.
constexpr float kHeadBox = 90;
// Actions of the seat that other actions must leave alone.
constexpr int kVoiceEndTag = 71;
constexpr int kRemoveOperateTag = 72;

// The own hand rises to the right all along: each tile's red-dragon mark sits on its left edge,
// under the tile before it whenever that one lies higher.
int handZ(int view, int slot)
{
    // Slots 0 and 13 of the own hand get 300 and 326; the other views use the kit's order.
    return view == kOwnView ? 300 + 2 * slot : table::mahjongSlotZ(table::kMahjongHandZ[view], 17, slot);
}

// Start points of a seat's rows, by view (w, h the visible size).
struct Bases {
    // The drawn point is the base of the rows laid face up as well: setHuCard() and a replayed
    // drawn tile both start from it.
    engine::Vec2 hand, drawn, meld, discard;
};

Bases basesFor(int view, float w, float h)
{
    // From these points a hand runs down in view 0, right in view 1, up in view 2 and left in view
    // 3. The default stands for view 3, since the row methods refuse other views first.
    switch (view) {
    case 0: return {{160, h / 2 + 140}, {160, h / 2 + 240}, {160, h / 2 + 270}, {230, h / 2 + 140}};
    case 1: return {{w / 2, 65}, {w / 2 - 420, 50}, {w / 2 - 605, 50}, {w / 2 - 225, 160}};
    case 2: return {{w - 150, h / 2 - 70}, {w - 150, h / 2 - 170}, {w - 150, h / 2 - 210}, {w - 240, h / 2 - 120}};
    default: return {{w / 2 + 210, h / 2 + 270}, {w / 2 + 290, h / 2 + 270}, {w / 2 + 290, h / 2 + 260}, {w / 2 + 290, h / 2 + 200}};
    }
}

const float kMeldStep[table::kMahjongViews] = {32, 36, 32, 36};

// Views index kMeldStep and the kit's tables directly, so the row methods must ask this before
// they read them.
bool validView(int view) { return view >= 0 && view < table::kMahjongViews; }

} // namespace

PlayerInfo* PlayerInfo::create(PlayerInfoListener* listener, int viewSeat, engine::Node* table)
{
    auto* seat = new PlayerInfo();
    Look look;
    look.emptyFigure = "zzmj/sparrow/head_bg.png";
    look.headBorder = "";
    look.offlineMark = "zzmj/sparrow/state_off_line.png";
    look.fontName = "黑体";
    look.fontSize = 18;
    look.figureAt = {0, 0};
    look.nicknameAt = {0, -2};
    look.chatAnchor = {60, 100};
    look.expressionAnchor = {0, 57};
    look.voiceAnchor = {0, 120};
    if (!seat->initWithLook(look)) {
        // The seat is not autoreleased yet at this point, so its one reference is given back by
        // hand.
        seat->release();
        return nullptr;
    }
    seat->autorelease();
    seat->m_pListener = listener;
    seat->m_nViewSeat = viewSeat;
    // Without a table node the seat carries its own tiles.
    seat->m_table = table != nullptr ? table : seat;
    seat->m_visibleSize = engine::Director::getInstance()->getVisibleSize();
    // Reads the view stored above, which decides where the marks and the clock go.
    seat->buildHead();
    // The callback holds a bare pointer to the seat, so the destructor has to remove the observer;
    // otherwise a later notice would call into a deleted seat.
    engine::NotificationCenter::getInstance()->addObserver(seat, [seat](void* object) { seat->notifySuccess(object); }, kFaceNotice);
    return seat;
}

void PlayerInfo::buildHead()
{
    const int view = m_nViewSeat;
    m_figure->setAnchorPoint({0.5f, 0});
    m_figure->setPosition({0, 0});
    m_headSize = m_figure->getContentSize();
    const float hw = m_headSize.width;
    const float hh = m_headSize.height;
    if (engine::Node* head = getHead()) {
        // The centre of the head box: 12 above the figure's foot plus half of 90, so 57.
        // notifySuccess() sets the same place again for a received picture.
        head->setPosition({hw / 2, 12 + kHeadBox / 2});
    }
    m_offline->setPosition({0, 12 + kHeadBox / 2 + 4});
    m_offline->setLocalZOrder(20);
    m_nickname->setAnchorPoint({0.5f, 1});
    m_nickname->setTextColor({255, 204, 0, 255});
    m_nickname->setString("NickName");
    m_figure->setTouchEnabled(true);
    // The user ID is read at the touch, not now, so the listener gets the player who is bound to
    // the seat at that time.
    m_figure->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED && m_pListener != nullptr) {
            m_pListener->showPlayerInfoDetail(m_nViewSeat, m_dwUserID, m_headSize);
        }
    });

    auto* scoreBg = engine::ui::ImageView::create("zzmj/sparrow/gold_bg_other.png");
    scoreBg->setScale(0.7f);
    const float sh = scoreBg->getContentSize().height;
    scoreBg->setPosition({0, -sh - 4});
    m_content->addChild(scoreBg, 1);
    m_score->setAnchorPoint({0.5f, 0.5f});
    m_score->setPosition({0, -sh - 4});
    m_score->setFontName("微软雅黑");
    m_score->setFontSize(20);
    m_score->setTextColor({255, 255, 0, 255});
    m_score->setLocalZOrder(2);
    m_score->setTag(10);

    const bool top = view == 3;
    m_pBankerCount = engine::ui::Text::create("连庄数", "微软雅黑", 20);
    m_pBankerCount->setTextColor({255, 255, 0, 255});
    // In view 3 the text is anchored on its right end and grows to the left; in the other views it
    // grows to the right.
    m_pBankerCount->setAnchorPoint(top ? engine::Vec2{1, 0.5f} : engine::Vec2{0, 0.5f});
    m_pBankerCount->setPosition(top ? engine::Vec2{-hw / 2 - 10, hh - 10} : engine::Vec2{-50, -52});
    m_pBankerCount->setVisible(false);
    addChild(m_pBankerCount, 1);

    engine::Vec2 flag{-hw / 2, hh / 2 - 10};
    if (view == 0) {
        flag = {hw / 2 - 5, hh / 2 - 10};
    } else if (view == 1) {
        flag = {-hw / 2, 50};
    }
    m_pBanker = engine::ui::ImageView::create("zzmj/sparrow/banker_flag.png");
    m_pBanker->setPosition(flag);
    m_pBanker->setVisible(false);
    addChild(m_pBanker, 6);

    m_pTrusteeMark = engine::ui::ImageView::create("zzmj/sparrow/btn_trustee_normal.png");
    m_pTrusteeMark->setPosition({0, hh / 2});
    m_pTrusteeMark->setVisible(false);
    addChild(m_pTrusteeMark, 6);

    m_pVoice = engine::Sprite::create("zzmj/chat/record_playing_0.png");
    if (m_pVoice == nullptr) {
        // An empty sprite stands in for a missing picture, because the code below and
        // showRecordPlaying() use m_pVoice without a test.
        m_pVoice = engine::Sprite::create();
    }
    m_pVoice->setAnchorPoint({0.5f, 0});
    m_pVoice->setPosition({0, hh + 5});
    m_pVoice->setVisible(false);
    auto* frames = engine::Animation::create();
    for (int i = 0; i < 3; ++i) {
        frames->addSpriteFrameWithFileAndRect(withNumber("zzmj/chat/record_playing_", i, ".png"), engine::Rect(0, 0, 50, 45));
    }
    frames->setDelayPerUnit(0.3f);
    // The three frames repeat every 0.9 seconds from here on; showRecordPlaying() merely shows and
    // hides the sprite.
    m_pVoice->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    addChild(m_pVoice, 2);

    // The seat's clock runs unseen: the table's centre clock shows its count.
    auto* clockHolder = engine::Node::create();
    clockHolder->setVisible(false);
    clockHolder->setPosition(view == 1 || view == 3 ? engine::Vec2{hw, hh / 2} : engine::Vec2{0, hh + 50});
    addChild(clockHolder);
    // Each tick goes to onClockTick() and the end of the time to onClockTimeout(), which is where
    // the seat may act by itself.
    m_pClock = table::RelayClock::create(table::mahjongSeatClockLook("zzmj/"), [this](int secondsLeft) { onClockTick(secondsLeft); },
                                         [this] { onClockTimeout(); });
    clockHolder->addChild(m_pClock);
}

// Undoes what the seat has outside itself: the notice observer and the tiles, which may hang on
// the table node and would then stay there after the seat is gone.
PlayerInfo::~PlayerInfo()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, kFaceNotice);
    dropTiles(m_vecHandSprites);
    dropTiles(m_vecOutSprites);
    dropTiles(m_vecWeaveSprites);
}

void PlayerInfo::setPlayerInfo(const PokerPlayerInfoPtr& info)
{
    m_bOperatePending = false;
    m_pInfo = info;
    setVisible(true);
    m_nOperateCount = 0;
    // Blanks the name before the null check, so a seat without a player stays visible with its
    // figure but keeps nothing of the last player's name.
    fold(true);
    if (info == nullptr) {
        return;
    }
    setNickname(info->m_strNickName);
    m_nickname->setTextColor({255, 255, 255, 255});
    m_nickname->setVisible(true);
    const bool privateTable = UserInfo::instance()->getEnterGameType() != ENTER_GAME_TABLE_LIST;
    // A private table shows the player's new score, a table entered from the list the previous
    // score.
    setScoreText(withNumber("", privateTable ? info->getUserNewScore() : info->m_lPreviousScore));
    showScore(true);
    m_dwUserID = info->m_userHead.dwUserID;
    // A saved picture comes first. Otherwise a custom face is requested and the head stays hidden
    // until notifySuccess() brings the picture or the default, and a player without a custom face
    // gets the default at once.
    if (!showSavedHead(m_dwUserID)) {
        if (info->m_dwCustomFaceID != 0) {
            hideHead();
            SendMsg::queryCustomFace(info->m_dwCustomFaceID);
        } else {
            showDefaultHead();
        }
    }
    // Applied after the head has been chosen, so that in trustee mode the mark takes the head's
    // place again.
    setTrustee(m_bTrusteeMode);
    // Under the automatic seating rule the other players get one common name and no score. This
    // has to come last, since the lines above set the real name and show the score.
    if ((PokerData::instance()->m_dwServerRule & ROOM_RULE_AUTO_SEAT) != 0 &&
        info->m_userHead.wChairID != UserInfo::instance()->m_wChairID) {
        setNickname("游戏玩家");
        showScore(false);
    }
}

void PlayerInfo::showDefaultHead()
{
    // The fallback follows the shown player's gender.
    const bool male = m_pInfo != nullptr && m_pInfo->m_userHead.cbGender != 0;
    showHeadFile(sparrowHeadFile(m_pInfo != nullptr ? m_pInfo->m_userHead.wFaceID : 0, male));
    if (engine::Node* head = getHead()) {
        const engine::Size size = head->getContentSize();
        // Scales by width, so a picture 180 wide gets 0.5; a width of 0 keeps the scale at 1
        // instead of dividing by it.
        head->setScale(size.width > 0 ? kHeadBox / size.width : 1.0f);
    }
}

void PlayerInfo::notifySuccess(void* object)
{
    const auto* record = static_cast<const HallFaceImageRecord*>(object);
    // Every seat hears the same notice, so a record for another user, or one that finds no player
    // here, is dropped.
    if (record == nullptr || m_pInfo == nullptr || record->dwUserID != m_dwUserID) {
        return;
    }
    // Bytes that give no picture still end the wait: the default head fills the place that
    // setPlayerInfo() left hidden.
    if (!showHeadImage(record->cbImage, sizeof record->cbImage)) {
        showDefaultHead();
        return;
    }
    if (engine::Node* head = getHead()) {
        const engine::Size size = head->getContentSize();
        head->setScale(size.width > 0 ? kHeadBox / size.width : 1.0f);
        head->setPosition({m_headSize.width / 2, 12 + kHeadBox / 2});
    }
}

void PlayerInfo::fold(bool shown)
{
    m_figure->setVisible(shown);
    if (engine::Node* head = getHead()) {
        head->setVisible(shown);
    }
    m_nickname->setVisible(shown);
    // The name is cleared whether the seat is shown or hidden, so a caller has to set it after
    // this, as setPlayerInfo() does.
    m_nickname->setString("");
}

void PlayerInfo::showState(int state)
{
    // Any state other than USER_STATUS_OFFLINE takes the offline mark away again.
    table::showInPlaceOfHead(getHead(), m_offline, state == USER_STATUS_OFFLINE);
}

void PlayerInfo::setTrustee(bool on)
{
    m_bTrusteeMode = on;
    table::showInPlaceOfHead(getHead(), m_pTrusteeMark, on);
}

void PlayerInfo::setIsBanker(bool banker) { m_pBanker->setVisible(banker); }
bool PlayerInfo::isBanker() const { return m_pBanker->isVisible(); }

void PlayerInfo::updateBankerCount(int count, bool banker)
{
    // The number passed on is one less than the count: 3 becomes 2 and 1 becomes 0, while 0 and
    // negative counts go through unchanged.
    table::showBankerRun(m_pBankerCount, count > 0 ? count - 1 : count, banker);
}

void PlayerInfo::showRecordPlaying(bool on)
{
    m_pVoice->setVisible(on);
    // The previous message's timer goes first, or it would hide the icon in the middle of a new
    // one. Switching off cancels the timer as well, so the sounds are resumed here only when the
    // five seconds run out.
    stopActionByTag(kVoiceEndTag);
    if (!on) {
        return;
    }
    engine::Action* end = runAction(engine::Sequence::create(engine::DelayTime::create(5.0f), engine::CallFunc::create([this] {
                                                                 m_pVoice->setVisible(false);
                                                                 SoundManager::instance()->resumeAllEffect();
                                                                 SoundManager::instance()->resumeBackgroundMusic();
                                                             }),
                                                             nullptr));
    end->setTag(kVoiceEndTag);
}

// Clears the tiles, offers, marks and clock of a round but keeps m_pInfo, so setHandCards() can
// lay a new hand for the same player without another setPlayerInfo().
void PlayerInfo::reset()
{
    ZTInfo(kTag, "%s", "reset");
    m_vecGangCards.clear();
    m_vecOperateCards.clear();
    m_nOperateCount = 0;
    m_bOperatePending = false;
    m_bTrusteeMode = false;
    setTrustee(false);
    setIsBanker(false);
    removeHandCards();
    removeWeaveItemCards();
    removeAllOutCards();
    removeAllOperate();
    m_pTrusteeMark->setVisible(false);
    hideClock();
    m_pBankerCount->setVisible(false);
    for (int tag = 300; tag <= 307; ++tag) {
        removeChildByTag(tag);
    }
}

// ---- tiles ----

void PlayerInfo::addTile(SparrowCard* card, const engine::Vec2& at, int z, bool home)
{
    // This reference belongs to m_vecHandSprites, where every caller stores the tile right
    // afterwards. It keeps the pointer valid even when the table node lets the tile go.
    card->retain();
    table::layMahjongTile(m_table, card, at, z, home);
}

void PlayerInfo::dropTiles(std::vector<SparrowCard*>& list) { table::dropMahjongTiles(list); }

// Gives the place of the first of n tiles that stand step apart, with half the row's length cut to
// a whole number. For 14 tiles, a step of 75 and a width of 1280 that is 640 - 487 = 153.
engine::Vec2 PlayerInfo::ownHandX(int n, float step) const
{
    // The own hand is centred on the screen by its tile count.
    const float x = m_visibleSize.width / 2 - static_cast<float>(static_cast<int>(static_cast<float>(n - 1) * step / 2));
    return {x, 65};
}

void PlayerInfo::setHandCards(const std::vector<std::uint8_t>& tiles, int viewSeat, bool)
{
    // Laying a hand replaces the old one, even when the checks below then stop the method, so
    // those cases leave an empty row.
    removeHandCards();
    if (m_pInfo == nullptr) {
        ZTInfo(kTag, "%s", "PlayerInfo::setHandCards--m_pInfo=null");
        return;
    }
    if (!validView(viewSeat)) {
        return;
    }
    const engine::Vec2 base = basesFor(viewSeat, m_visibleSize.width, m_visibleSize.height).hand;
    const int n = static_cast<int>(tiles.size());
    // Each meld takes up three slots, so with two melds the tiles in hand start at slot 6.
    const int first = 3 * std::min<int>(m_pInfo->m_cbWeaveCount, kMaxWeaves);
    for (int p = 0; p < n; ++p) {
        const int k = first + p;
        SparrowCard* card = CardLoader::getHandCard(viewSeat, tiles[static_cast<std::size_t>(p)], k);
        if (card == nullptr) {
            return;
        }
        const engine::Size size = card->getBodySize();
        const float sx = size.width - 4;
        const float sy = size.height / 2;
        const float kf = static_cast<float>(k);
        // Slot 13 is the place of the drawn tile, which stands a little apart from the rest.
        const bool apart = k == 13;
        engine::Vec2 at;
        switch (viewSeat) {
        case 0: at = {base.x, base.y - kf * sy - (apart ? 20.0f : 0.0f)}; break;
        // The own row counts by p and is centred on the tiles still in hand; the other views count
        // by k, so their melds push the row along.
        case 1: at = {ownHandX(n, sx).x - 30 + static_cast<float>(p) * sx + (apart ? 30.0f : 0.0f), 65}; break;
        case 2: at = {base.x, base.y + kf * sy + (apart ? 20.0f : 0.0f)}; break;
        default: at = {base.x - kf * sx - (apart ? 20.0f : 0.0f), base.y}; break;
        }
        addTile(card, at, handZ(viewSeat, k), true);
        m_vecHandSprites.push_back(card);
    }
}

// Adds the drawn tile to the hand already laid. A replay uses the face-up pictures and their base
// and spacing, live play the standing ones.
void PlayerInfo::setSendCard(int viewSeat, std::uint8_t tile, bool replaying)
{
    m_bOperatePending = false;
    if (!validView(viewSeat)) {
        return;
    }
    SparrowCard* card = replaying ? CardLoader::getHuCard(viewSeat, tile, 13) : CardLoader::getHandCard(viewSeat, tile, 13);
    if (card == nullptr) {
        return;
    }
    const Bases bases = basesFor(viewSeat, m_visibleSize.width, m_visibleSize.height);
    const engine::Size size = card->getBodySize();
    const float sx = size.width - 4;
    const float sy = replaying ? size.height - 16 : size.height / 2;
    const engine::Vec2 base = replaying ? bases.drawn : bases.hand;
    engine::Vec2 at;
    switch (viewSeat) {
    // Fourteen steps from the base leave one step free behind slot 12, the last of thirteen tiles.
    case 0: at = {base.x, base.y - 14 * sy}; break;
    case 1:
        if (replaying) {
            at = {base.x + 14 * sx, base.y};
        } else {
            const int n = m_pInfo != nullptr ? static_cast<int>(m_pInfo->m_vecHandCards.size()) : 0;
            // In the own view the tile follows the n tiles of the player's record: with 13 of them
            // it stands 13 steps from the first.
            at = {ownHandX(n, sx).x + static_cast<float>(n) * sx, 65};
        }
        break;
    case 2: at = {base.x, base.y + 14 * sy}; break;
    default: at = {base.x - 14 * sx, base.y}; break;
    }
    addTile(card, at, handZ(viewSeat, 13), true);
    // Added at the end, which autoOutHandCard() relies on when it tries the drawn tile first.
    m_vecHandSprites.push_back(card);
}

void PlayerInfo::setHuCard(int viewSeat, const std::vector<std::uint8_t>& tiles)
{
    // The hand is being shown, so the seat's countdown stops before the row changes.
    endTime();
    removeHandCards();
    if (!validView(viewSeat)) {
        return;
    }
    const engine::Vec2 base = basesFor(viewSeat, m_visibleSize.width, m_visibleSize.height).drawn;
    const engine::Vec2 d = table::tileRowDirection(viewSeat);
    // Slots taken by melds are skipped as in setHandCards(); without a player record the row
    // starts at slot 0.
    const int first = m_pInfo != nullptr ? 3 * std::min<int>(m_pInfo->m_cbWeaveCount, kMaxWeaves) : 0;
    for (std::size_t p = 0; p < tiles.size(); ++p) {
        const int k = first + static_cast<int>(p);
        SparrowCard* card = CardLoader::getHuCard(viewSeat, tiles[p], k);
        if (card == nullptr) {
            return;
        }
        const engine::Size size = card->getBodySize();
        const float kf = static_cast<float>(k);
        // The direction picks the axis and its sign. Neighbours overlap by 4 in width or 16 in
        // height.
        const engine::Vec2 at{base.x + d.x * kf * (size.width - 4), base.y + d.y * kf * (size.height - 16)};
        addTile(card, at, handZ(viewSeat, k), true);
        m_vecHandSprites.push_back(card);
    }
}

void PlayerInfo::setListenCard(int viewSeat, const std::vector<std::uint8_t>& tiles)
{
    removeHandCards();
    if (!validView(viewSeat)) {
        return;
    }
    engine::Vec2 base = basesFor(viewSeat, m_visibleSize.width, m_visibleSize.height).hand;
    if (viewSeat == kOwnView) {
        // The own row starts from a fixed point here instead of being centred by its tile count.
        base = {m_visibleSize.width / 2 - 520, 65};
    }
    // Places count from 0 whatever the melds, unlike in the other hand rows, and tiles past the
    // fourteenth are not laid.
    for (std::size_t p = 0; p < tiles.size() && p < 14; ++p) {
        SparrowCard* card = CardLoader::getListenCard(viewSeat, tiles[p], static_cast<int>(p));
        if (card == nullptr) {
            return;
        }
        const float* offset = table::kMahjongListenOffsets[viewSeat][p];
        addTile(card, {base.x + offset[0], base.y + offset[1]}, handZ(viewSeat, static_cast<int>(p)), false);
        m_vecHandSprites.push_back(card);
    }
}

void PlayerInfo::setWeaveItem(int viewSeat, bool flag)
{
    if (m_pInfo == nullptr || !validView(viewSeat)) {
        return;
    }
    // The whole meld row is laid anew from the player's record, so the old tiles must go first or
    // they would lie under the new ones.
    removeWeaveItemCards();
    const engine::Vec2 base = basesFor(viewSeat, m_visibleSize.width, m_visibleSize.height).meld;
    table::layMahjongMelds(m_table, viewSeat, base, kMeldStep[viewSeat], m_pInfo->m_WeaveItems.data(),
                           std::min<int>(m_pInfo->m_cbWeaveCount, kMaxWeaves),
                           [viewSeat, flag](std::uint8_t tile, bool open, int place) {
                               return CardLoader::getWeaveItem(viewSeat, tile, open, place, flag);
                           },
                           m_vecWeaveSprites);
}

void PlayerInfo::setOutCard(int viewSeat, std::uint8_t tile, int index)
{
    ZTInfo(kTag, "PlayerInfo:setOutCard-cardData=%d", static_cast<int>(tile));
    if (!validView(viewSeat)) {
        return;
    }
    SparrowCard* card = CardLoader::getOutCard(viewSeat, tile, index);
    if (card == nullptr) {
        return;
    }
    // The caller numbers the discards. The new tile ends up in m_vecOutSprites, whose last entry
    // serves getLastOutCard() and removeOutCardAtLast().
    table::layMahjongDiscard(m_table, viewSeat, basesFor(viewSeat, m_visibleSize.width, m_visibleSize.height).discard, card, index,
                             m_vecOutSprites);
}

// Changes the player's record only; the tiles on the table stay as they are until setHandCards()
// lays the row again.
void PlayerInfo::removeCardFormHand(int count, std::uint8_t tile, bool replaying)
{
    ZTInfo(kTag, "PlayerInfo::removeCardFormHand-count=%d,cardData=%d", count, static_cast<int>(tile));
    if (m_pInfo == nullptr) {
        return;
    }
    // The own hand and a replayed one lose the tile itself, another player's a placeholder.
    for (int i = 0; i < count; ++i) {
        m_pInfo->removeHandCard(tile, replaying);
    }
}

void PlayerInfo::removeOutCardAtLast()
{
    if (m_vecOutSprites.empty()) {
        return;
    }
    SparrowCard* card = m_vecOutSprites.back();
    m_vecOutSprites.pop_back();
    // The tile leaves its parent before the list's reference is released, because that release may
    // delete it.
    card->removeFromParent();
    card->release();
}

SparrowCard* PlayerInfo::getLastOutCard() const { return m_vecOutSprites.empty() ? nullptr : m_vecOutSprites.back(); }
void PlayerInfo::removeHandCards() { dropTiles(m_vecHandSprites); }
void PlayerInfo::removeAllOutCards() { dropTiles(m_vecOutSprites); }
void PlayerInfo::removeWeaveItemCards() { dropTiles(m_vecWeaveSprites); }

// ---- turn clock ----

void PlayerInfo::startTime()
{
    if (m_pClock == nullptr) {
        return;
    }
    m_pClock->start(m_nViewSeat, kClockSeconds);
    if (SparrowScene* scene = SparrowScene::getInstance()) {
        // Writes the full count to the table's clock at once, without waiting for the first tick.
        scene->updateWaitTimeTf(withNumber("", kClockSeconds));
    }
}

void PlayerInfo::endTime()
{
    if (m_pClock != nullptr && m_pClock->isRunning()) {
        m_pClock->stop();
    }
}

void PlayerInfo::hideClock() { endTime(); }
int PlayerInfo::getClockCount() const { return m_pClock != nullptr ? m_pClock->getSecondsLeft() : 0; }
bool PlayerInfo::isClockRunning() const { return m_pClock != nullptr && m_pClock->isRunning(); }

void PlayerInfo::onClockTick(int secondsLeft)
{
    // A tick that comes after endTime() is dropped, so it can neither sound nor act for the
    // player.
    if (!isClockRunning()) {
        return;
    }
    if (secondsLeft <= 5) {
        SoundManager::instance()->playEffect(SoundManager::kLeaveTime);
    }
    if (SparrowScene* scene = SparrowScene::getInstance()) {
        scene->updateWaitTimeTf(withNumber("", secondsLeft));
    }
    const bool listening = m_pInfo != nullptr && m_pInfo->m_bListen != 0;
    // In trustee mode or with a ready hand the own seat acts on the first tick instead of waiting
    // for the end. Stopping the clock afterwards keeps the next tick from acting a second time.
    if (m_nViewSeat == kOwnView && (m_bTrusteeMode || listening)) {
        actForPlayer();
        endTime();
    }
}

void PlayerInfo::onClockTimeout()
{
    // Only at a table entered from the list does the own seat act when time runs out, and it then
    // reports trustee mode to the server. At other tables the player may simply take longer.
    if (UserInfo::instance()->getEnterGameType() == ENTER_GAME_TABLE_LIST && m_nViewSeat == kOwnView) {
        actForPlayer();
        SendGameMsg::sendTrustee(SendMsg::kGameSlot, true);
    }
}

void PlayerInfo::actForPlayer()
{
    // An offer on another player's tile is declined with WIK_NULL. With no offer, or one in the
    // own turn, a tile has to go out instead.
    if (m_bOperatePending && !m_isMySelf) {
        sendOperateCard(WIK_NULL, 0);
        removeAllOperate();
        return;
    }
    autoOutHandCard();
}

void PlayerInfo::autoOutHandCard()
{
    removeAllOperate();
    const SparrowScene* scene = SparrowScene::getInstance();
    // Without a scene these values leave kWildTile as the one tile held back; a replacement of 0
    // means that there is none.
    const std::uint8_t wild = scene != nullptr ? scene->m_cbLaiziCard : 0xFF;
    const std::uint8_t replacement = scene != nullptr ? scene->m_cbReplaceCard : 0;
    // The drawn tile is last; the first hand tile may go too when it is the only one left.
    for (auto it = m_vecHandSprites.rbegin(); it != m_vecHandSprites.rend(); ++it) {
        const std::uint8_t value = (*it)->getValue();
        // Wild tiles and the replacement are held back. If the hand has nothing else, the loop
        // ends and no tile goes out.
        if (value != kWildTile && value != wild && (replacement == 0 || value != replacement)) {
            (*it)->sendOutCard();
            return;
        }
    }
}

// ---- offers ----

void PlayerInfo::showOperate(int viewSeat, std::uint8_t tile, std::uint8_t mask, bool isMyself, const tagGangCardResult& kongs)
{
    // Only a pending removal of the previous offer goes; the voice icon's end must still come.
    stopActionByTag(kRemoveOperateTag);
    removeAllOperate();
    m_bOperatePending = true;
    m_isMySelf = isMyself;
    m_cbActionMask = mask;
    m_cbActionCard = tile;
    m_GangCardResult = kongs;
    // Only the own seat gets buttons, and only for a real tile. The fields above are set in any
    // case, so actForPlayer() knows of the offer even without a bar.
    if (viewSeat != kOwnView || tile == 0) {
        return;
    }
    table::OperationBar::Look look = table::mahjongOperationLook(kCancelTag);
    look.choices = {table::mahjongOperationChoice(WIK_PENG, kPengTag, "peng"), table::mahjongOperationChoice(WIK_GANG, kGangTag, "gang"),
                    table::mahjongOperationChoice(WIK_CHI_HU, kHuTag, "hu")};
    // The disabled pictures mark the places of the three choices, 200 apart, and the cancel button
    // follows at 400.
    look.fixedSlots = {{-200, table::mahjongOperationDisabled("peng")},
                       {0, table::mahjongOperationDisabled("gang")},
                       {200, table::mahjongOperationDisabled("hu")}};
    look.cancelOffset = 400;
    // The bar is a child of the seat, so the screen's middle is turned into seat coordinates: with
    // a width of 1280 and the seat at x 100 it lies at 540.
    table::showOperationBar(this, look, {m_visibleSize.width / 2 - getPositionX(), 0}, kBarTag, mask, [this](int tag) { onOperation(tag); });
}

table::OperationBar* PlayerInfo::getOperationBar() const { return table::operationBarOn(this, kBarTag); }

// Waits 0.05 seconds, because the bar owns the button whose touch is still being handled. The tag
// lets showOperate() cancel a waiting removal that would otherwise take away the next offer's bar.
void PlayerInfo::laterRemoveOperate()
{
    engine::Action* later =
        runAction(engine::Sequence::create(engine::DelayTime::create(0.05f), engine::CallFunc::create([this] { removeAllOperate(); }), nullptr));
    later->setTag(kRemoveOperateTag);
}

void PlayerInfo::onOperation(int tag)
{
    PokerData* data = PokerData::instance();
    switch (tag) {
    case kPengTag:
        m_bOperatePending = false;
        sendOperateCard(WIK_PENG, m_cbActionCard);
        laterRemoveOperate();
        break;
    case kHuTag:
        sendOperateCard(WIK_CHI_HU, m_cbActionCard);
        laterRemoveOperate();
        endTime();
        break;
    case kGangTag:
        onKong();
        endTime();
        break;
    case kCancelTag: {
        table::OperationBar* bar = getOperationBar();
        engine::ui::Button* hu = bar != nullptr ? bar->button(kHuTag) : nullptr;
        // Declining counts as passing up a win only if the win button could really be pressed.
        if (hu != nullptr && hu->isVisible() && hu->isEnabled() && hu->isTouchEnabled()) {
            if (SparrowScene* scene = SparrowScene::getInstance()) {
                // Read before sendOperateCard(), which sets the current seat to kNoChair. The
                // scene gets 2 when the own seat is the current one, otherwise 1.
                const std::uint16_t current = data->m_wCurUserSeatId;
                const bool ownDraw = PokerData::validChair(current) && data->getPosBySeat(current) == kOwnView;
                scene->showLouHu(true, ownDraw ? 2 : 1);
            }
        }
        m_cbActionMask = 0;
        // In the own turn nothing is sent and the clock runs on, since the player still has to
        // discard. An offer on another player's tile needs an answer, so that others can go on.
        if (!m_isMySelf) {
            sendOperateCard(WIK_NULL, 0);
            endTime();
        }
        laterRemoveOperate();
        break;
    }
    default:
        break;
    }
}

// On another player's tile the kong is plain and is sent at once. In the own turn the tiles that
// can form one are gathered first: one is sent directly, several open a panel each, and none sends
// nothing.
void PlayerInfo::onKong()
{
    m_vecGangCards.clear();
    m_bOperatePending = false;
    ZTInfo(kTag, "杠牌:m_isMySelf=%d", m_isMySelf ? 1 : 0);
    if (!m_isMySelf) {
        sendOperateCard(WIK_GANG, m_cbActionCard);
        laterRemoveOperate();
        return;
    }
    if (m_pInfo == nullptr) {
        return;
    }
    std::map<std::uint8_t, int> held;
    for (std::uint8_t t : m_pInfo->m_vecHandCards) {
        ++held[t];
    }
    for (const auto& [tile, count] : held) {
        // All four tiles in the hand make a kong. The map is sorted, so these come in ascending
        // tile order.
        if (count == 4) {
            m_vecGangCards.push_back(tile);
        }
    }
    for (int m = 0; m < m_pInfo->m_cbWeaveCount && m < kMaxWeaves; ++m) {
        const CMD_WeaveItem& item = m_pInfo->m_WeaveItems[static_cast<std::size_t>(m)];
        // Only a pong can be extended, by the fourth tile if it is in the hand.
        if (item.cbWeaveKind != WIK_PENG) {
            continue;
        }
        for (std::uint8_t t : m_pInfo->m_vecHandCards) {
            if (t == item.cbCenterCard) {
                m_vecGangCards.push_back(t);
            }
        }
    }
    if (m_vecGangCards.size() == 1) {
        sendOperateCard(WIK_GANG, m_vecGangCards.front());
        laterRemoveOperate();
    } else if (m_vecGangCards.size() > 1) {
        buttonSelect(kGangTag);
    }
    ZTInfo(kTag, "补牌:cardCount=%d", static_cast<int>(m_vecGangCards.size()));
}

void PlayerInfo::sendOperateCard(std::uint8_t code, std::uint8_t tile)
{
    PokerData* data = PokerData::instance();
    // The current seat is cleared with every answer, so code that needs it has to read it before
    // calling this.
    data->m_wCurUserSeatId = kNoChair;
    ZTInfo(kTag, "m_wCurUserSeatId=%d", static_cast<int>(data->m_wCurUserSeatId));
    SendGameMsg::sendOperateCard(SendMsg::kGameSlot, code, tile);
}

void PlayerInfo::buttonSelect(int tag)
{
    // Takes away the old panels but leaves the bar, and sets the count back so that the new panels
    // are numbered from 0.
    removeOperate();
    if (tag == kGangTag) {
        for (std::uint8_t tile : m_vecGangCards) {
            showOperateDetail(tile, WIK_GANG, m_isMySelf);
        }
    } else if (tag == kPengTag) {
        showOperateDetail(m_cbActionCard, WIK_PENG, m_isMySelf);
    } else if (tag == 109) {
        // Each of the three bits present in the mask gets a panel of its own, with a card that
        // shows its tiles.
        for (std::uint8_t bit : {WIK_LEFT, WIK_CENTER, WIK_RIGHT}) {
            if ((m_cbActionMask & bit) != 0) {
                showOperateDetail(m_cbActionCard, bit, m_isMySelf);
            }
        }
    }
}

void PlayerInfo::showOperateDetail(std::uint8_t tile, int kind, bool)
{
    if (m_pInfo == nullptr || tile == 0) {
        return;
    }
    int tiles[4] = {};
    int count = 0;
    int item = 0;
    std::string normal = "zzmj/sparrow/btn_chi_normal.png";
    std::string pressed = "zzmj/sparrow/btn_chi_pressed.png";
    switch (kind) {
    // The item number is the place of the answer in kCodes of buttonTouch(): 1 to 3 for these
    // kinds and 5 for a kong. Both sides must be changed together.
    case WIK_LEFT: item = 1; count = table::meldTiles(kind, tile, tiles); break;
    case WIK_CENTER: item = 2; count = table::meldTiles(kind, tile, tiles); break;
    case WIK_RIGHT: item = 3; count = table::meldTiles(kind, tile, tiles); break;
    case WIK_GANG:
        item = 5;
        count = 1;
        tiles[0] = tile;
        normal = "zzmj/sparrow/btn_gang_normal.png";
        pressed = "zzmj/sparrow/btn_gang_pressed.png";
        break;
    default: return;
    }
    // The tile's place in this list must equal the panel's number, because buttonTouch() gets from
    // the panel's tag to the tile. All early returns therefore come before this line.
    m_vecOperateCards.push_back(tile);
    auto* panel = engine::ui::ImageView::create("zzmj/sparrow/card_out_bg.png");
    const engine::Size ps = panel->getContentSize();
    // The panels stack upwards above the pong button's place, clear of the seats at the side.
    const float x = m_visibleSize.width / 2 - getPositionX() - 400;
    // Neighbouring panels overlap by 10: with a height of 100 they stand at 120, 210 and 300.
    panel->setPosition({x, 120 + (ps.height - 10) * static_cast<float>(m_nOperateCount)});
    addChild(panel, 30, kChooserTag + m_nOperateCount);

    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    button->setAnchorPoint({0, 0.5f});
    button->setPosition({ps.width + button->getContentSize().width / 2 + 10, ps.height / 2});
    button->addTouchEventListener([this, button](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            buttonTouch(button);
        }
    });
    panel->addChild(button, 1, kChooserItemTag + item);

    if (m_cbActionMask != 0) {
        const float xs[3] = {ps.width / 2 - 80, ps.width / 2, ps.width / 2 + 80};
        for (int i = 0; i < count; ++i) {
            SparrowCard* card = CardLoader::getHandCard(kOwnView, static_cast<std::uint8_t>(tiles[i]), 6);
            if (card == nullptr) {
                continue;
            }
            // getHandCard() makes touchable tiles, but these are just pictures beside the button
            // and must not react like tiles of the hand.
            card->setIsTouchEnabled(false);
            // A kong shows a single tile in the middle; three tiles stand 80 apart around it.
            card->setPosition({count == 1 ? ps.width / 2 : xs[i], ps.height / 2});
            panel->addChild(card, 0, kChooserTileTag);
        }
    }
    ++m_nOperateCount;
}

void PlayerInfo::buttonTouch(engine::ui::Button* item)
{
    ZTInfo(kTag, "%s", "PlayerInfo::buttonTouch-begin");
    engine::Node* panel = item != nullptr ? item->getParent() : nullptr;
    const int index = panel != nullptr ? panel->getTag() - kChooserTag : -1;
    // A panel of an offer already answered indexes nothing any more.
    if (index < 0 || index >= static_cast<int>(m_vecOperateCards.size())) {
        return;
    }
    // The tile and the item's tag are copied now, because removeAllOperate() empties the list and
    // takes the panel away.
    const std::uint8_t tile = m_vecOperateCards[static_cast<std::size_t>(index)];
    const int itemTag = item->getTag();
    m_bOperatePending = false;
    // Removing the panel would delete its button, which is still used below, so an extra reference
    // holds it until the end.
    item->retain();
    removeAllOperate();
    // Indexed by the item number from showOperateDetail(): item 2 sends WIK_CENTER and item 5
    // sends WIK_GANG.
    static const std::uint8_t kCodes[8] = {0, WIK_LEFT, WIK_CENTER, WIK_RIGHT, WIK_PENG, WIK_GANG, WIK_LISTEN, WIK_CHI_HU};
    const int which = itemTag - kChooserItemTag;
    if (which >= 1 && which <= 7) {
        if (which == 1) ZTInfo(kTag, "%s", "PlayerInfo::buttonTouch-WIK_LEFT");
        if (which == 2) ZTInfo(kTag, "%s", "PlayerInfo::buttonTouch-WIK_CENTER");
        if (which == 3) ZTInfo(kTag, "%s", "PlayerInfo::buttonTouch-WIK_RIGHT");
        if (which == 5) {
            m_isMySelf = false;
        }
        sendOperateCard(kCodes[which], tile);
    }
    item->setVisible(false);
    item->release();
    ZTInfo(kTag, "%s", "PlayerInfo::buttonTouch-end");
}

void PlayerInfo::removeOperate()
{
    // Panels are found by their running tags, so the count may be set to 0 only after this loop.
    for (int n = 0; n < m_nOperateCount; ++n) {
        removeChildByTag(kChooserTag + n);
    }
    m_nOperateCount = 0;
    m_vecOperateCards.clear();
}

// Takes away the bar and all chooser panels of an offer but leaves the pending flag alone; callers
// that settle the offer clear it themselves.
void PlayerInfo::removeAllOperate()
{
    removeChildByTag(kBarTag);
    removeOperate();
}

} // namespace hslzmj
