// Building the table: the background, the bars and buttons around it, the three seats and the
// rows of cards, each widget under the tag the rest of the scene finds it by.

#include "ddz/ui/LordScene.h"
#include "ddz/ui/LordSceneSteps.h"

#include "ddz/LordData.h"
#include "ddz/SendGameMsg.h"
#include "ddz/SoundManager.h"
#include "ddz/ui/AddMuti.h"
#include "ddz/ui/CallScore.h"
#include "ddz/ui/CardsCount.h"
#include "ddz/ui/Clock.h"
#include "ddz/ui/HandCards.h"
#include "ddz/ui/PlayerInfo.h"
#include "ddz/ui/ScoreDisplay.h"
#include "ddz/ui/Takeout.h"
#include "ddz/ui/TakeoutCards.h"
#include "ddz/ui/TopMenu.h"

#include "core/DataManager.h"
#include "core/RoomRecords.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace ddz {

using namespace scenesteps;

namespace {

// Builds the whole table in one pass from initView: the background first, then m_pRoot, which
// holds nearly everything else, then the bars, the seats and the rows of cards. The helpers attach
// a button or picture to a parent with a depth and a tag, and later code reaches a widget by that
// tag or through a member pointer. m_width, m_height and m_pRoot have to be set before the
// builders run, because these use them without a check. Positions are largely offsets from the
// edges or the centre of the visible area.
constexpr unsigned kForever = 0xFFFFFFFFu;

// Runs onEnd only when a touch ends on the button; the other touch phases do nothing. The callers
// pass -1 as the tag where they keep the returned pointer in a member instead of looking the
// button up.
engine::ui::Button* addButton(engine::Node* parent, const std::string& normal, const std::string& pressed, float x,
                              float y, int z, int tag, std::function<void()> onEnd)
{
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    button->setPosition(x, y);
    button->setTouchEnabled(true);
    // The callback is moved into the listener and lives as long as the listener does, so whatever
    // it captures, such as this in the scene's buttons, has to stay valid for that long.
    button->addTouchEventListener([onEnd = std::move(onEnd)](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            onEnd();
        }
    });
    parent->addChild(button, z, tag);
    return button;
}

// The anchor decides which point of the picture lands on the given position: with {1, 1} the top
// right corner is fixed there and the picture extends to the left and down. An icon created hidden
// already has its final place and only needs to be made visible through its tag.
engine::ui::ImageView* addImage(engine::Node* parent, const std::string& file, const engine::Vec2& at,
                                const engine::Vec2& anchor, int z, int tag, bool visible)
{
    engine::ui::ImageView* image = engine::ui::ImageView::create(file);
    image->setAnchorPoint(anchor);
    image->setPosition(at);
    image->setVisible(visible);
    parent->addChild(image, z, tag);
    return image;
}

} // namespace

