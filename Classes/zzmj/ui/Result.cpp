/*
 * Builds the result panel of one finished round, runs its countdown and carries out what follows
 * it. The panel keeps its own copy of the round's result. The first onEnter() lays out title,
 * button bar and one row per occupied chair from that copy and the seats in PokerData, then starts
 * the timers. The continue button and the countdown make the same choice: close a replay, show the
 * room settlement of a finished table, or go on to the next round. Going on needs enough score;
 * otherwise a prompt appears and the player is taken out through leaveGame(). Replay is tested
 * first on these paths, because resetting the scene would disturb a table the replay player owns.
 */
#include "zzmj/ui/Result.h"

#include "zzmj/PokerData.h"
#include "zzmj/PokerMessageController.h"
#include "zzmj/SoundManager.h"
#include "zzmj/ui/CardLoader.h"
#include "zzmj/ui/SparrowCard.h"
#include "zzmj/ui/SparrowScene.h"

#include "table/FinalSettlement.h"
#include "table/ReplayBar.h"

#include "core/MainController.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace zzmj {

using table::makeWidget;

namespace {

const char* const kFont = "微软雅黑";
const char* const kCoinAnimation = "boom1";
// The timers have names so that stopTimers() and the end of the coin shower can cancel each one
// separately.
const char* const kTimeKey = "account_update_time";
const char* const kGoldKey = "account_update_gold";
const engine::Color4B kWhite{255, 255, 255, 255};
const engine::Color4B kGold{255, 192, 0, 255};

std::string decimal(long long value)
{
    return std::to_string(value);
}

// "%.2d": the countdown's two digits.
std::string twoDigits(int value)
{
    // The longest int takes 11 characters plus the terminator, so 16 suffice. 7 becomes "07" and
    // 17 stays "17".
    char text[16];
    std::snprintf(text, sizeof text, "%.2d", value);
    return text;
}

// The player in the chair, or null.
PokerPlayerInfoPtr seated(int chair)
{
    return PokerData::instance()->getPlayerInfoBySeatId(chair);
}

bool isGang(const CMD_WeaveItem& meld) { return meld.cbWeaveKind == WIK_GANG; }

// The tiles a meld shows, as its kind spells them around its tile.
std::vector<Tile> meldTiles(const CMD_WeaveItem& meld)
{
    // For a run, the kind tells where the centre tile stands in it: with c = 5, left gives 5 6 7,
    // centre 4 5 6 and right 3 4 5. The casts are needed because the sums are ints and a braced
    // list refuses narrowing. An unknown kind gives an empty list, so its meld draws no tiles.
    const Tile c = meld.cbCenterCard;
    switch (meld.cbWeaveKind) {
    case WIK_LEFT: return {c, static_cast<Tile>(c + 1), static_cast<Tile>(c + 2)};
    case WIK_CENTER: return {static_cast<Tile>(c - 1), c, static_cast<Tile>(c + 1)};
    case WIK_RIGHT: return {static_cast<Tile>(c - 2), static_cast<Tile>(c - 1), c};
    case WIK_PENG: return {c, c, c};
    case WIK_GANG: return {c, c, c, c};
    default: return {};
    }
}

// Gives 0 to bound - 1; bound must be above zero. The remainder is taken from 10000 equally likely
// values, so bounds that divide 10000, such as the 20 and 200 used here, stay evenly spread. The
// generator is seeded once, on the first call.
int randomBelow(int bound)
{
    static std::minstd_rand s_random{std::random_device{}()};
    return static_cast<int>(std::uniform_int_distribution<int>(0, 9999)(s_random) % bound);
}

// Eight frames of 0.25 s make 2 s, the same as kCoinFall. The animation goes into the shared cache
// under the name createGold() asks for, so this has to run before the first coin is made.
void registerCoinAnimation()
{
    engine::Animation* coin = engine::Animation::create();
    for (int frame = 0; frame < 8; ++frame) {
        char file[48];
        std::snprintf(file, sizeof file, "zzmj/gold/gold_frame_%d.png", frame);
        coin->addSpriteFrameWithFile(file);
    }
    coin->setDelayPerUnit(0.25f);
    engine::AnimationCache::getInstance()->addAnimation(coin, kCoinAnimation);
}

} // namespace

