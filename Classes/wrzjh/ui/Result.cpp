/*
 * Builds the dialog shown at the end of a round, in one pass from the game data. Result::build
 * lays a veil over the screen, then the panel with its title strip and button bar, then one list
 * row for each chair with a player. The rows come before the outcome picture and the animation
 * because the loop over the chairs is what sets m_bWon. Later changes to the game data don't reach
 * an open dialog.
 */
#include "wrzjh/ui/Result.h"

#include "wrzjh/Amount.h"
#include "wrzjh/GameData.h"
#include "wrzjh/GameLogic.h"
#include "wrzjh/ui/CardLoader.h"

#include "table/TableDialog.h"
#include "table/TextFit.h"

#include "table/FinalSettlement.h"

#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <array>
#include <cstdio>

namespace wrzjh {

namespace {
constexpr float kRowHeight = 100;
// Cards are drawn at this scale, but the offsets in build use 0.2 of the picture's width, so
// neighbouring cards overlap.
constexpr float kCardScale = 0.3f;
// Five rows of 100 with four margins of 4 take 516, against a list height of 500.
constexpr float kRowMargin = 4;
// The armatures live beside the panel's pictures.
} // namespace

// Returns null if the base dialog can't be set up; otherwise the dialog is autoreleased and must
// be added to a parent. The listener may be null, and if given must outlive the dialog. The data
// must not be null, as build reads it without a check.
Result* Result::create(ResultListener* listener, GameData* data)
{
    auto* dialog = new Result();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    dialog->m_pListener = listener;
    dialog->setHandler("Result", [listener](int event) {
        if (listener != nullptr) {
            listener->onResultEvent(event);
        }
    });
    dialog->build(data);
    return dialog;
}

void Result::build(GameData* data)
{
    const engine::Rect visible = VisibleRect::getVisibleRect();
    const float W = visible.size.width;
    const float H = visible.size.height;
    const float cx = W / 2;
    const float cy = H / 2;
    auto* veil = engine::ui::Layout::create();
    veil->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    veil->setBackGroundColor({0, 0, 0});
    veil->setBackGroundColorOpacity(153);
    veil->setContentSize(visible.size);
    veil->setPosition(visible.origin);
    // The veil takes the touches, so the table behind can't be played while the result is open.
    // Its opacity of 153 out of 255 is 60 percent.
    veil->setTouchEnabled(true);
    addChild(veil);

    engine::Sprite* panel = table::addDialogImage(this, "wrzjh/gameEnd/game_end.jpg", {W / 2, H / 2});
    const engine::Size ps = panel->getContentSize();
    engine::Sprite* strip = table::addDialogImage(panel, "wrzjh/gameEnd/translucence_bg.png", {ps.width / 2, ps.height - 20}, {0.5f, 1});
    // The strip is anchored at its top edge, so half its height is taken off to get the middle
    // line, on which the texts, the outcome picture and the animation are placed.
    const float stripY = strip->getPositionY() - strip->getContentSize().height / 2;
    engine::Sprite* bar = table::addDialogImage(panel, "wrzjh/gameEnd/button_bg.png", {ps.width / 2, 10}, {0.5f, 0});
    const engine::Size bs = bar->getContentSize();

    char text[64];
    std::snprintf(text, sizeof text, "第%u局", data->getCurrentGameCount());
    table::addDialogText(panel, text, 40, {ps.width / 2 + strip->getContentSize().width / 2 - 60, stripY}, {1, 0.5f});
    std::snprintf(text, sizeof text, "房间号:%u", UserInfo::instance()->getNewTableId());
    table::addDialogText(panel, text, 40, {ps.width / 2 - 100, stripY}, {1, 0.5f});

    // Only a table not entered from the table list offers the share button.
    const bool privateTable = UserInfo::instance()->getEnterGameType() != ENTER_GAME_TABLE_LIST;
    engine::ui::Button* cont = table::addDialogButton(bar, "wrzjh/gameEnd/btn_continue_normal.png",
                                                      "wrzjh/gameEnd/btn_continue_pressed.png", {0, bs.height / 2},
                                                      kContinueTag, [this] { onEvent(1); });
    const float bw = cont->getContentSize().width;
    // The button is made at x 0 first because its width is needed here. With two buttons each
    // centre is half a width plus 40 from the middle: for a width of 200 that is 140 to either
    // side, leaving a gap of 80. A single button goes to the middle.
    cont->setPositionX(privateTable ? bs.width / 2 + bw / 2 + 40 : bs.width / 2);
    if (privateTable) {
        // The dialog stays open while the picture goes to WeChat.
        table::addDialogButton(bar, "wrzjh/gameEnd/btn_share2_normal.png", "wrzjh/gameEnd/btn_share2_pressed.png",
                               {bs.width / 2 - bw / 2 - 40, bs.height / 2}, kShareTag, [this, bar] {
                                   // The share button is looked up by its tag when pressed, since
                                   // it doesn't exist yet while this handler is being made.
                                   // Nothing is shared if the capture fails.
                                   table::shareScreenshot(
                                       this, dynamic_cast<engine::ui::Button*>(bar->getChildByTag(kShareTag)),
                                       [](bool success, const std::string& path) {
                                           if (success) {
                                               ZTInfo("Result", "afterCapture, path=%s", path.c_str());
                                               Util::weChatResultShare("", "", path);
                                           }
                                       },
                                       kShotFile);
                               });
    }

    UserInfo* user = UserInfo::instance();
    // The own player may have no chair any more when the result opens; the last chair held then
    // tells which row is theirs.
    const int own = user->m_wChairID != GameData::kNoChair ? user->m_wChairID : user->m_wLastChairID;
    // Counted before the rows are built, since each row needs the total to decide whether hand
    // kinds are shown.
    int outCount = 0;
    for (int i = 0; i < GameData::kChairCount; ++i) {
        outCount += data->m_bOut[static_cast<std::size_t>(i)] != 0 ? 1 : 0;
    }
    // Five rows and their margins are taller than the list: it scrolls.
    auto* list = engine::ui::ListView::create();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setContentSize({847, 500});
    list->setBounceEnabled(true);
    list->setGravity(engine::ui::ListView::Gravity::CENTER_VERTICAL);
    list->setItemsMargin(kRowMargin);
    list->setPosition({65, 100});
    panel->addChild(list);
    m_pList = list;
    CGameLogic logic;
    for (int i = 0; i < GameData::kChairCount; ++i) {
        GamePlayerInfoPtr record = data->getPlayerInfo(data->getUserID(i));
        // An empty chair gets no row, so a row's place in the list is not its chair number.
        if (record == nullptr) {
            continue;
        }
        const bool out = data->m_bOut[static_cast<std::size_t>(i)] != 0;
        const long long r = record->m_llRoundScore;
        // A score of 0 doesn't count as won here, though the row's amount below is drawn in the
        // winning digits from 0 upwards.
        if (r > 0 && i == own) {
            m_bWon = true;
        }
        auto* row = engine::ui::Layout::create();
        row->setContentSize({847, kRowHeight});
        engine::Sprite* bg = table::addDialogImage(row, "wrzjh/bg/game_end_cards_bg.png", {0, 55}, {0, 0.5f});
        const engine::Size gs = bg->getContentSize();
        auto* name = table::addDialogText(bg, "", 20, {50, gs.height - 3}, {0, 1});
        std::snprintf(text, sizeof text, "%d", i);
        // A player without a nickname is shown by the chair number, so no row is left nameless.
        table::setTextWithin(name, record->m_strNickName.empty() ? std::string(text) : record->m_strNickName, 160);
        // A copy, so that filling in the backs below doesn't change the player's record.
        std::vector<std::uint8_t> hand = record->m_handCards;
        // A hand the server did not show (given up, or lost a compare) is three backs.
        if (hand.empty()) {
            hand.assign(3, 0);
        }
        float lastX = 90;
        float lastY = gs.height / 2 - 15;
        for (std::size_t k = 0; k < hand.size() && k < 3; ++k) {
            engine::ui::ImageView* card = hand[k] != 0 ? CardLoader::getCard(CARD_TYPE_SHOW, hand[k]) : nullptr;
            if (card == nullptr) {
                card = engine::ui::ImageView::create(CardLoader::kBack);
            }
            card->setScale(kCardScale);
            // Distance between cards. For a picture 150 wide it is 26, while the card itself is
            // drawn 45 wide, so the cards stand at x 90, 116 and 142, each partly over the one
            // before.
            const float step = card->getContentSize().width * 0.2f - 4;
            lastX = 90 + static_cast<float>(k) * step;
            card->setPosition({lastX, lastY});
            bg->addChild(card);
            if (k == 2) {
                // After the third card lastX moves on to where the kind picture goes: in the same
                // example from 142 by 70 to 212.
                lastX += card->getContentSize().width * 0.2f + 40;
            }
        }
        if (hand.size() == 3) {
            std::array<unsigned char, 3> sorted{hand[0], hand[1], hand[2]};
            logic.SortCardList(sorted.data(), 3);
            const int kind = logic.GetCardType(sorted.data(), 3);
            std::string file;
            // The kind is shown only if at least two players stayed in. When four of five are out,
            // the last one won without a compare, and the row has cards but no kind. A hand with
            // unknown cards is also left without one when its kind falls outside the range. A
            // player who is out gets the other picture instead, whatever the cards are.
            if (!out && kind >= CT_SINGLE && kind <= CT_SPECIAL && 5 - outCount > 1) {
                std::snprintf(text, sizeof text, "wrzjh/cardtype/card_type%d.png", kind);
                file = text;
            } else if (out) {
                file = "wrzjh/cardtype/qp.png";
            }
            if (!file.empty()) {
                table::addDialogImage(bg, file, {lastX, lastY})->setScale(0.5f);
            }
        }
        std::snprintf(text, sizeof text, "下注数:%lld", static_cast<long long>(record->m_llTotalBet));
        table::addDialogText(bg, text, 28, {gs.width / 2, gs.height / 2}, {0.5f, 0.5f}, -1, {255, 255, 255, 255}, "Arial");
        // The dealer's icon goes on the row whose chair is the banker's.
        if (i == data->m_wBankerUser) {
            table::addDialogImage(bg, "wrzjh/dealer_icon.png", {30, gs.height / 2});
        }
        // The picture holds its characters in order from "/", the one just before "0" in ASCII, so
        // the leading "/" draws the first glyph of the strip, ahead of the digits. Gain or loss is
        // told by the choice of picture, so the number itself is written without its sign.
        std::snprintf(text, sizeof text, "/%lld", static_cast<long long>(absAmount(r)));
        auto* amount = engine::ui::TextAtlas::create(text, r >= 0 ? "wrzjh/fonts/end_num_win.png" : "wrzjh/fonts/end_num_lose.png",
                                                     28, 28, "/");
        amount->setAnchorPoint({1, 0.5f});
        amount->setPosition({gs.width - 100, gs.height / 2});
        bg->addChild(amount, 1);
        list->pushBackCustomItem(row);
    }
    // The own player's outcome sits in the title strip, between the table and game numbers.
    table::addDialogImage(panel, m_bWon ? "wrzjh/gameEnd/girl_win.png" : "wrzjh/gameEnd/girl_lose.png",
                          {ps.width / 2 + 40, stripY}, {0.5f, 0.5f}, 1);
    // The animation's data must be loaded before an armature can be created by name. If it can't
    // be created, the dialog simply has no animation.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("wrzjh/gameEnd/VictoryShark3.ExportJson");
    if (engine::Armature* shark = engine::Armature::create("VictoryShark3")) {
        shark->setPosition({ps.width / 2, stripY});
        shark->setTag(kAnimationTag);
        panel->addChild(shark, 2);
        if (m_bWon) {
            shark->getAnimation()->play("victory", -1, 1);
        } else {
            shark->getAnimation()->play("fail");
        }
    }
    // The ornaments hold the panel's lower corners.
    table::addDialogImage(panel, "wrzjh/bg/widget.png", {0, 0}, {0, 0}, 10);
    // The same picture is mirrored for the right corner, and its anchor is at the lower right so
    // that it stays inside the panel.
    table::addDialogImage(panel, "wrzjh/bg/widget.png", {ps.width, 0}, {1, 0}, 10)->setFlippedX(true);
    (void)cx;
    (void)cy;
}

} // namespace wrzjh