// The order matters: the sizes first, then m_pRoot, then whatever is attached to it. Among
// children of equal depth the later one is drawn on top, so moving a block can also change what
// covers what.
void LordScene::initView()
{
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    m_width = visible.width;
    m_height = visible.height;
    const engine::Vec2 c = VisibleRect::center();
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    const bool replaying = getReplaying();

    m_pBg = engine::Sprite::create("ddz/lord/bg.jpg");
    m_pBg->setPosition(c);
    // Depth 0 keeps the background below m_pRoot, which is added at depth 1, whatever depths are
    // used inside m_pRoot.
    addChild(m_pBg, 0);
    engine::Sprite* logo = engine::Sprite::create("ddz/lord/game_logo.png");
    // The logo is a child of the background, so its position is measured in the background's own
    // coordinates; half the content size centres it there, which the screen centre c would not do
    // in general.
    logo->setPosition(m_pBg->getContentSize().width / 2, m_pBg->getContentSize().height / 2);
    m_pBg->addChild(logo);
    m_pRoot = engine::ui::Layout::create();
    m_pRoot->setContentSize(visible);
    addChild(m_pRoot, 1);
    // Starts with no cards to beat and no remembered hint, the same state setNewTrick(true) leaves
    // behind.
    setLastCards(std::nullopt);

    TopMenu* menu = TopMenu::create(this);
    menu->setPosition(c.x, t - 50);
    m_pRoot->addChild(menu, 0, kTagTopMenu);
    // Event 0 is the one onMenuEvent answers with showEmotion, so this button takes the same path
    // as the top menu's events.
    m_pChat = addButton(m_pRoot, "ddz/lord/talk_btn_n.png", "ddz/lord/talk_btn_d.png", r - 180, t - 50, 40, -1,
                        [this] { onMenuEvent(0); });

    // The panel hangs below the button that opens it: 80 wide from r - 120, its middle is at r -
    // 80, the x of the toggle buttons, and 170 high from t - 230, its top edge is at t - 60.
    m_pSettingsPanel = engine::ui::Layout::create();
    m_pSettingsPanel->setBackGroundImage("ddz/lord/top_menu_bg.png");
    m_pSettingsPanel->setContentSize({80, 170});
    m_pSettingsPanel->setAnchorPoint({0, 0});
    m_pSettingsPanel->setPosition(r - 120, t - 230);
    m_pSettingsPanel->setVisible(false);
    m_pRoot->addChild(m_pSettingsPanel, 40);
    // Both buttons are children of the panel: their positions count from its lower left corner, x
    // = 40 is the middle of its width, and they appear and disappear with it.
    addButton(m_pSettingsPanel, "ddz/lord/setting_btn_n.png", "ddz/lord/setting_btn_d.png", 40, 120, 0, kTagSettingButton,
              [this] { showSetting(); });
    addButton(m_pSettingsPanel, "ddz/lord/leave_btn_n.png", "ddz/lord/leave_btn_d.png", 40, 57, 0, kTagLeaveButton,
              [this] { requestDismiss(); });

    // Created at 0, 0 for now, since the final height depends on the button's own content size,
    // which is known only once it exists.
    m_pDismiss = addButton(m_pRoot, "ddz/lord/btn_dismiss_normal.png", "ddz/lord/btn_dismiss_pressed.png", 0, 0, 2, -1,
                           [this] { requestDismiss(); });
    m_pDismiss->setAnchorPoint({0.5f, 1});
    m_pDismiss->setScale(0.8f);
    // The anchor is the top middle, so this sets the top edge. With a visible height of 720 and a
    // button 100 high it lies at 720 - 100 + 60 = 680; the scale of 0.8 does not enter, as the
    // content size is the unscaled one.
    m_pDismiss->setPosition(m_width / 2 + 395, m_height - m_pDismiss->getContentSize().height + 60);
    m_pDismiss->setVisible(false);

    buildBars();
    buildSeats();
    buildRows();

    // The invite button at a third of the width plus 30 and the ready button of buildRows at two
    // thirds minus 30 mirror each other about the middle: at a width of 1280 they stand at about
    // 457 and 823.
    m_pInvite = addButton(m_pRoot, "ddz/lord/weichat_n.png", "ddz/lord/weichat_d.png", m_width / 3 + 30, m_height / 2, 0, -1,
                          [this] { invite(); });
    m_pInvite->setVisible(false);
    m_pVoice = addButton(m_pRoot, "ddz/button/btn_sound_record_normal.png", "ddz/button/btn_sound_record_pressed.png",
                         r - 20, c.y - 20, 490, -1, [] {});
    // Recording needs more than the end of a touch, so this listener hands every touch type to
    // onVoiceTouch; the callback given to addButton is therefore empty.
    m_pVoice->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) { onVoiceTouch(type); });
    m_pVoice->setAnchorPoint({1, 0.5f});
    m_pGameStart = engine::Sprite::create("ddz/lord/game_start.png");
    m_pGameStart->setPosition(c.x, c.y - 20);
    m_pGameStart->setVisible(false);
    m_pRoot->addChild(m_pGameStart, 100);

    if (replaying) {
        if (HandCards* hand = getHandCardsWidget()) {
            hand->setVisible(false);
        }
    }
    // The records are cleared before the playback timer is set up, so that it does not start on
    // voice messages left from an earlier table.
    DataManager::getInstance()->clearVoiceRecords();
    // After a first wait of five seconds the list is polled once a second. The key names the
    // timer, so it can be stopped without touching the scene's other timers.
    schedule([this](float) { playRecordList(0); }, 1.0f, kForever, 5.0f, kVoiceKey);
}