// The stand-up request reads the table and chair from UserInfo, so it goes out before the state is
// cleared. Clearing the play scene can take the calling panel with it; a caller that belongs to
// that scene must hold a reference to itself, as Account::exit() does.
void leaveGame(bool standUp, bool refreshScore)
{
    UserInfo* user = UserInfo::instance();
    if (standUp) {
        SendMsg::sendStandUpReq(1, user->m_wTableID, user->m_wChairID, 1, 0);
    }
    user->setCurrentServerID(0);
    MainController::getInstance()->m_bEnteringRoom = false;
    PokerMessageController::instance()->clearMainScene(false);
    if (refreshScore) {
        SendMsg::refreshUserScore();
    }
}

std::string settlementName(const PokerPlayerInfoPtr& player, int chair)
{
    // The null test comes first, so an empty chair falls through to its number without the record
    // being read.
    return player && !player->m_strNickName.empty() ? player->m_strNickName : std::to_string(chair);
}

std::string gameCountText(std::uint32_t count)
{
    return "第" + std::to_string(count) + "局";
}

int settlementChair()
{
    const UserInfo* user = UserInfo::instance();
    // The chair is not range-checked here; a caller that indexes an array with it has to do that,
    // as build() does.
    return user->m_wChairID == kNoChair ? user->m_wLastChairID : user->m_wChairID;
}

// ---- Account ----

Account* Account::create(SparrowScene* scene, const CMD_S_GameEnd& result)
{
    // Nothing is drawn yet: the content waits for onEnter(). The result is copied, so the caller's
    // record may go away, but the scene is held as a plain pointer and must outlive the panel's
    // use of it.
    Account* panel = makeWidget<Account>();
    panel->m_pScene = scene;
    panel->m_result = result;
    return panel;
}

engine::Node* Account::getRow(int chair) const
{
    // Null before the frame is built and for a chair nobody sat in, as build() skips those. Chair
    // 2 has tag 12.
    return getBackground() != nullptr ? getBackground()->getChildByTag(kRowTag + chair) : nullptr;
}

void Account::onEnter()
{
    table::TableDialog::onEnter();
    // A node can enter the scene more than once; the flag keeps a second entry from adding another
    // set of rows and timers.
    if (!m_bBuilt) {
        m_bBuilt = true;
        ZTInfo("Account", "%s", "Account::onEnter-begin");
        build();
        ZTInfo("Account", "%s", "Account::onEnter-end");
    }
}

