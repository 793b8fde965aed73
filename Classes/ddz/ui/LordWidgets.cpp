/*
 * Builds the small controls of the table: play bar, played-card rows, bid panel, doubling strip,
 * score displays, card counters, the bottom-card bar and the toast. The panels with choices give
 * each button a tag and turn a finished touch into a call to a listener or a stored function. The
 * bid panel and the doubling strip hide themselves once answered, and their owner shows them again
 * through setLastScore or show. Child widgets are found again by tag, so the tags given in a
 * create method must match those the setters look up.
 */
#include "ddz/ui/LordWidgets.h"

#include "table/TableDialog.h"

#include "ddz/ui/CardLoader.h"

#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Actions.h"

#include <algorithm>
#include <cstdio>

namespace ddz {

using table::makeWidget;

namespace {

float visibleWidth() { return VisibleRect::getVisibleRect().size.width; }

} // namespace

engine::ui::Button* makePanelButton(engine::Node* parent, int tag, const std::string& normal, const std::string& pressed,
                                    const std::string& disabled, float x, float y, std::function<void(int)> onTouch)
{
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed, disabled);
    button->setPosition(x, y);
    button->setTag(tag);
    button->setTouchEnabled(true);
    // The callback is moved into the closure, so the button keeps it alive, and the tag is copied.
    // An empty function must not be passed, because it is called without a check.
    button->addTouchEventListener([tag, onTouch = std::move(onTouch)](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            onTouch(tag);
        }
    });
    // The parent holds the button from here on. The tag also serves as the lookup key, which is
    // how CallScore::button finds a score's button.
    parent->addChild(button, 0, tag);
    return button;
}

// ---- Takeout ----

Takeout* Takeout::create(TakeoutListener* listener)
{
    auto* bar = new Takeout();
    Look look;
    look.folder = "ddz/lord/";
    look.x = {-66, 104, 234, 534, 534};
    // If init fails, the reference from new is given up and the caller gets null. On success
    // autorelease takes over that reference, so a caller must attach the bar or retain it.
    if (!bar->initWithLook(look, listener)) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    bar->button(kReselectTag)->setVisible(false);
    return bar;
}

void Takeout::setTakeout(int mask, bool replaying)
{
    // Bit 1 enables pass, 2 reselect, 4 hint and 8 play, while 0x10 overrides them all. With mask
    // 9, pass and play are usable and hint is shown greyed. In a replay the bar's own visibility
    // is left as it was, and the pass and not-big buttons stay hidden.
    ZTInfo("Takeout", "setTakeout, event=0x%0x", static_cast<unsigned>(mask));
    if (!replaying) {
        setVisible(true);
    }
    // Touch and look are changed together, so a button that cannot be pressed also looks greyed.
    auto set = [this](int tag, bool shown, bool enabled) {
        engine::ui::Button* b = button(tag);
        b->setVisible(shown);
        b->setEnabled(enabled);
        b->setBright(enabled);
    };
    if ((mask & 0x10) != 0) {
        set(kNotBigTag, !replaying, true);
        // The other four are hidden here because an earlier mask may have left them showing;
        // returning early keeps the lower bits from bringing them back.
        for (int tag : {kPassTag, kReselectTag, kHintTag, kPlayTag}) {
            button(tag)->setVisible(false);
        }
        return;
    }
    set(kPassTag, !replaying, (mask & 1) != 0);
    set(kReselectTag, false, (mask & 2) != 0);
    set(kHintTag, true, (mask & 4) != 0);
    set(kPlayTag, true, (mask & 8) != 0);
    button(kNotBigTag)->setVisible(false);
}

// ---- TakeoutCards ----

TakeoutCards* TakeoutCards::create(int direction)
{
    auto* row = new TakeoutCards();
    Look look;
    look.pictures = &CardLoader::pictures();
    look.step = 30;
    look.rowStep = 45;
    look.cardExtra = 28;
    look.fanAt = {engine::Vec2{20, -78}, engine::Vec2{-50, 0}, engine::Vec2{-238, -78}};
    look.fourthSlide = 130;
    look.fifthSlide = 160;
    look.bankerFlag = "ddz/lord/card/card_lord_flag.png";
    look.bankerFlagAt = {136, 190};
    if (!row->initWithLook(look, direction)) {
        row->release();
        return nullptr;
    }
    row->autorelease();
    return row;
}

void TakeoutCards::setCards(const CardList& cards, bool landlord)
{
    CardList sorted = cards;
    sortCards(sorted);
    // The parser gets its own copy, so whatever order it leaves behind cannot disturb the sorted
    // cards.
    CardList parsed = sorted;
    const int type = CardPattern::parseCards(parsed).getCardsType();
    const bool fan = type == kTypeThreeWithOne || type == kTypeThreeWithTwo;
    // The parser's order is passed only for three with one or three with two; other plays get
    // null. The pointer refers to a local list and is valid only during this call.
    showPlay(sorted, fan ? &parsed : nullptr, landlord);
}

