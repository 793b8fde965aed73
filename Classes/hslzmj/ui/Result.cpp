/*
 * Shows the outcome of one round and then leads the player on. The result is stored at creation,
 * and the widgets are built from it and from PokerData's seat records on first entry. The continue
 * button and the one-second countdown take the same decision: close a replay, open the end-of-game
 * figures, or ready the player for another round. A player at an ordinary table without enough
 * money is sent out of the room instead. Replay is tested ahead of each of these steps, so nothing
 * is sent to the server while a recording is shown.
 */
#include "hslzmj/ui/Result.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/PokerMessageController.h"
#include "hslzmj/SoundManager.h"
#include "hslzmj/ui/CardLoader.h"
#include "hslzmj/ui/SparrowCard.h"
#include "hslzmj/ui/SparrowScene.h"

#include "core/MainController.h"
#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"

#include "table/FinalSettlement.h"
#include "table/TileRows.h"
#include "table/Toast.h"

#include "engine/anim/Animation.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace hslzmj {

namespace {

const char* const kTag = "Account";
const char* const kTimeKey = "account_update_time";
const char* const kGoldKey = "account_gold";
// Seconds the share button stays disabled after a tap.
constexpr float kShareRest = 5.0f;

// Pads with a leading zero, so 7 gives "07" and the countdown keeps its width when it drops below
// ten.
std::string twoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2d", value);
    return text;
}

// Gives 0 to n - 1 from one generator seeded on first use. n must be above zero, and values past
// 9999 are out of reach because of the first remainder.
int randomBelow(int n)
{
    static std::mt19937 random(std::random_device{}());
    return static_cast<int>(random() % 10000) % n;
}

// Falls back to the last chair once the user has no seat, so the own row and score are still
// found. The fallback is not checked here; build() tests the chair before indexing with it.
int ownChair()
{
    const UserInfo* user = UserInfo::instance();
    return user->m_wChairID == kNoChair ? user->m_wLastChairID : user->m_wChairID;
}

} // namespace

Account* Account::create(const CMD_S_GameEnd& result)
{
    Account* panel = table::makeWidget<Account>();
    if (panel != nullptr) {
        // Copied before the panel enters the scene, because build() reads it from onEnter().
        panel->m_result = result;
    }
    return panel;
}

void Account::onEnter()
{
    TableDialog::onEnter();
    // A node can enter the scene more than once; the flag prevents a second set of widgets and a
    // second countdown.
    if (!m_bBuilt) {
        m_bBuilt = true;
        build();
        schedule([this](float dt) { updateTime(dt); }, 1.0f, kTimeKey);
    }
}