void Account::build()
{
    // The frame comes first, because the panel and background used below are made with it.
    buildFrame("Account", "zzmj/bg/game_end.jpg");
    getPanel()->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    getPanel()->setBackGroundColor({0, 0, 0});
    getPanel()->setBackGroundColorOpacity(100);
    registerCoinAnimation();

    engine::Node* bg = getBackground();
    const engine::Size v = VisibleRect::getVisibleRect().size;
    const engine::Size b = bg->getContentSize();
    table::addDialogImage(bg, "zzmj/bg/translucence_bg.png", {b.width / 2, v.height / 2 + b.height / 2 - 35}, {0.5f, 1});

    const int own = settlementChair();
    // An own chair outside the table counts as score 0, which keeps the index in range and leads
    // to one of the two neutral titles below.
    const std::int32_t ownScore = own < kChairCount ? m_result.lGameScore[own] : 0;
    // Heights are in the background's coordinates, taking it as centred on the screen. With a
    // background 800 high and a screen 720 high, the visible part runs from 40 to 760: the title
    // hangs from 400 + 360 = 760 and the bar stands at 400 - 360 + 10 = 50.
    const engine::Vec2 titleAt{b.width / 2, v.height / 2 + b.height / 2};
    SoundManager* sound = SoundManager::instance();
    if (ownScore > 0) {
        table::addDialogImage(bg, "zzmj/sparrow/win.png", titleAt, {0.5f, 1}, 1, kTitleTag);
        m_bRaining = true;
        // Five coins every 0.1 s for kCoinTicks ticks: 35 ticks, or 3.5 s and 175 coins.
        schedule([this](float) { updateCreateGold(); }, 0.1f, kGoldKey);
        sound->playEffect(SoundManager::kWinEffect);
    } else if (ownScore < 0) {
        table::addDialogImage(bg, "zzmj/sparrow/lose.png", titleAt, {0.5f, 1}, 1, kTitleTag);
        sound->playEffect(SoundManager::kLossEffect);
    } else {
        // A score of 0 has two causes: nobody provided a winning tile, so the round was drawn, or
        // somebody did and the own seat came out even.
        const char* title = m_result.wProvideUser == kNoChair ? "zzmj/sparrow/huangzhuang.png" : "zzmj/sparrow/pingju.png";
        table::addDialogImage(bg, title, titleAt, {0.5f, 1}, 1, kTitleTag);
    }
    table::addDialogImage(bg, "zzmj/sparrow/girl_win.png", titleAt, {1, 1})->setVisible(false);
    table::addDialogImage(bg, "zzmj/sparrow/girl_lose.png", titleAt, {1, 1})->setVisible(false);

    engine::Sprite* bar = table::addDialogImage(bg, "zzmj/gameEnd/button_bg.png",
                                                {b.width / 2, b.height / 2 - v.height / 2 + 10}, {0.5f, 0}, 2, kBarTag);
    const engine::Size barSize = bar->getContentSize();
    const float barMiddle = barSize.width / 2;
    const float barY = barSize.height / 2;
    engine::ui::Button* next = table::addDialogButton(
        bar, "zzmj/button/btn_continue_normal.png", "zzmj/button/btn_continue_pressed.png", {0, barY}, kContinueTag,
        [this] {
            // After a true answer the panel may already be destroyed, so the handler returns
            // without touching a member.
            if (closesReplay()) {
                return;
            }
            if (PokerData::instance()->getIsGameEnd()) {
                SoundManager::instance()->playBgMusic(0);
                m_pScene->showGameEndInfo();
                return;
            }
            continueGame();
        });
    next->setAnchorPoint({0, 0.5f});
    next->setPositionX(barMiddle + 40);
    m_pShare = table::addDialogButton(bar, "zzmj/button/btn_share_normal.png", "zzmj/button/btn_share_pressed.png",
                                      {barMiddle - 40, barY}, kShareTag, [this] {
                                          if (!closesReplay()) {
                                              shareAfterTheCoins();
                                          }
                                      });
    m_pShare->setAnchorPoint({1, 0.5f});
    // With the share button hidden, the continue button moves from right of the middle to the
    // middle itself.
    if (UserInfo::instance()->getEnterGameType() == ENTER_GAME_TABLE_LIST) {
        m_pShare->setVisible(false);
        next->setAnchorPoint({0.5f, 0.5f});
        next->setPositionX(barMiddle);
    }

    m_nSecondsLeft = kSeconds;
    m_pTime = engine::ui::TextAtlas::create(twoDigits(m_nSecondsLeft), "zzmj/fonts/account_time.png", 39, 54, "0");
    m_pTime->setAnchorPoint({1, 0.5f});
    m_pTime->setPosition({barSize.width - 60, barY});
    bar->addChild(m_pTime, 1, kTimeTag);
    table::addDialogText(bar, gameCountText(PokerData::instance()->getCurrentGameCount()), 40, {60, barY}, {0, 0.5f},
                         kGameCountTag, kWhite, kFont);

    for (int chair = 0; chair < kChairCount; ++chair) {
        if (seated(chair)) {
            buildRow(chair);
        }
    }
    if (m_result.wProvideUser == kNoChair) {
        // Under the last row, above the buttons: standing on the board's top edge, as the board
        // fills the screen, it would be drawn entirely above the screen.
        table::addDialogImage(bg, "zzmj/sparrow/liuju.png", {b.width / 2, b.height / 2 - 200}, {0.5f, 0.5f}, 3, kDrawnTag);
    }
    // The doubling is only announced here; the rows print the scores as they came in the result.
    if (m_result.cbMultiple > 1) {
        table::addDialogText(bg, "上把黄庄或者跟庄计分翻倍", 40, {b.width / 2, b.height - 180}, {0.5f, 0.5f}, kDoubledTag,
                             kGold, kFont);
    }
    schedule([this](float) { updateTime(); }, 1.0f, kTimeKey);
}