// ---- CallScore ----

CallScore* CallScore::create(CallScoreListener* listener)
{
    CallScore* panel = makeWidget<CallScore>();
    panel->m_pListener = listener;
    // The closure holds a bare pointer to the panel, which works because the buttons are the
    // panel's own children.
    auto onTouch = [panel](int tag) {
        ZTInfo("CallScore", "CallScore::onTouch, tag=%d", tag);
        panel->onSelect(tag);
    };
    // Each pair is a score and its x position. The score doubles as tag and as part of the picture
    // name, so score 2 loads call_2_btn_n.png; tag 0 is left for declining.
    const std::pair<int, float> specs[] = {{1, -53}, {2, 137}, {3, 337}};
    for (const auto& [score, x] : specs) {
        const std::string base = "ddz/lord/call_" + std::to_string(score) + "_btn_";
        makePanelButton(panel, score, base + "n.png", base + "d.png", base + "disable.png", x, 0, onTouch);
    }
    makePanelButton(panel, 0, "ddz/lord/nocall_btn_n.png", "ddz/lord/nocall_btn_d.png", "ddz/lord/nocall_btn_disable.png", 537, 0, onTouch);
    return panel;
}

engine::ui::Button* CallScore::button(int score) const { return getChildByTag<engine::ui::Button*>(score); }

void CallScore::setLastScore(int maximum, bool mayDecline)
{
    setVisible(true);
    for (int score = 1; score <= 3; ++score) {
        // A bid must beat the highest so far: with maximum 1, button 1 is greyed while 2 and 3
        // stay usable. With 3 no score is left, and with 0 all three are open.
        const bool usable = score > maximum;
        button(score)->setEnabled(usable);
        button(score)->setBright(usable);
    }
    button(0)->setEnabled(mayDecline);
    button(0)->setBright(mayDecline);
}

void CallScore::onSelect(int score)
{
    // Without a listener the panel stays up, since nobody would receive the answer.
    if (m_pListener == nullptr) {
        return;
    }
    // Hiding comes before the report, so a listener that calls setLastScore from inside the
    // callback leaves the panel visible.
    setVisible(false);
    m_pListener->onCallScore(score);
}

// ---- AddMuti ----

AddMuti* AddMuti::create(std::function<void(int)> send)
{
    AddMuti* strip = makeWidget<AddMuti>();
    strip->m_send = std::move(send);
    const float width = visibleWidth();
    strip->setContentSize({width, 50});
    // Tag 0 is the add button and sends 2; tag 1 is the decline button and sends 1.
    auto onTouch = [strip](int tag) { strip->choose(tag == 0 ? 2 : 1); };
    makePanelButton(strip, 0, "ddz/lord/add_n.png", "ddz/lord/add_d.png", "", width / 2 - 120, 25, onTouch);
    makePanelButton(strip, 1, "ddz/lord/noadd_n.png", "ddz/lord/noadd_d.png", "", width / 2 + 120, 25, onTouch);
    return strip;
}

void AddMuti::show(float seconds)
{
    setVisible(true);
    // Letting the time run out counts as declining. The timer's key must match the one choose
    // cancels.
    scheduleOnce([this](float) { choose(1); }, seconds, "add_muti_timeout");
}

void AddMuti::choose(int choice)
{
    // Cancelling first keeps a tap from being followed by a second answer from the timer.
    unschedule("add_muti_timeout");
    if (m_send) {
        m_send(choice);
    }
    // Hiding comes after the send, so a callback that shows the strip again would see it hidden
    // here.
    setVisible(false);
}

// ---- ScoreDisplay ----

ScoreDisplay* ScoreDisplay::create(const std::string& icon)
{
    ScoreDisplay* display = makeWidget<ScoreDisplay>();
    engine::ui::ImageView* image = engine::ui::ImageView::create(icon);
    image->setScale(0.7f);
    image->setPosition(5, 0);
    display->addChild(image, 0);
    engine::ui::TextAtlas* digits = engine::ui::TextAtlas::create("0", "ddz/lord/score_num.png", 18, 19, "0");
    digits->setAnchorPoint({0, 0.5f});
    digits->setPosition(35, 0);
    // The digits stay hidden until the first setValue; until then getText returns "0".
    digits->setVisible(false);
    display->addChild(digits, 1, kDigitsTag);
    return display;
}

void ScoreDisplay::setValue(int value)
{
    setVisible(true);
    auto* digits = getChildByTag<engine::ui::TextAtlas*>(kDigitsTag);
    digits->setString(std::to_string(value));
    digits->setVisible(true);
}

std::string ScoreDisplay::getText() const { return getChildByTag<engine::ui::TextAtlas*>(kDigitsTag)->getString(); }