void Account::build()
{
    buildFrame(kTag, "zzmj/bg/game_end.jpg");
    auto* dim = engine::ui::Layout::create();
    dim->setContentSize(getContentSize());
    dim->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    dim->setBackGroundColor({0, 0, 0});
    dim->setBackGroundColorOpacity(100);
    getFull()->addChild(dim, -1);

    const engine::Size panel = panelSize();
    const float bw = panel.width;
    const float bh = panel.height;
    const float h = getContentSize().height;
    engine::Node* bg = getBackground();
    const UserInfo* user = UserInfo::instance();
    const bool ordinary = user->getEnterGameType() == ENTER_GAME_TABLE_LIST;

    // With the panel centred in the dialog, (h + bh) / 2 is the dialog's top edge in panel
    // coordinates and (bh - h) / 2 its bottom edge. Heights of 720 and 600 give 660 and -60.
    engine::Sprite* title = table::addDialogImage(bg, "zzmj/bg/translucence_bg.png", {bw / 2, (h + bh) / 2 - 35}, {0.5f, 1});
    const engine::Size ts = title->getContentSize();
    const int own = ownChair();
    // An invalid own chair counts as a score of 0, which leads to the neutral pictures below
    // rather than to a win or a loss.
    const long long ownScore = PokerData::validChair(own) ? m_result.lGameScore[own] : 0;
    const bool drawn = m_result.wProvideUser == kNoChair;
    SoundManager* sound = SoundManager::instance();
    if (ownScore != 0) {
        const bool won = ownScore > 0;
        m_strResult = won ? "win" : "lose";
        engine::Sprite* girl = table::addDialogImage(bg, won ? "zzmj/sparrow/girl_win.png" : "zzmj/sparrow/girl_lose.png",
                                                     {bw, (bh - h) / 2}, {1, 0}, 1);
        girl->setVisible(false);
        table::addDialogImage(bg, won ? "zzmj/sparrow/win.png" : "zzmj/sparrow/lose.png", {bw / 2, (h + bh) / 2}, {0.5f, 1});
        sound->playEffect(won ? SoundManager::kGameEndWin : SoundManager::kGameEndLoss);
        if (won) {
            schedule([this](float dt) { updateCreateGold(dt); }, 0.1f, kGoldKey);
        }
    } else {
        // A score of 0 has two cases: no providing seat means nobody won the round, otherwise
        // others settled it and this player came out even.
        m_strResult = drawn ? "huangzhuang" : "pingju";
        table::addDialogImage(bg, drawn ? "zzmj/sparrow/huangzhuang.png" : "zzmj/sparrow/pingju.png",
                              {bw / 2, title->getPositionY()}, {0.5f, 1}, 1);
    }

    engine::Sprite* bar = table::addDialogImage(bg, "zzmj/gameEnd/button_bg.png", {bw / 2, (bh - h) / 2 + 10}, {0.5f, 0});
    const engine::Size bs = bar->getContentSize();
    m_pContinue = table::addDialogButton(bar, "zzmj/button/btn_continue_normal.png", "zzmj/button/btn_continue_pressed.png",
                                         {0, bs.height / 2}, kContinueTag, [this] {
                                             SoundManager::instance()->playEffect(SoundManager::kButtonClick);
                                             if (endReplay()) {
                                                 return;
                                             }
                                             if (PokerData::instance()->getIsGameEnd()) {
                                                 SoundManager::instance()->playBgMusic(0);
                                                 if (SparrowScene* scene = SparrowScene::getInstance()) {
                                                     scene->showGameEndInfo();
                                                 }
                                                 return;
                                             }
                                             // Deferred to the scheduler so that the button's own
                                             // callback has returned before the table is reset and
                                             // this panel removed.
                                             scheduleOnce([this](float) { continueGame(); }, 0, "account_continue");
                                         });
    const float cw = m_pContinue->getContentSize().width;
    // Alone, the button stands in the middle of the bar. Beside the share button each is shifted
    // by half its own width plus 40, which leaves a gap of 80 between them.
    m_pContinue->setPositionX(ordinary ? bs.width / 2 : bs.width / 2 + cw / 2 + 40);
    m_pShare = table::addDialogButton(bar, "zzmj/button/btn_share_normal.png", "zzmj/button/btn_share_pressed.png",
                                      {0, bs.height / 2}, kShareTag, [this] { share(); });
    m_pShare->setPositionX(bs.width / 2 - m_pShare->getContentSize().width / 2 - 40);
    m_pShare->setVisible(!ordinary);

    const float titleY = title->getPositionY() - ts.height / 2;
    m_pCountdown = engine::ui::TextAtlas::create(twoDigits(m_nRemaining), "zzmj/fonts/account_time.png", 39, 54, "0");
    m_pCountdown->setAnchorPoint({0, 0.5f});
    m_pCountdown->setPosition({bw / 2 - ts.width / 2 + 60, titleY});
    bg->addChild(m_pCountdown, 1);
    char round[32];
    std::snprintf(round, sizeof round, "第%u局", static_cast<unsigned>(PokerData::instance()->getCurrentGameCount()));
    engine::ui::Text* roundText = table::addDialogText(bg, round, 40, {bw / 2 + ts.width / 2 - 60, titleY}, {1, 0.5f});
    // Room for three digits on one line.
    roundText->setTextAreaSize({200, 0});
    roundText->setTextHorizontalAlignment(engine::TextHAlign::Right);

    int winner = -1;
    for (int chair = 0; chair < kGameChairs; ++chair) {
        if (m_result.dwChiHuKind[chair] == WIK_CHI_HU) {
            winner = chair;
        }
    }
    for (int chair = 0; chair < kGameChairs; ++chair) {
        addRow(chair, bg, winner);
    }
    if (drawn) {
        table::addDialogImage(bg, "zzmj/sparrow/liuju.png", {bw / 2, bh}, {0.5f, 0});
    }
    // The notice appears only for a multiplier of 2 or more; z-order 10 keeps it above the rows.
    if (m_result.cbDoubling > 1) {
        table::addDialogText(bg, "上把黄庄或者跟庄计分翻倍", 40, {bw / 2, bh - 180}, {0.5f, 0.5f})->setLocalZOrder(10);
    }
}