void Account::buildRow(int chair)
{
    const PokerPlayerInfoPtr player = seated(chair);
    engine::Node* bg = getBackground();
    const engine::Size b = bg->getContentSize();
    // Rows go down by chair number, 100 apart, and an empty chair leaves its gap. On a background
    // 720 high, chair 0 is at 200 + 360 - 60 = 500 and chair 3 at 200.
    engine::Sprite* row = table::addDialogImage(bg, "zzmj/bg/game_end_cards_bg.png",
                                                {65, 200 + b.height / 2 - 60 - 100 * static_cast<float>(chair)}, {0, 0.5f},
                                                1, kRowTag + chair);
    const engine::Size size = row->getContentSize();
    const float middle = size.height / 2;

    engine::ui::Text* name =
        table::addDialogText(row, settlementName(player, chair), 20, {50, size.height - 3}, {0, 1}, kNameTag, kWhite, kFont);

    const std::int32_t score = m_result.lGameScore[chair];
    ZTInfo("Account", "i=%d,gameScore=%ld,huScore=%ld", chair, static_cast<long>(score),
           static_cast<long>(m_result.lHuScore[chair]));
    // The glyph strip starts at "/", the character just before "0", so the leading "/" draws the
    // strip's first glyph. The sign only chooses the strip: -120 is drawn as "/120" from the
    // losing one, and 0 uses the winning one. Widening before llabs keeps the lowest 32-bit score
    // valid.
    engine::ui::TextAtlas* digits = engine::ui::TextAtlas::create(
        "/" + decimal(std::llabs(static_cast<long long>(score))),
        score >= 0 ? "zzmj/fonts/end_num_win.png" : "zzmj/fonts/end_num_lose.png", 28, 28, "/");
    digits->setAnchorPoint({1, 0.5f});
    digits->setPosition({size.width - 100, middle});
    row->addChild(digits, 1, kScoreTag);
    // Only a positive own score is kept; after a loss or a draw the shared winnings stay 0.
    if (chair == settlementChair() && score > 0) {
        m_lOwnWinnings = score;
    }
    if (chair == PokerData::instance()->m_wBankerUser) {
        table::addDialogImage(row, "zzmj/sparrow/end_banker.png", {10, middle}, {0, 0.5f}, 1, kBankerTag);
    }
    // This is tested per chair, so several seats can win the same round, and each then shows the
    // same winning tile.
    const bool winner = m_result.dwChiHuKind[chair] != 0;
    if (winner) {
        table::addDialogImage(row, "zzmj/sparrow/hu.png", {size.width - 10, middle}, {1, 0.5f}, 1, kWinnerTag);
    }

    // Melds, then the hand, then the winning tile.
    float x = 90;
    int index = 0;
    float pitch = 0;
    // Places one tile and moves x on. The first tile fixes the pitch at its body width less 4, so
    // neighbours overlap slightly: a width of 40 puts tiles at 90, 126 and 162. Melds and hand
    // share the index, so their tags run on from kTileTag without a break.
    auto place = [&](Tile tile) {
        SparrowCard* card = CardLoader::getHuCard(1, tile, index);
        if (pitch == 0) {
            pitch = std::max(1.0f, card->getBodySize().width - 4);
        }
        card->setPosition({x, middle - 15});
        row->addChild(card, 2, kTileTag + index);
        ++index;
        x += pitch;
    };
    bool exposedGang = false;
    bool concealedGang = false;
    // The count is capped at kMaxWeaves before it is used as an index, and a missing player has no
    // melds.
    const int melds = player ? std::min<int>(player->m_cbWeaveCount, kMaxWeaves) : 0;
    for (int m = 0; m < melds; ++m) {
        const CMD_WeaveItem& meld = player->m_weaveItems[static_cast<std::size_t>(m)];
        for (Tile tile : meldTiles(meld)) {
            place(tile);
        }
        // Two gangs of the same sort still give one mark. A cbPublicCard other than 1 counts as
        // concealed.
        if (isGang(meld)) {
            (meld.cbPublicCard == 1 ? exposedGang : concealedGang) = true;
        }
    }
    // The marks follow the name's drawn width. A name 60 wide gives 130 for the exposed mark, 200
    // for the concealed one and 280 for the win or loss mark; each keeps its place even when the
    // others are absent.
    const float nameEnd = 50 + name->getContentSize().width + 20;
    if (exposedGang) {
        table::addDialogImage(row, "zzmj/sparrow/ming_gang.png", {nameEnd, size.height - 3}, {0, 1}, 1, kExposedGangTag);
    }
    if (concealedGang) {
        table::addDialogImage(row, "zzmj/sparrow/an_gang.png", {nameEnd + 70, size.height - 3}, {0, 1}, 1,
                              kConcealedGangTag);
    }
    // The gap is added without melds too, so such a hand starts at 110.
    x += 20;
    const int count = std::min<int>(m_result.cbCardCount[chair], kMaxHandTiles);
    for (int t = 0; t < count; ++t) {
        place(m_result.cbCardData[chair][t]);
    }
    // How the hand was won or lost reads on the name's line, after the gang marks: further right
    // a long hand's tiles and the score leave it no room.
    const engine::Vec2 markAt{nameEnd + 150, size.height - 3};
    if (winner) {
        x += 50;
        // The winning tile stands apart from the hand and has its own tag outside the kTileTag
        // series.
        SparrowCard* won = CardLoader::getHuCard(1, m_result.cbChiHuCard, index);
        won->setPosition({x, middle - 15});
        row->addChild(won, 2, kWinTileTag);
        // A winner who provided the tile drew it; any other winner took it from someone else. The
        // branch below marks a provider who did not win.
        const bool selfDrawn = m_result.wProvideUser == chair;
        engine::Sprite* kind = table::addDialogImage(row, selfDrawn ? "zzmj/sparrow/zimo.png" : "zzmj/sparrow/jie_pao.png",
                                                     markAt, {0, 1}, 3, kWinKindTag);
        if (selfDrawn) {
            kind->setScale(0.3f);
        }
    } else if (m_result.wProvideUser == chair) {
        table::addDialogImage(row, "zzmj/sparrow/dian_pao.png", markAt, {0, 1}, 3, kDiscarderTag);
    }
}

