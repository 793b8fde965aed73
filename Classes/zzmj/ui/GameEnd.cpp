/*
 * Shows a private table's final results from the records in PokerData and lets the player share
 * them or leave. The first onEnter runs build, which lays out the panel and buttons, works out the
 * winner and the top discarder over the whole table, and then makes one column per chair. Heads
 * start from a default or saved picture; one that arrives later comes through notifySuccess, which
 * finds its frame in m_heads. Nodes are found again by tag, so the tags must stay distinct among
 * the children of one parent.
 */
#include "zzmj/ui/GameEnd.h"

#include "zzmj/PokerData.h"
#include "zzmj/ui/Result.h"

#include "table/SeatPanel.h"
#include "table/TextFit.h"

#include "core/HallRecords.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace zzmj {

using table::makeWidget;

namespace {

const char* const kFont = "微软雅黑";
const engine::Color4B kWhite{255, 255, 255, 255};
const engine::Color4B kGold{255, 192, 0, 255};

// The total's line stands this far above the column's bottom edge.
constexpr float kTotalBottom = 4;

// Draws the label smaller when it is wider than the room.
void fitWidth(engine::ui::Text* label, float room)
{
    // The scale is uniform, so the height shrinks too: a label 200 wide in a room of 150 gets
    // 0.75. One that fits keeps its scale, and the zero test guards the division.
    const float width = label->getContentSize().width;
    if (width > room && width > 0) {
        label->setScale(room / width);
    }
}

} // namespace

GameEnd* GameEnd::create()
{
    return makeWidget<GameEnd>();
}

// Null until build has added the panel, and for a chair that has no column.
engine::Node* GameEnd::getColumn(int chair) const
{
    const engine::Node* panel = getChildByTag(kPanelTag);
    return panel != nullptr ? panel->getChildByTag(kColumnTag + chair) : nullptr;
}

// The discard counts are widened to 64 bits so that they can go through the same winnerOf as the
// totals.
int GameEnd::topDiscarderOf(const std::array<RoomNewTableOffRecord, kChairCount>& records)
{
    std::vector<std::int64_t> discards;
    for (const RoomNewTableOffRecord& record : records) {
        discards.push_back(record.dianpao);
    }
    return winnerOf(discards);
}

void GameEnd::onEnter()
{
    table::FinalSettlement::onEnter();
    // Built before observing, so that notifySuccess finds the head frames in place. The observer
    // is set on each entry, the content only once.
    if (!m_bBuilt) {
        m_bBuilt = true;
        build();
    }
    observeFaces([this](void* record) { notifySuccess(record); });
}

void GameEnd::exit()
{
    ZTInfo("GameEndView", "%s", "exit");
    // The extra reference keeps this object alive until leaveGame has returned, even if leaving
    // drops the last other one.
    retain();
    leaveGame(false);
    release();
}