// The user's values are read once while building, so later changes have to be written to the
// texts, which are reachable through members or tags. m_pLordData may still be null at this point.
void LordScene::buildBars()
{
    const engine::Vec2 c = VisibleRect::center();
    const float l = VisibleRect::left().x;
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    UserInfo* user = UserInfo::instance();

    engine::Sprite* bar = engine::Sprite::create("ddz/lord/score_bg.png");
    bar->setAnchorPoint({0.5f, 0});
    bar->setPosition(m_width / 2, -35);
    m_pRoot->addChild(bar, 0);
    // The texts are children of the bar and use its coordinates. A bar 100 high gives barY = 75,
    // and as the bar's lower edge is at -35, the texts end up 40 above zero in m_pRoot.
    const float barY = bar->getContentSize().height / 2 + 25;
    engine::ui::Text* nickname = engine::ui::Text::create(user->m_strNickName, kFont, 26);
    nickname->setPosition(205, barY);
    bar->addChild(nickname, 2, kTagNickname);
    char score[32];
    // The cast makes the argument match %lld whatever integer type the score has. The longest
    // 64-bit value takes 20 characters with its sign, so 32 leaves room for the terminator.
    std::snprintf(score, sizeof score, "%s%lld", "", static_cast<long long>(user->m_lScore));
    m_pScore = engine::ui::Text::create(score, kFont, 26);
    m_pScore->setPosition(485, barY);
    bar->addChild(m_pScore, 2, kTagScore);
    m_pTime = engine::ui::Text::create("12:00", kFont, 26);
    m_pTime->setTextColor({255, 255, 255, 255});
    m_pTime->setPosition(900, barY);
    bar->addChild(m_pTime, 2);
    m_pBattery = engine::ui::ImageView::create("ddz/lord/battery_3.png");
    m_pBattery->setPosition(1050, barY);
    bar->addChild(m_pBattery, 2);

    ScoreDisplay* base = BaseScore::create();
    base->setPosition(c.x - 145, t - 120);
    m_pRoot->addChild(base, 0, kTagBaseScore);
    ScoreDisplay* multiple = MultiScore::create();
    multiple->setPosition(c.x + 90, t - 120);
    m_pRoot->addChild(multiple, 0, kTagMultiScore);

    // Room number and total games, each number just right of its caption.
    auto pair = [this, l](const char* caption, unsigned value, float y) {
        engine::ui::Text* label = engine::ui::Text::create(caption, kFont, 26);
        label->setTextColor({255, 255, 255, 255});
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(l + 40, y);
        m_pRoot->addChild(label, 0);
        engine::ui::Text* number = engine::ui::Text::create(std::to_string(value), kFont, 26);
        number->setTextColor({255, 255, 255, 255});
        number->setAnchorPoint({0, 0.5f});
        // Both texts are anchored at their left edge, so the number can follow the measured
        // caption: a caption 100 wide puts it at l + 145, and a longer number grows to the right
        // without moving.
        number->setPosition(l + 40 + label->getContentSize().width + 5, y);
        m_pRoot->addChild(number, 0);
        // The pair is shown only for a nonzero enter game type and a table without the automatic
        // seating rule; missing game data counts as a table without that rule. The test is made
        // once, here, so a rule that arrives later does not change the visibility by itself.
        const bool shown = (m_pLordData == nullptr || (m_pLordData->m_dwServerRule & ROOM_RULE_AUTO_SEAT) == 0) &&
                           UserInfo::instance()->getEnterGameType() != 0;
        label->setVisible(shown);
        number->setVisible(shown);
        // Only the number is returned: the caption is not needed again once it is placed, while
        // the number's text can still change.
        return number;
    };
    m_pRoomNumber = pair("房间号:", user->getNewTableId(), t - 50);
    m_pTotalGames = pair("总局数:", user->getGameCount(), t - 90);

    m_pGameCountCaption = engine::Sprite::create("ddz/lord/jushu.png");
    m_pGameCountCaption->setScale(0.7f);
    m_pGameCountCaption->setPosition(c.x - 25, t - 120);
    m_pGameCountCaption->setVisible(false);
    m_pRoot->addChild(m_pGameCountCaption, 0);
    // The atlas picture is cut into glyphs 18 wide and 19 high that start at the character 0, so
    // the text given to this widget has to stay within the characters the picture holds.
    m_pGameCount = engine::ui::TextAtlas::create("0", "ddz/lord/score_num.png", 18, 19, "0");
    m_pGameCount->setColor({255, 255, 0});
    // Just right of the caption, so that the caption stays whole and longer counts grow away from it.
    m_pGameCount->setAnchorPoint({0, 0.5f});
    // The bounding box includes the caption's scale of 0.7, which the content size would not. With
    // c.x = 640 and a caption 100 wide, the caption ends at 615 + 35 = 650 and the count starts at
    // 653; a caption only 40 wide ends at 629, and the minimum of 636 applies.
    m_pGameCount->setPosition(std::max(c.x - 4, m_pGameCountCaption->getBoundingBox().getMaxX() + 3), t - 120);
    m_pGameCount->setVisible(false);
    m_pRoot->addChild(m_pGameCount, 0);

    // Two buttons with the same pictures share one place and take turns: each callback switches
    // the panel, shows the other button and hides its own. They find each other by tag because the
    // opening button does not exist yet when this callback is made.
    engine::ui::Button* close = addButton(m_pRoot, "ddz/lord/setBtn_0.png", "ddz/lord/setBtn_1.png", r - 80, t - 40, 40,
                                          kTagSettingsClose, [this] {
                                              m_pSettingsPanel->setVisible(false);
                                              widget(kTagSettingsOpen)->setVisible(true);
                                              widget(kTagSettingsClose)->setVisible(false);
                                          });
    close->setRotation(180);
    // The panel starts hidden, so the closing button does too; the two have to be kept in step, or
    // a press would ask for the state the panel is already in.
    close->setVisible(false);
    engine::ui::Button* open = addButton(m_pRoot, "ddz/lord/setBtn_0.png", "ddz/lord/setBtn_1.png", r - 80, t - 40, 40,
                                         kTagSettingsOpen, [this] {
                                             m_pSettingsPanel->setVisible(true);
                                             widget(kTagSettingsClose)->setVisible(true);
                                             widget(kTagSettingsOpen)->setVisible(false);
                                         });
    open->setRotation(180);
}