void Account::stopTimers()
{
    // Coins already falling are left alone; they finish their fall and remove themselves. A
    // waiting share or exit is not cancelled here either.
    unschedule(kTimeKey);
    unschedule(kGoldKey);
    m_bRaining = false;
}

void Account::shareAfterTheCoins()
{
    // The picture shows the result, not the coins falling over it: it waits for the last coin.
    float wait = m_bRaining ? static_cast<float>(kCoinTicks - m_nCoinTicks) * 0.1f + kCoinFall : 0.0f;
    // While it rains, the wait is the remaining ticks plus one fall: after 10 ticks, 25 * 0.1 + 2
    // = 4.5 s. Once the rain is over, a coin still on the panel costs one full fall, since its
    // remaining time is not tracked.
    if (wait == 0 && getChildByTag(kCoinTag) != nullptr) {
        wait = kCoinFall;
    }
    const auto share = [this] {
        table::shareScreenshot(this, m_pShare, [this](bool ok, const std::string& path) { afterCapture(ok, path); });
    };
    if (wait <= 0) {
        share();
        return;
    }
    // A disabled button means a capture is already waiting, so another request is dropped. The
    // button is enabled again just before the capture starts.
    if (!m_pShare->isEnabled()) {
        return;
    }
    m_pShare->setEnabled(false);
    scheduleOnce(
        [this, share](float) {
            m_pShare->setEnabled(true);
            share();
        },
        wait + 0.05f, "account_share");
}

void Account::updateTime()
{
    // The step that reaches 0 only shows it; the next one acts. From 17 seconds, the panel
    // therefore moves on at the 18th tick.
    if (m_nSecondsLeft > 0) {
        --m_nSecondsLeft;
        m_pTime->setString(twoDigits(m_nSecondsLeft));
        return;
    }
    if (closesReplay()) {
        return;
    }
    if (PokerData::instance()->getIsGameEnd()) {
        m_pScene->showGameEndInfo();
        return;
    }
    continueGame();
}