void GameEnd::build()
{
    setLogTag("GameEndView");
    const engine::Size v = VisibleRect::getVisibleRect().size;
    setContentSize(v);
    engine::ui::Layout* full = engine::ui::Layout::create();
    full->setContentSize(v);
    // The full-screen layer swallows touches beside the panel, so they do not reach what lies
    // beneath this view.
    full->setTouchEnabled(true);
    full->setSwallowTouches(true);
    full->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            ZTInfo("DismissTip ", "click full layout, DismissTip-reference=%d", static_cast<int>(getReferenceCount()));
        }
    });
    addChild(full, 0);

    engine::Sprite* background = engine::Sprite::create("zzmj/bg/game_end.jpg");
    const engine::Size b = background->getContentSize();
    engine::ui::Layout* panel = engine::ui::Layout::create();
    // The panel takes the background's size, not the screen's, so positions on it are measured
    // against the art.
    panel->setContentSize(b);
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition({v.width / 2, v.height / 2});
    panel->addTouchEventListener([](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            ZTInfo("DismissTip ", "%s", "click bg layout");
        }
    });
    addChild(panel, 1, kPanelTag);
    background->setPosition({b.width / 2, b.height / 2});
    panel->addChild(background, 0);

    PokerData* data = PokerData::instance();
    UserInfo* user = UserInfo::instance();
    table::addDialogImage(panel, "zzmj/bg/translucence_bg.png", {b.width / 2, b.height}, {0.5f, 1});
    table::addDialogText(panel, gameCountText(data->getCurrentGameCount()), 40,
                         {b.width / 2 - 470, b.height / 2 + 315}, {0.5f, 0.5f}, -1, kWhite, kFont);
    table::addDialogImage(panel, "zzmj/gameEnd/game_end_name.png", {b.width / 2, b.height}, {0.5f, 1}, 1);
    table::addDialogText(panel, "房间号: " + std::to_string(user->getNewTableId()), 30, {b.width - 200, b.height / 2 + 315},
                         {0.5f, 0.5f}, -1, kWhite, kFont);

    // The panel is centred on the screen, so b.height / 2 - v.height / 2 is the screen's bottom
    // edge in panel coordinates. With a panel 720 high on a screen of 640 that edge is at 40, and
    // the bar stands at 50.
    engine::Sprite* bar = table::addDialogImage(panel, "zzmj/gameEnd/button_bg.png",
                                                {b.width / 2, b.height / 2 - v.height / 2 + 10}, {0.5f, 0}, 1);
    const engine::Size barSize = bar->getContentSize();
    // The handler reads m_ownTotal when the share happens; at this point the columns that set it
    // are not built yet.
    engine::ui::Button* shareButton = addShareButton(
        bar, "zzmj/button/btn_share_normal.png", "zzmj/button/btn_share_pressed.png",
        {barSize.width / 2 - 170, barSize.height / 2}, [this](const std::string& path) {
            const std::string number = std::to_string(UserInfo::instance()->getNewTableId());
            const std::string total = std::to_string(m_ownTotal);
            ZTInfo("GameEndView", "share, table=%s, score=%s, path=%s", number.c_str(), total.c_str(), path.c_str());
            Util::weChatResultShare(number, total, path);
        });
    engine::ui::Button* exitButton =
        addExitButton(bar, "zzmj/gameEnd/btn_exit_normal.png", "zzmj/gameEnd/btn_exit_pressed.png",
                      {barSize.width / 2 + 170, barSize.height / 2}, [this] { exit(); });
    // When entered from the table list there is nothing to share here, and the exit button moves
    // to the middle of the bar.
    if (user->getEnterGameType() == ENTER_GAME_TABLE_LIST) {
        shareButton->setVisible(false);
        exitButton->setPositionX(barSize.width / 2);
    }

    std::vector<std::int64_t> totals;
    for (const RoomNewTableOffRecord record : data->m_finalRecords) {
        // push_back takes a reference, which must not bind to the packed record's unaligned total,
        // so the value goes through a local.
        const std::int64_t total = record.lTotalScore;
        totals.push_back(total);
    }
    // Both marks need all the records, so they are settled before any single column is built.
    const int winner = winnerOf(totals);
    const int topDiscarder = topDiscarderOf(data->m_finalRecords);
    for (int chair = 0; chair < kChairCount; ++chair) {
        buildColumn(chair, chair == winner, chair == topDiscarder);
    }
}