// Seats are numbered by their position on the screen, not by chair: 1 is the own seat at the lower
// left, 2 is at the upper right and 0 at the upper left. The rest of the scene gets from a chair
// to a position with posOf.
void LordScene::buildSeats()
{
    const float l = VisibleRect::left().x;
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    const float b = VisibleRect::bottom().y;
    const bool replaying = getReplaying();

    struct Seat {
        int index;
        int tag;
        engine::Vec2 at;
    };
    // In a replay the own panel sits 220 lower, at b + 80 instead of b + 300; buildRows hides the
    // own hand in that mode.
    const Seat seats[] = {{1, kTagPlayerPos1, {l + 40, replaying ? b + 80 : b + 300}},
                          {2, kTagPlayerPos2, {r - 200, t - 260}},
                          {0, kTagPlayerPos0, {l + 40, t - 260}}};
    for (const Seat& seat : seats) {
        PlayerInfo* panel = PlayerInfo::create(this, seat.index);
        panel->setPosition(seat.at);
        // Only the own panel is visible at first; the other two stay hidden until something shows
        // them.
        panel->setVisible(seat.index == 1);
        m_pRoot->addChild(panel, 2, seat.tag);
    }
    addImage(m_pRoot, "ddz/lord/ready_icon.png", {l + 150, b + 182}, {0.5f, 0.5f}, 3, kTagReadyIconPos1, false);
    addImage(m_pRoot, "ddz/lord/ready_icon.png", {r - 240, t - 220}, {0.5f, 0.5f}, 3, kTagReadyIconPos2, false);
    addImage(m_pRoot, "ddz/lord/ready_icon.png", {l + 180, t - 215}, {0.5f, 0.5f}, 3, kTagReadyIconPos0, false);

    // Speech icons with the add-multiple icon beside each.
    engine::ui::ImageView* speak1 = addImage(m_pRoot, "ddz/lord/nocall_icon.png", {l + 125, b + 240}, {0, 0}, 5, kTagSpeakPos0 + 1, false);
    const engine::Size s1 = speak1->getContentSize();
    // The extra icon starts 5 to the right of the measured speech icon: with a speech icon 80 wide
    // that is l + 210.
    addImage(m_pRoot, "ddz/lord/add_muti_icon.png", {l + 125 + s1.width + 5, b + 240 + 15}, {0, 0}, 5, kTagAddIconPos1, false);
    // Anchored at its top right corner, this icon grows away from the panel at the right. The
    // speech tags are kTagSpeakPos0 plus the seat position, so those three tag values have to stay
    // consecutive.
    addImage(m_pRoot, "ddz/lord/nocall_icon.png", {r - 200, t - 200}, {1, 1}, 5, kTagSpeakPos0 + 2, false);
    // On this side the extra icon has a fixed left edge at r - 115, to the right of the speech
    // icon's edge at r - 200, so no width has to be measured.
    addImage(m_pRoot, "ddz/lord/add_muti_icon.png", {r - 200 + 85, t - 200 - 10}, {0, 0}, 5, kTagAddIconPos2, false);
    engine::ui::ImageView* speak0 = addImage(m_pRoot, "ddz/lord/nocall_icon.png", {l + 120, t - 200}, {0, 1}, 5, kTagSpeakPos0, false);
    addImage(m_pRoot, "ddz/lord/add_muti_icon.png", {l + 120 + speak0->getContentSize().width + 5, t - 200 - 10}, {0, 1}, 5,
             kTagAddIconPos0, false);

    // Only positions 0 and 2 get a card counter; position 1 is the own seat, whose cards lie open
    // in the hand.
    CardsCount* count0 = CardsCount::create(0);
    count0->setAnchorPoint({0, 1});
    count0->setPosition(l + 150, t - 150);
    count0->setVisible(false);
    m_pRoot->addChild(count0, 5, kTagCountPos0);
    CardsCount* count2 = CardsCount::create(2);
    count2->setAnchorPoint({1, 1});
    count2->setPosition(r - 100, t - 150);
    count2->setVisible(false);
    m_pRoot->addChild(count2, 5, kTagCountPos2);
}