// ---- CardsCount ----

CardsCount* CardsCount::create(int direction)
{
    CardsCount* counter = makeWidget<CardsCount>();
    counter->m_nDirection = direction;
    // A missing back picture is tolerated: the counter then works without it.
    if (engine::ui::ImageView* back = CardLoader::getCard(CardLoader::CARD_COUNT, 0)) {
        back->setPosition(direction == 0 ? 20 : 25, 0);
        counter->addChild(back, 0);
    }
    const float x = direction == 0 ? 45 : 0;
    engine::ui::TextAtlas* digits = engine::ui::TextAtlas::create("0", "ddz/lord/leave_card_num.png", 13, 16, "0");
    digits->setPosition(x, 0);
    counter->addChild(digits, 1, kDigitsTag);
    engine::ui::ImageView* alert = engine::ui::ImageView::create("ddz/lord/leave_card_num_alert_1.png");
    alert->setPosition(x, 0);
    alert->setVisible(false);
    counter->addChild(alert, 2, kAlertTag);
    return counter;
}

void CardsCount::setCount(int count)
{
    ZTInfo("CardsCount", "setCount, count=%d", count);
    m_nCount = count;
    setVisible(true);
    auto* digits = getChildByTag<engine::ui::TextAtlas*>(kDigitsTag);
    auto* alert = getChildByTag<engine::ui::ImageView*>(kAlertTag);
    digits->setString(std::to_string(count));
    if (count <= 3) {
        digits->setVisible(false);
        char file[64];
        // The picture number is clamped at zero, so -1 loads alert_0, while getCount still returns
        // the raw -1.
        std::snprintf(file, sizeof file, "ddz/lord/leave_card_num_alert_%d.png", std::max(0, count));
        alert->loadTexture(file);
        alert->setVisible(true);
        // An earlier pulse may have stopped midway between scale 1 and 2. Stopping it and
        // resetting the scale keeps pulses from stacking and starts the new one from normal size.
        alert->stopAllActions();
        alert->setScale(1);
        // One to three cards pulse once a second, half a second up and half down; zero stands
        // still.
        if (count >= 1) {
            alert->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(0.5f, 2), engine::ScaleTo::create(0.5f, 1))));
        }
        return;
    }
    digits->setVisible(false);
    alert->setVisible(false);
}

// ---- TopMenu ----

TopMenu* TopMenu::create(TopMenuListener* listener)
{
    TopMenu* bar = makeWidget<TopMenu>();
    bar->m_pListener = listener;
    bar->setBackGroundImage("ddz/lord/gndb.png");
    // This image is only measured for the bar's size and is never added to it.
    engine::ui::ImageView* image = engine::ui::ImageView::create("ddz/lord/gndb.png");
    const engine::Size size = image->getVirtualRendererSize();
    bar->setContentSize(size);
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->m_pHolder = engine::ui::Layout::create();
    bar->m_pHolder->setContentSize({124, 56});
    bar->m_pHolder->setAnchorPoint({0.5f, 0.5f});
    bar->m_pHolder->setPosition(267, 66);
    bar->m_pHolder->setVisible(false);
    bar->addChild(bar->m_pHolder, 1, kHolderTag);
    return bar;
}

void TopMenu::setBottomCards(const CardList& cards)
{
    // The flag must be set before showCards(true) below, which otherwise refuses to show the
    // holder.
    m_bCardsSet = true;
    m_pHolder->removeAllChildren();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        engine::ui::ImageView* card = CardLoader::getCard(CardLoader::CARD_BOTTOM, cards[i]);
        if (card == nullptr) {
            // Position and tag come from the index, so a skipped card leaves a gap. Cards 0, 1 and
            // 2 sit at x 50, 130 and 210 with tags 9, 10 and 11.
            continue;
        }
        card->setScale(0.5f);
        card->setPosition(80 * static_cast<float>(i) + 50, 25);
        m_pHolder->addChild(card, static_cast<int>(i), 9 + static_cast<int>(i));
    }
    showCards(true);
}

void TopMenu::showCards(bool show)
{
    m_pHolder->stopAllActions();
    // Showing is refused until cards have been set, whereas hiding works at any time.
    if (show && !m_bCardsSet) {
        return;
    }
    m_pHolder->setVisible(show);
}

void TopMenu::onMenu(int event)
{
    ZTInfo("TopMenu", "onTouch, tag=%d", event);
    // Only events 0 to 3 are passed on; others are logged and dropped.
    if (m_pListener != nullptr && event >= 0 && event <= 3) {
        m_pListener->onMenuEvent(event);
    }
}

// ---- Toast ----

Toast* Toast::create(const std::string& text)
{
    Toast* toast = makeWidget<Toast>();
    toast->initWithText(text, "ddz/lord/toast_frame.png");
    return toast;
}

} // namespace ddz
