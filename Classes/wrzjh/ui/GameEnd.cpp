/*
 * Builds the closing screen of a private table: a dimmed full-screen layer, a background picture,
 * share and exit buttons and a horizontal list of player panels. build reads the final records and
 * the players from GameData, collects one total per chair to find the winner, and then lets
 * addPanel fill the list chair by chair. A panel starts with a saved or default head and leaves
 * its holder in m_pHeadBg, so that notifySuccess can swap in a custom picture that arrives later.
 * The share button sends m_lMyScore, which addPanel stores for the user's own chair.
 */
#include "wrzjh/ui/GameEnd.h"

#include "wrzjh/GameData.h"
#include "wrzjh/GameMessageController.h"

#include "table/SeatPanel.h"
#include "table/TableDialog.h"

#include "core/DataManager.h"
#include "core/HallRecords.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace wrzjh {

namespace {

const char* const kTag = "GameEndView";
const engine::Color4B kWhite{255, 255, 255, 255};
const engine::Color4B kGold{255, 192, 0, 255};
// Head pictures of any size are scaled to this width, measured in the panel's own space before the
// panel's scale.
constexpr float kHeadWidth = 80;

// As at the seats: the face's picture, else the default of the shown player's gender.
std::string defaultHead(const GamePlayerInfoPtr& player)
{
    // A null player is allowed and gives face -1 with the gender flag false, so callers can pass a
    // failed lookup straight in.
    return table::SeatPanel::defaultHeadFile(player ? player->m_wFaceID : -1, player && player->m_userHead.cbGender != 0);
}

// Our frame's border and the room the list keeps from it.
constexpr float kFrameInset = 20;
constexpr float kListInset = 40;

} // namespace

GameEnd* GameEnd::create()
{
    return table::makeWidget<GameEnd>();
}

void GameEnd::onEnter()
{
    enterOnce([this] { build(); }, [this](void* record) { notifySuccess(record); });
}

void GameEnd::exit()
{
    ZTInfo(kTag, "%s", "exit");
    GameMessageController::instance()->clearMainScene(false);
}

// Null has two meanings here: the chair is out of range, or addPanel skipped it because its record
// had no user.
engine::Node* GameEnd::panelOf(int chair) const
{
    return chair >= 0 && chair < GameData::kChairCount ? m_pPanels[static_cast<std::size_t>(chair)] : nullptr;
}