// Needs the panel from build, since the column is attached to it by tag lookup. It also records
// the chair's head frame and, for the own chair, the total to share.
void GameEnd::buildColumn(int chair, bool winner, bool topDiscarder)
{
    PokerData* data = PokerData::instance();
    // A copy: the packed wire record's 64-bit total is not aligned.
    const RoomNewTableOffRecord record = data->m_finalRecords[static_cast<std::size_t>(chair)];
    engine::Node* panel = getChildByTag(kPanelTag);
    // Columns start 530 left of the panel's middle and step by 285: chair 0 at -530, chair 1 at
    // -245, chair 2 at 40.
    const engine::Size b = panel->getContentSize();
    // From its left edge: centred there, the first column would hang off the screen's left edge.
    engine::Sprite* column = table::addDialogImage(
        panel, "zzmj/gameEnd/cards_bg.png", {b.width / 2 - 530 + 285 * static_cast<float>(chair), b.height / 2 + 50},
        {0, 0.5f}, 2, kColumnTag + chair);
    const engine::Size size = column->getContentSize();
    // A record with user ID 0 has no player. Everything below must allow for null: the face falls
    // back to 0 and the ID line shows the chair number.
    const PokerPlayerInfoPtr player = record.dwUserID != 0 ? data->getPlayerInfo(record.dwUserID) : nullptr;

    // Inside the column's top: above it, the opener's crown would run into the round number.
    engine::Sprite* frame = table::addDialogImage(column, "zzmj/sparrow/headend_bg.png", {size.width / 2, size.height - 5},
                                                  {1, 1}, 1, kHeadFrameTag);
    // Kept for notifySuccess. The pointer does not own the frame, which lives as a child of its
    // column.
    m_heads[static_cast<std::size_t>(chair)] = frame;
    const int face = player ? player->m_wFaceID : 0;
    const bool male = player && player->m_userHead.cbGender != 0;
    // Drawn before the saved picture is tried, so a missing, empty or undecodable file still
    // leaves a head in the frame.
    showDefaultHead(frame, face, male);
    const std::string saved = table::SeatPanel::savedHeadPath(record.dwUserID);
    if (player && engine::FileUtils::getInstance()->isFileExist(saved)) {
        const std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getDataFromFile(saved);
        if (engine::Sprite* custom = bytes.empty() ? nullptr : engine::Sprite::createWithImageData(bytes.data(), bytes.size())) {
            const engine::Size fs = frame->getContentSize();
            custom->setScale(0.7f);
            custom->setPosition({fs.width / 2, fs.height / 2});
            frame->addChild(custom, 1, kSavedHeadTag);
            // Hidden rather than removed, as the saved picture is drawn over the same spot.
            frame->getChildByTag(kHeadTag)->setVisible(false);
        }
    }
    // Asked for even when a saved picture is already shown; a picture that arrives then replaces
    // it.
    if (player && player->m_dwCustomFaceID != 0) {
        SendMsg::queryCustomFace(player->m_dwCustomFaceID);
    }
    // An opener ID of 0xFFFF gives no crown, whatever the record holds.
    if (record.dwUserID == data->getOpenUserID() && data->getOpenUserID() != 0xFFFF) {
        const engine::Size fs = frame->getContentSize();
        table::addDialogImage(frame, "zzmj/gameEnd/crown.png", {fs.width / 2, fs.height - 35}, {0.5f, 0}, 2, kCrownTag);
    }

    // The head frame ends at the column's middle, so the text starts just right of it and stops 4
    // short of the edge: a column 270 wide gives textX 140 and a room of 126.
    const float textX = size.width / 2 + 5;
    const float textRoom = size.width - textX - 4;
    engine::ui::Text* name =
        table::addDialogText(column, "", 24, {textX, size.height - 50}, {0, 0.5f}, kNameTag, kGold, kFont);
    table::setTextWithin(name, settlementName(player, chair), textRoom);
    const std::string id = player ? "ID:" + std::to_string(player->m_userHead.gameID) : "ID:" + std::to_string(chair);
    ZTInfo("GameEndView", "gameID=%d", player ? static_cast<int>(player->m_userHead.gameID) : chair);
    // An ID is no use cut short: a long one is drawn smaller to stay beside the head.
    fitWidth(table::addDialogText(column, id, 24, {textX, size.height - 100}, {0, 0.5f}, kGameIdTag, kGold, kFont),
             textRoom);

    // The total stands on the column's bottom and its label on the total, not at 50: two lines of
    // that size do not fit under the counters there. Eleven digits and a sign do not fit the
    // column's width at full size, and the label shrinks to stay under the last counter.
    engine::ui::Text* total = table::addDialogText(column, std::to_string(static_cast<long long>(record.lTotalScore)), 50,
                                                   {size.width / 2, kTotalBottom}, {0.5f, 0.5f}, kTotalTag, kGold, kFont);
    const float totalLine = total->getContentSize().height;
    total->setPositionY(kTotalBottom + totalLine / 2);
    fitWidth(total, size.width - 20);
    const float labelBottom = kTotalBottom + totalLine + 1;
    engine::ui::Text* label =
        table::addDialogText(column, "总成绩", 50, {size.width / 2, labelBottom}, {0.5f, 0}, -1, kGold, kFont);
    // Only the own chair's column sets the figure that is shared.
    if (chair == settlementChair()) {
        m_ownTotal = record.lTotalScore;
    }
    const char* const labels[5] = {"自摸次数", "接炮次数", "点炮次数", "暗杠次数", "明杠次数"};
    // Paired with the labels by index, and also with the tags from kCounterTag on, so the three
    // orders must change together.
    const std::uint32_t counters[5] = {record.zimo, record.jiepao, record.dianpao, record.anGang, record.mingGang};
    float countersBottom = size.height;
    for (int i = 0; i < 5; ++i) {
        // The lines run from 100 above the column's middle down to 100 below it, 50 apart.
        const float y = size.height / 2 + 100 - 50 * static_cast<float>(i);
        engine::ui::Text* line =
            table::addDialogText(column, labels[i], 26, {size.width / 3, y}, {0.5f, 0.5f}, -1, kWhite, kFont);
        table::addDialogText(column, std::to_string(counters[i]), 26, {size.width - 30, y}, {1, 0.5f}, kCounterTag + i,
                             kWhite, kFont);
        // Overwritten on each pass, so after the loop it holds the lower edge of the last counter.
        countersBottom = y - line->getContentSize().height / 2;
    }
    // The label is anchored at its bottom, so shrinking pulls its top down, away from the
    // counters. A room of zero or less is passed over, as it would make the scale zero or
    // negative.
    const float labelRoom = countersBottom - 1 - labelBottom;
    if (labelRoom > 0 && label->getContentSize().height > labelRoom) {
        label->setScale(labelRoom / label->getContentSize().height);
    }
    if (winner) {
        // In the top right corner, opposite the top discarder's mark: lower down it would cover
        // the counters.
        table::addDialogImage(column, "zzmj/gameEnd/game_end_winner.png", {size.width - 4, size.height - 4}, {1, 1}, 3,
                              kWinnerTag);
    }
    // One chair can carry both marks, which is why they sit in opposite corners.
    if (topDiscarder) {
        table::addDialogImage(column, "zzmj/gameEnd/game_end_max_pao.png", {0, size.height}, {0, 1}, 3, kTopDiscarderTag);
    }
}