// Lays out one seat's line: name, score, melds, hand, winning tile and marks. A chair without a
// record gets no row, and its place stays empty because the height depends on the chair number
// alone: chair 0 is 140 above the middle, chair 2 is 60 below it.
void Account::addRow(int chair, engine::Node* background, int)
{
    const PokerPlayerInfoPtr record = PokerData::instance()->getPlayerInfoBySeatId(chair);
    if (!record) {
        return;
    }
    const engine::Size bgSize = panelSize();
    engine::Sprite* row = table::addDialogImage(background, "zzmj/bg/game_end_cards_bg.png",
                                                {65, bgSize.height / 2 + 140 - 100.0f * static_cast<float>(chair)}, {0, 0.5f}, 0,
                                                kRowTag + chair);
    const engine::Size rs = row->getContentSize();
    const std::string name = record->m_strNickName.empty() ? std::to_string(chair) : record->m_strNickName;
    engine::ui::Text* nick = table::addDialogText(row, name, 20, {50, rs.height - 3}, {0, 1});

    const long long score = m_result.lGameScore[chair];
    char digits[32];
    // The slash is the character just before "0", and the atlas starts at it, so it draws the
    // picture's first cell ahead of the digits. The sign is carried by the choice of font: -250
    // becomes "/250" in the losing one.
    std::snprintf(digits, sizeof digits, "/%lld", std::llabs(score));
    auto* scoreText = engine::ui::TextAtlas::create(digits, score < 0 ? "zzmj/fonts/end_num_lose.png" : "zzmj/fonts/end_num_win.png", 28, 28, "/");
    scoreText->setAnchorPoint({1, 0.5f});
    scoreText->setPosition({rs.width - 100, rs.height / 2});
    row->addChild(scoreText, 1);
    // Kept for the share text; a loss or an even score leaves the field untouched.
    if (chair == ownChair() && score > 0) {
        m_lOwnWin = score;
    }

    const bool won = m_result.dwChiHuKind[chair] != 0;
    if (chair == PokerData::instance()->m_wBankerUser) {
        table::addDialogImage(row, "zzmj/sparrow/end_banker.png", {10, rs.height / 2}, {0, 0.5f});
    }
    if (won) {
        table::addDialogImage(row, "zzmj/sparrow/hu.png", {rs.width - 10, rs.height / 2}, {1, 0.5f});
    }

    // Melds, then the hand, then the winning tile, left to right.
    float x = 90;
    const float y = rs.height / 2 - 15;
    int index = 0;
    // Places a tile at x and moves x on by its width less 4, so neighbours overlap slightly. A
    // width of 44 at x = 90 centres the tile at 110 and puts the next at x = 130. A tile that
    // can't be loaded takes no room.
    auto lay = [&](std::uint8_t tile) {
        SparrowCard* card = CardLoader::getHuCard(1, tile, index++);
        if (card == nullptr) {
            return;
        }
        const float step = card->getBodySize().width - 4;
        card->setPosition({x + step / 2, y});
        row->addChild(card, 2);
        x += step;
    };
    bool exposedKong = false;
    bool concealedKong = false;
    // The second limit keeps a count taken from the record inside the meld array.
    for (int m = 0; m < record->m_cbWeaveCount && m < kMaxWeaves; ++m) {
        const CMD_WeaveItem& item = record->m_WeaveItems[static_cast<std::size_t>(m)];
        int tiles[4] = {};
        const int count = table::meldTiles(item.cbWeaveKind, item.cbCenterCard, tiles);
        for (int t = 0; t < count; ++t) {
            lay(static_cast<std::uint8_t>(tiles[t]));
        }
        // Several kongs of one sort still give a single mark, since only their presence is noted.
        if (item.cbWeaveKind == WIK_GANG) {
            exposedKong = exposedKong || item.cbPublicCard == 1;
            concealedKong = concealedKong || item.cbPublicCard == 0;
        }
    }
    x += 20;
    // The winning tile is drawn apart at the end, so one copy of it is left out of the hand. A
    // winning 5 with 3, 5, 5, 7 held lays out 3, 5, 7 and then 5. Starting as true means there is
    // nothing to leave out.
    bool skipped = !(won && m_result.wProvideUser != kNoChair);
    const int held = std::min<int>(m_result.cbCardCount[chair], kMaxHandTiles);
    for (int i = 0; i < held; ++i) {
        const std::uint8_t tile = m_result.cbCardData[chair][i];
        // Zero marks an empty slot, not a tile.
        if (tile == 0) {
            continue;
        }
        if (!skipped && tile == m_result.cbChiHuCard) {
            skipped = true;
            continue;
        }
        lay(tile);
    }
    if (won && m_result.cbChiHuCard != 0) {
        x += 30;
        lay(m_result.cbChiHuCard);
    }

    // Marks start just right of the nickname and follow each other at steps of 70, so an absent
    // one leaves no hole.
    float markX = nick->getPositionX() + nick->getContentSize().width + 10;
    auto mark = [&](const char* file) {
        table::addDialogImage(row, file, {markX, rs.height}, {0, 1});
        markX += 70;
    };
    if (exposedKong) {
        mark("zzmj/sparrow/ming_gang.png");
    }
    if (concealedKong) {
        mark("zzmj/sparrow/an_gang.png");
    }
    // If seat 2 provides the tile and seat 0 wins, row 0 gets the first mark below and row 2 the
    // second. A winner who provided the tile himself gets neither.
    const bool provider = chair == m_result.wProvideUser;
    if (won && !provider && m_result.wProvideUser != kNoChair) {
        mark("zzmj/sparrow/jie_pao.png");
    }
    if (provider && !won) {
        mark("zzmj/sparrow/dian_pao.png");
    }
}