// Order matters: the list has to exist before addPanel pushes items into it, and all totals have
// to be known before the first panel can be told whether it is the winner's.
void GameEnd::build()
{
    setLogTag(kTag);
    setShotFile(kShot);
    const engine::Size v = VisibleRect::getVisibleRect().size;
    setContentSize(v);
    setTouchEnabled(true);
    setSwallowTouches(true);
    // The table behind stays dimmed where the background does not reach.
    setBackGroundColorType(BackGroundColorType::SOLID);
    setBackGroundColor({8, 16, 24});
    setBackGroundColorOpacity(220);

    // The picture is centred on the screen but may be taller or shorter than it, so the edges are
    // worked out below. With a picture 800 high on a screen 720 high, top is 360 + 400 = 760 and
    // foot is 400 - 360 = 40.
    engine::Sprite* bg = table::addDialogImage(this, "wrzjh/gameEnd/game_end.jpg", {v.width / 2, v.height / 2}, {0.5f, 0.5f}, 0,
                                               kBackgroundTag);
    const float W = bg->getContentSize().width;
    const float H = bg->getContentSize().height;
    // Heights measured from the screen's top and foot, in the background's space.
    const float top = v.height / 2 + H / 2;
    const float foot = H / 2 - v.height / 2;
    table::addDialogImage(bg, "wrzjh/bg/translucence_bg.png", {W / 2, top - 5}, {0.5f, 1});
    engine::Sprite* title = table::addDialogImage(bg, "wrzjh/gameEnd/game_end_name.png", {W / 2, top}, {0.5f, 1}, 1);
    char room[48];
    std::snprintf(room, sizeof room, "房间号: %d", static_cast<int>(UserInfo::instance()->getNewTableId()));
    // Right of the title, clear of the exit button at the screen's right edge.
    engine::ui::Text* number = table::addDialogText(bg, room, 30, {W / 2 + v.width / 2 - 230, 0}, {1, 1}, -1, kWhite);
    number->setLocalZOrder(1);
    // The title hangs from its top edge, so its middle is half its height lower. The number is
    // anchored at its top too, and adding half its own height puts both middles on one line.
    number->setPositionY(title->getPositionY() - title->getContentSize().height / 2 + number->getContentSize().height / 2);
    engine::Sprite* strip = table::addDialogImage(bg, "wrzjh/gameEnd/button_bg.png", {W / 2, foot + 10}, {0.5f, 0});
    strip->setVisible(false);
    // The texts are made when the callback runs, not here. That is why the button can be created
    // before addPanel has set m_lMyScore.
    engine::ui::Button* share = addShareButton(
        this, "wrzjh/gameEnd/btn_share2_normal.png", "wrzjh/gameEnd/btn_share2_pressed.png", {v.width / 2, 20},
        [this](const std::string& path) {
            char roomText[32];
            char score[32];
            std::snprintf(roomText, sizeof roomText, "%ld", static_cast<long>(UserInfo::instance()->getNewTableId()));
            std::snprintf(score, sizeof score, "%lld", static_cast<long long>(m_lMyScore));
            Util::weChatResultShare(roomText, score, path);
        });
    share->setAnchorPoint({0.5f, 0});
    // Sharing is offered only when the table was not entered from the table list and the invite
    // switch is on.
    const bool ordinary = UserInfo::instance()->getEnterGameType() == ENTER_GAME_TABLE_LIST;
    share->setVisible(!ordinary && DataManager::getInstance()->m_nInviteShareSwitch != 0);
    // Inside the frame's top right corner: our frame is narrower than the screen.
    engine::ui::Button* exitButton = addExitButton(bg, "wrzjh/gameEnd/btn_exit_normal.png", "wrzjh/gameEnd/btn_exit_pressed.png",
                                                   {W - kFrameInset, H - kFrameInset}, [this] { exit(); });
    exitButton->setAnchorPoint({1, 1});
    engine::Sprite* left = table::addDialogImage(bg, "wrzjh/bg/widget.png", {0, foot}, {0, 0});
    (void)left;
    engine::Sprite* right = table::addDialogImage(bg, "wrzjh/bg/widget.png", {W, foot}, {1, 0});
    right->setFlippedX(true);

    m_pList = engine::ui::ListView::create();
    m_pList->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    m_pList->setBounceEnabled(true);
    m_pList->setGravity(engine::ui::ListView::Gravity::CENTER_VERTICAL);
    // Five items of 240 with four gaps of 3 take 1212, just over the 1200 at which the list's
    // width is capped below.
    m_pList->setItemsMargin(3);
    // The list ends inside the frame; five panels are wider than it and scroll.
    m_pList->setContentSize({std::min(1200.0f, W - 2 * kListInset), 460});
    m_pList->setAnchorPoint({0, 0});
    m_pList->setPosition(kListInset, foot + 200);
    bg->addChild(m_pList, 2);

    GameData* data = GameData::instance();
    // Every chair adds an entry, with 0 for an empty one, so that an index in totals is also a
    // chair number and winnerOf's answer can be compared with the chair.
    std::vector<std::int64_t> totals;
    for (int chair = 0; chair < GameData::kChairCount; ++chair) {
        const RoomNewTableOffRecord record = data->m_bigSettlement[static_cast<std::size_t>(chair)];
        const GamePlayerInfoPtr player = data->getPlayerInfoBySeatId(chair);
        totals.push_back(player ? static_cast<std::int64_t>(record.lTotalScore) : 0);
    }
    const int winner = winnerOf(totals);
    for (int chair = 0; chair < GameData::kChairCount; ++chair) {
        addPanel(chair, chair == winner);
    }
}