// Replaces only the default head, never a custom one beside it. The game's own picture for the
// face is preferred, with the seat panel's default when that file does not exist. The new sprite
// starts visible, even if the one it replaces was hidden.
void GameEnd::showDefaultHead(engine::Sprite* frame, int faceId, bool male)
{
    frame->removeChildByTag(kHeadTag);
    std::string file = "zzmj/sparrow/head/" + std::to_string(faceId) + ".png";
    if (!engine::FileUtils::getInstance()->isFileExist(file)) {
        file = table::SeatPanel::defaultHeadFile(faceId, male);
    }
    engine::Sprite* head = engine::Sprite::create(file);
    const engine::Size fs = frame->getContentSize();
    head->setScale(0.7f);
    head->setPosition({fs.width / 2, fs.height / 2});
    frame->addChild(head, 0, kHeadTag);
}

// Matches the picture to a chair by user ID and stops at the first match; a null record or a user
// who is not in the final records changes nothing.
void GameEnd::notifySuccess(const void* object)
{
    const auto* record = static_cast<const HallFaceImageRecord*>(object);
    if (record == nullptr) {
        return;
    }
    PokerData* data = PokerData::instance();
    for (int chair = 0; chair < kChairCount; ++chair) {
        if (data->m_finalRecords[static_cast<std::size_t>(chair)].dwUserID != record->dwUserID) {
            continue;
        }
        engine::Sprite* frame = m_heads[static_cast<std::size_t>(chair)];
        // The frames start out null and are filled as the columns are built.
        if (frame == nullptr) {
            ZTInfo("GameEndView", "no head bg!index=%d", chair);
            PromptLayer::createObject("无法找到头像背景!");
            return;
        }
        // The old custom head goes before the new data is decoded, so two never overlap. The
        // default may be hidden at this point, so a failed decode has to draw it afresh or the
        // frame would stay empty.
        frame->removeChildByTag(kSavedHeadTag);
        engine::Sprite* head = engine::Sprite::createWithImageData(record->cbImage, sizeof record->cbImage);
        if (head == nullptr) {
            const PokerPlayerInfoPtr player = data->getPlayerInfo(record->dwUserID);
            showDefaultHead(frame, player ? player->m_wFaceID : 0, player && player->m_userHead.cbGender != 0);
            return;
        }
        // Same arrangement as in buildColumn: the default is hidden and the custom picture sits
        // one layer above it.
        if (engine::Node* fallback = frame->getChildByTag(kHeadTag)) {
            fallback->setVisible(false);
        }
        const engine::Size fs = frame->getContentSize();
        head->setScale(0.7f);
        head->setPosition({fs.width / 2, fs.height / 2});
        frame->addChild(head, 1, kSavedHeadTag);
        return;
    }
}

} // namespace zzmj