// Drops one coin by 1280 units in two seconds, after which it removes itself. The spin runs as a
// separate action alongside the fall, and without the cached animation the sprite still moves and
// is cleaned up.
void Account::createGold(float x, float y)
{
    engine::Sprite* coin = engine::Sprite::create();
    coin->setPosition({x, y});
    addChild(coin, 5);
    if (engine::Animation* boom = engine::AnimationCache::getInstance()->getAnimation("boom1")) {
        coin->runAction(engine::Animate::create(boom));
    }
    coin->runAction(engine::Sequence::create(engine::MoveBy::create(2.0f, {0, -1280}), engine::RemoveSelf::create(), nullptr));
}

void Account::updateCreateGold(float)
{
    for (int i = 0; i < 5; ++i) {
        // x runs from 200 to 1150 in steps of 50, y from 600 to 799.
        createGold(static_cast<float>(randomBelow(20) * 50 + 200), static_cast<float>(randomBelow(200) + 600));
    }
    // Stops its own timer after kGoldRuns bursts of five coins.
    if (++m_nGoldCount >= kGoldRuns) {
        unschedule(kGoldKey);
    }
}

// The tick that reaches zero only shows "00"; the next one acts, so the player sees the zero for a
// full second.
void Account::updateTime(float)
{
    if (m_nRemaining > 0) {
        --m_nRemaining;
        m_pCountdown->setString(twoDigits(m_nRemaining));
        return;
    }
    if (endReplay()) {
        return;
    }
    if (PokerData::instance()->getIsGameEnd()) {
        if (SparrowScene* scene = SparrowScene::getInstance()) {
            scene->showGameEndInfo();
        }
        return;
    }
    continueGame();
}

// Returns true when a replay was on and its closing has been arranged; callers must then return at
// once. Stopping the countdown keeps it from arranging the closing again.
bool Account::endReplay()
{
    // Read before anything resets the table: a reset clears the replaying flag.
    if (!PokerData::instance()->getReplaying()) {
        return false;
    }
    unschedule(kTimeKey);
    // At the next frame: closing the replay takes this panel away with its table.
    if (SparrowScene* scene = SparrowScene::getInstance()) {
        // Scheduled on the scene with only the scene captured, so the call does not depend on this
        // panel.
        scene->scheduleOnce([scene](float) { scene->CloseReplayDataScene(); }, 0, "replay_close");
    }
    return true;
}