bool Account::closesReplay()
{
    // On a live table this changes nothing, so callers can ask it before anything else.
    if (!PokerData::instance()->getReplaying()) {
        return false;
    }
    // Read before anything resets the table: the replay player owns the table and closes it.
    stopTimers();
    // Without a replay host only the timers stop and the panel stays, yet the answer is still
    // true.
    if (table::ReplayHost* host = table::replayHostOf(m_pScene)) {
        // Closing removes the table and this panel with it, inside this panel's own call.
        retain();
        host->CloseReplayDataScene();
        release();
    }
    // The release above may have dropped the last reference, so callers must return at once on
    // true.
    return true;
}

void Account::continueGame()
{
    PokerData* data = PokerData::instance();
    if (closesReplay()) {
        return;
    }
    data->setIsShowGameEnd(false);
    // The countdown has to stop before the exit delay below, or it would call this method again
    // while the prompt is showing.
    stopTimers();
    m_pScene->reset();
    UserInfo* user = UserInfo::instance();
    std::int64_t score = 0;
    // A player who came through the table list is measured by the score held at this table, with 0
    // when no record is found; otherwise the friend score counts.
    if (user->getEnterGameType() == ENTER_GAME_TABLE_LIST) {
        const PokerPlayerInfoPtr own = data->getPlayerInfo(user->m_dwUserID);
        score = own ? own->m_lCurrentScore : 0;
    } else {
        score = user->getFriendScore();
    }
    ZTInfo("Account", "meScore=%lld,MinTableScore=%lld", static_cast<long long>(score),
           static_cast<long long>(data->m_lMinTableScore));
    // At least 1 is required even when the table's minimum is 0. With a minimum of 50, a score of
    // 50 goes on and 49 is turned away.
    if (score >= 1 && score >= data->m_lMinTableScore) {
        SendMsg::sendGetUserReadyReq(1, user->m_dwUserID, user->m_wTableID, user->m_wChairID, 3);
        removeSoon();
        SendMsg::sendGetSeatUserInfoReq(1, user->m_wTableID, kNoChair);
        return;
    }
    PromptLayer::createObject("您当前游戏币不足，请回大厅充值！3秒后自动退出游戏");
    scheduleOnce([this](float) { exit(); }, 3.2f, "account_exit");
}

void Account::exit()
{
    if (closesReplay()) {
        return;
    }
    const bool replaying = PokerData::instance()->getReplaying();
    // The scene is reset while it still exists, since leaveGame() clears it.
    m_pScene->reset();
    // The scene goes with the table; the panel must outlive the call that removes it.
    retain();
    leaveGame(!replaying, !replaying);
    release();
}

void Account::updateCreateGold()
{
    for (int i = 0; i < 5; ++i) {
        // Coins start at x 200 to 1150 in steps of 50 and at y 600 to 799.
        createGold(static_cast<float>(randomBelow(20) * 50 + 200), static_cast<float>(randomBelow(200) + 600));
    }
    // The last tick ends the rain, not the fall: its coins stay for up to kCoinFall more, which is
    // why the share checks for children with kCoinTag.
    if (++m_nCoinTicks >= kCoinTicks) {
        m_bRaining = false;
        unschedule(kGoldKey);
    }
}

void Account::createGold(float x, float y)
{
    m_nCoinX = static_cast<int>(x);
    m_nCoinY = static_cast<int>(y);
    m_pCoin = engine::Sprite::create();
    m_pCoin->setPosition({x, y});
    // All coins share one tag, so a lookup by it finds a coin as long as one is left.
    addChild(m_pCoin, 10, kCoinTag);
    engine::FiniteTimeAction* fall = engine::MoveBy::create(kCoinFall, {0, -1280});
    // Spin and fall run side by side. If the animation is missing, the fall runs alone and the
    // coin is still removed at its end.
    if (engine::Animate* spin = PokerData::createAnimate(kCoinAnimation)) {
        fall = engine::Spawn::create(spin, fall);
    }
    m_pCoin->runAction(engine::Sequence::create(fall, engine::RemoveSelf::create()));
}

void Account::afterCapture(bool ok, const std::string& path)
{
    // A failed capture ends with the prompt and shares nothing.
    if (!ok) {
        PromptLayer::createObject("截屏失败，请重试");
        return;
    }
    ZTInfo("Account", "afterCapture, path=%s", path.c_str());
    Util::weChatResultShare(decimal(UserInfo::instance()->getNewTableId()), decimal(m_lOwnWinnings), path);
}

} // namespace zzmj