// Adds the panel of one chair and fills the chair's slots in m_pHeadBg and m_pPanels. The player
// is looked up by the record's user ID, and with no user or no player both slots stay null and the
// list gets no item.
void GameEnd::addPanel(int chair, bool winner)
{
    GameData* data = GameData::instance();
    const RoomNewTableOffRecord record = data->m_bigSettlement[static_cast<std::size_t>(chair)];
    const GamePlayerInfoPtr player = data->getPlayerInfo(record.dwUserID);
    if (!player || record.dwUserID == 0) {
        return;
    }
    auto* item = engine::ui::Layout::create();
    item->setContentSize({240, 460});
    engine::Sprite* panel = table::addDialogImage(item, "wrzjh/gameEnd/cards_bg.png", {}, {0, 0}, 0, kPanelTag);
    // Everything added to the panel is placed in the picture's unscaled space and shrinks with it:
    // a head 80 wide takes 56.8 in the list item.
    panel->setScale(0.71f);
    const float w = panel->getContentSize().width;
    const float h = panel->getContentSize().height;

    // An empty node marks the centre of the head. Pictures can then be replaced inside it while
    // the border above, at a higher z order, is left alone.
    auto* holder = engine::Node::create();
    holder->setAnchorPoint({0, 0});
    holder->setPosition(w / 2 - 40, h - 75);
    panel->addChild(holder, 1);
    m_pHeadBg[static_cast<std::size_t>(chair)] = holder;
    table::addDialogImage(panel, "head/head_border.png", {w / 2 - 40, h - 75}, {0.5f, 0.5f}, 2)->setScale(0.8f);
    if (record.dwUserID == data->m_dwOpenerUserID) {
        // Over the head, inside the panel's top edge, so that the list does not cut it off.
        table::addDialogImage(panel, "wrzjh/gameEnd/endfangzhu.png", {w / 2 - 40, h - 4}, {0.5f, 1}, 3, kOwnerTag);
    }
    const std::string saved = table::SeatPanel::savedHeadPath(record.dwUserID);
    // The file may exist and still not load as a picture, so a trial sprite is made first. If that
    // fails, the player is treated as having no saved head.
    if (engine::FileUtils::getInstance()->isFileExist(saved) && engine::Sprite::create(saved) != nullptr) {
        showHead(holder, saved, true);
    } else {
        // The custom picture replaces the fallback when it comes.
        if (player->m_dwCustomFaceID != 0) {
            SendMsg::queryCustomFace(player->m_dwCustomFaceID);
        }
        showHead(holder, defaultHead(player), false);
    }

    table::addDialogText(panel, player->m_strNickName, 24, {w / 2 + 20, h - 50}, {0, 0.5f}, kNameTag, kWhite);
    table::addDialogText(panel, std::to_string(player->m_userHead.gameID), 24, {w / 2 + 20, h - 100}, {0, 0.5f}, kGameIdTag, kGold);
    // The caption stands on y 60 and the total below hangs from the same y 60, so the two lines
    // meet there whatever their heights.
    table::addDialogText(panel, "总成绩", 40, {w / 2, 60}, {0.5f, 0}, -1, kGold);
    char total[32];
    std::snprintf(total, sizeof total, "%lld", static_cast<long long>(record.lTotalScore));
    table::addDialogText(panel, total, 40, {w / 2, 60}, {0.5f, 1}, kTotalTag, kGold);
    const char* const titles[] = {"最高赢点", "最高连胜", "胜局"};
    const std::uint32_t values[] = {record.dwWinMax, record.dwLinWinCount, record.dwWinCount};
    for (int k = 0; k < 3; ++k) {
        // The rows go down in steps of 51 around the middle of the panel: h / 2 + 46, h / 2 - 5
        // and h / 2 - 56.
        const float y = h / 2 + 46 - 51 * static_cast<float>(k);
        table::addDialogText(panel, titles[k], 26, {w / 2 - 20, y}, {1, 0.5f}, -1, kWhite);
        // The rows take tags 6, 7 and 8. A fourth row would collide with kOwnerTag, which is 9.
        table::addDialogText(panel, std::to_string(values[k]), 26, {w / 2 + 10, y}, {0, 0.5f}, kCounterTag + k, kWhite);
    }
    if (winner) {
        table::addDialogImage(panel, "wrzjh/gameEnd/game_end_winner.png", {w - 40, h / 2 - 100}, {1, 0.5f}, 3, kWinnerTag);
    }
    // Only the chair the user holds now counts for the share.
    if (chair == UserInfo::instance()->m_wChairID) {
        m_lMyScore = record.lTotalScore;
    }
    m_pPanels[static_cast<std::size_t>(chair)] = item;
    m_pList->pushBackCustomItem(item);
}

void GameEnd::showHead(engine::Node* holder, const std::string& file, bool sprite)
{
    // The old picture goes first, so the holder never has two children under kHeadTag. If the new
    // one cannot be created, the holder stays empty.
    holder->removeChildByTag(kHeadTag);
    engine::Node* head = nullptr;
    if (sprite) {
        head = engine::Sprite::create(file);
    } else {
        auto* view = engine::ui::ImageView::create(file);
        view->setTouchEnabled(false);
        head = view;
    }
    if (head == nullptr) {
        return;
    }
    // The lower bound of 1 prevents a division by zero for an empty picture. One 160 wide gets the
    // scale 0.5; the height follows in proportion.
    head->setScale(kHeadWidth / std::max(1.0f, head->getContentSize().width));
    head->setAnchorPoint({0.5f, 0.5f});
    head->setPosition(0, 0);
    holder->addChild(head, 0, kHeadTag);
}

// Handles a picture that came in after the panels were built. A negative slot from faceSlot means
// that the record is ignored; otherwise the slot must be one whose holder exists, as it is used
// below without a null test.
void GameEnd::notifySuccess(const void* object)
{
    GameData* data = GameData::instance();
    const int chair = faceSlot(object, data->m_bigSettlement.data(), data->m_bigSettlement.size(), {m_pHeadBg.begin(), m_pHeadBg.end()});
    if (chair < 0) {
        return;
    }
    const auto* record = static_cast<const HallFaceImageRecord*>(object);
    engine::Node* holder = m_pHeadBg[static_cast<std::size_t>(chair)];
    holder->removeChildByTag(kHeadTag);
    engine::Sprite* head = engine::Sprite::createWithImageData(record->cbImage, sizeof record->cbImage);
    if (head == nullptr) {
        // The bytes did not decode, and the old head is already gone, so the default one is put in
        // its place.
        showHead(holder, defaultHead(data->getPlayerInfo(record->dwUserID)), false);
        return;
    }
    head->setScale(kHeadWidth / std::max(1.0f, head->getContentSize().width));
    head->setPosition(0, 0);
    holder->addChild(head, 0, kHeadTag);
}

} // namespace wrzjh