void Account::continueGame()
{
    if (endReplay()) {
        return;
    }
    SparrowScene* scene = SparrowScene::getInstance();
    PokerData* data = PokerData::instance();
    data->setIsShowGameEnd(false);
    unschedule(kTimeKey);
    // The reset is skipped when m_bCanReset is off, but the ready request below is still sent.
    if (m_bCanReset && scene != nullptr) {
        scene->reset();
    }
    UserInfo* user = UserInfo::instance();
    const bool ordinary = user->getEnterGameType() == ENTER_GAME_TABLE_LIST;
    // Tables from the list are played for the user's own score, other rooms for the friend score.
    const long long money = ordinary ? user->m_lScore : user->getFriendScore();
    // The test against 1 also catches an empty purse at a table whose minimum is 0. Only ordinary
    // tables act on it; elsewhere the player goes on.
    const bool shortOfMoney = money < 1 || money < data->m_lMinScore;
    if (shortOfMoney && ordinary) {
        if (engine::Node* parent = getParent()) {
            table::Toast* toast = table::Toast::create("您当前游戏币不足，请回大厅充值！3秒后自动退出游戏", "zzmj/bg/toast_bg.png");
            if (toast != nullptr) {
                // The toast hangs on the parent, above this panel, which stays open until exit()
                // runs. The 3.2 second delay lets the announced three seconds pass first.
                toast->setPosition({getContentSize().width / 2, getContentSize().height / 2});
                parent->addChild(toast, 2000);
            }
        }
        scheduleOnce([this](float) { exit(); }, 3.2f, "account_exit");
        return;
    }
    SendMsg::sendGetUserReadyReq(SendMsg::kGameSlot, user->m_dwUserID, user->m_wTableID, user->m_wChairID, USER_STATUS_READY);
    removeSoon();
    SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, user->m_wTableID, kNoChair);
}

void Account::exit()
{
    if (endReplay()) {
        return;
    }
    if (SparrowScene* scene = SparrowScene::getInstance()) {
        scene->reset();
    }
    UserInfo* user = UserInfo::instance();
    // Sent while the table and chair numbers are still at hand, before the server ID is cleared
    // and the scene taken down.
    SendMsg::sendStandUpReq(SendMsg::kGameSlot, user->m_wTableID, user->m_wChairID, 1, 0);
    user->setCurrentServerID(0);
    MainController::getInstance()->m_bEnteringRoom = false;
    // The panel goes with the scene.
    retain();
    PokerMessageController::instance()->clearMainScene(false);
    SendMsg::refreshUserScore();
    // Must stay last: it balances the retain() that kept the object alive through the scene's
    // removal, and may destroy it.
    release();
}

void Account::share()
{
    // A disabled button means a capture was started within the last few seconds, so a further call
    // is ignored.
    if (m_pShare == nullptr || !m_pShare->isEnabled()) {
        return;
    }
    SoundManager::instance()->playEffect(SoundManager::kButtonClick);
    if (endReplay()) {
        return;
    }
    m_pShare->setEnabled(false);
    retain();
    engine::captureScreen(
        [this](bool success, const std::string& path) {
            // The capture finishes later, and the panel may have left the table by then; it is
            // kept in memory by the retain() above, but nothing is shared. The release() runs
            // either way.
            if (getParent() != nullptr) {
                afterCapture(success, path);
            }
            release();
        },
        table::FinalSettlement::kShotFile);
    // The button comes back after the rest time whether or not the capture succeeded.
    scheduleOnce([this](float) { m_pShare->setEnabled(true); }, kShareRest, "account_share_rest");
}

// A failed capture only shows a prompt, so the player can try again once the button is enabled.
// Otherwise the table number, own winnings and picture path go to the share call.
void Account::afterCapture(bool success, const std::string& path)
{
    if (!success) {
        PromptLayer::createObject("截屏失败，请重试");
        return;
    }
    Util::weChatResultShare(std::to_string(UserInfo::instance()->getNewTableId()), std::to_string(m_lOwnWin), path);
}

} // namespace hslzmj