void LordScene::buildRows()
{
    const engine::Vec2 c = VisibleRect::center();
    const float l = VisibleRect::left().x;
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    const float b = VisibleRect::bottom().y;
    const bool replaying = getReplaying();

    // The hand's touch area reaches into the lower edge of the buttons above it: built first, it
    // comes after them in the touch order.
    HandCards* hand = HandCards::create(this);
    hand->setPosition(l, b);
    // A replay shows the own cards in the open row for position 1 further down, so the touchable
    // hand stays hidden.
    hand->setVisible(!replaying);
    hand->setTouchSound([] { SoundManager::instance()->playGameSound(SoundManager::kSoundCardClick); });
    m_pRoot->addChild(hand, 0, kTagHandCards);

    CallScore* call = CallScore::create(this);
    call->setPosition(c.x - 240, 320);
    call->setVisible(false);
    m_pRoot->addChild(call, 0, kTagCallScore);
    Takeout* takeout = Takeout::create(this);
    takeout->setPosition(c.x - 240, 320);
    takeout->setVisible(false);
    m_pRoot->addChild(takeout, 0, kTagTakeout);
    // The chair is read when the choice is made, not when the widget is built, so a seat assigned
    // in between is the one that is sent. Nothing of the scene is captured.
    AddMuti* add = AddMuti::create([](int choice) {
        SendGameMsg::sendAddMuti(UserInfo::instance()->m_wChairID, static_cast<std::uint8_t>(choice));
    });
    add->setPosition(0, 320);
    add->setVisible(false);
    m_pRoot->addChild(add, 0, kTagAddMuti);

    struct Row {
        int direction;
        int tag;
        engine::Vec2 anchor;
        engine::Vec2 at;
    };
    // The rows of the two upper seats are anchored at their outer top corners, 230 in from either
    // edge, so they grow towards the middle as cards are added.
    const Row rows[] = {{1, kTagTakeoutPos1, {0.5f, 0}, {l, b + 300}},
                        {2, kTagTakeoutPos2, {1, 1}, {r - 230, t - 180}},
                        {0, kTagTakeoutPos0, {0, 1}, {l + 230, t - 180}}};
    for (const Row& row : rows) {
        TakeoutCards* cards = TakeoutCards::create(row.direction);
        cards->setAnchorPoint(row.anchor);
        cards->setPosition(row.at);
        m_pRoot->addChild(cards, 1, row.tag);
    }
    // These rows show whole hands and are visible only in a replay. They use the same row type as
    // the played cards, hence the extra setReplaying call.
    const Row open[] = {{1, kTagOpenHandPos1, {0.5f, 0}, {l, b + 60}},
                        {2, kTagOpenHandPos2, {1, 1}, {r, t - 270}},
                        {0, kTagOpenHandPos0, {0, 1}, {l, t - 270}}};
    for (const Row& row : open) {
        TakeoutCards* cards = TakeoutCards::create(row.direction);
        cards->setAnchorPoint(row.anchor);
        cards->setPosition(row.at);
        cards->setReplaying(replaying);
        cards->setVisible(replaying);
        m_pRoot->addChild(cards, 1, row.tag);
    }

    engine::ui::Button* ready = addButton(m_pRoot, "ddz/lord/btn_ready_n.png", "ddz/lord/btn_ready_d.png", 2 * m_width / 3 - 30,
                                          m_height / 2, 0, kTagReady, [this] {
                                              ZTInfo(kTag, "type=%d", 2);
                                              // The button is hidden before the request goes out,
                                              // so a second tap cannot send ready twice.
                                              widget(kTagReady)->setVisible(false);
                                              sendReady();
                                          });
    ready->setVisible(false);
    Clock* clock = Clock::create(this);
    clock->setVisible(false);
    m_pRoot->addChild(clock, 5, kTagClock);
    // Stays hidden until showNotBigPro shows it, when no held card combination beats the last play
    // and passing is allowed.
    addImage(m_pRoot, "ddz/lord/no_big_prompt.png", {c.x, b + 320}, {0.5f, 0.5f}, 1, kTagNotBig, false);
}

} // namespace ddz
