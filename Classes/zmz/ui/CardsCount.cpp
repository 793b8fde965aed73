/*
 * Builds a small counter from a card back, a digit label and an alert picture, and updates it as
 * the number of cards changes. The children are found again by their tags, and setCount uses them
 * without a null test, so a counter must come from create. Below three cards the alert takes over,
 * with a picture for each count.
 */
#include "zmz/ui/CardsCount.h"

#include "zmz/CardLoader.h"

#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zmz {

namespace {

template <class T> T* makeWidget()
{
    // The widget's constructor is protected, and this local subclass is what makes it reachable
    // from here.
    struct Made : T {};
    auto* widget = new Made();
    if (!widget->init()) {
        widget->release();
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

} // namespace

CardsCount* CardsCount::create(int side)
{
    CardsCount* counter = makeWidget<CardsCount>();
    engine::ui::ImageView* card = CardLoader::pictures().makeBack(table::CardUse::Counter);
    // The side decides which part is shifted by 25: the card on side 2, the figures on side 0.
    const float cardX = side == 2 ? 25 : 0;
    const float textX = side == 0 ? 25 : 0;
    if (card != nullptr) {
        card->setPosition(cardX, 0);
        counter->addChild(card);
    }
    auto* digits = engine::ui::TextAtlas::create("00", "zmz/lord/leave_card_num.png", 13, 16, "0");
    digits->setPosition(textX, 0);
    counter->addChild(digits, 1, kDigitsTag);
    auto* alert = engine::ui::ImageView::create("zmz/lord/leave_card_num_alert_1.png");
    alert->setPosition(textX, 0);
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
    // Ends the earlier pulse and resets its scale; otherwise going from 2 to 1 would run two
    // pulses at once, and a stopped one could stay enlarged.
    alert->stopAllActions();
    alert->setScale(1);
    if (count < 3) {
        digits->setVisible(false);
        char file[64];
        // A negative count uses the picture for 0, which stands still; 1 and 2 pulse over one
        // second.
        std::snprintf(file, sizeof file, "zmz/lord/leave_card_num_alert_%d.png", std::max(count, 0));
        alert->loadTexture(file);
        alert->setVisible(true);
        if (count > 0) {
            alert->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(0.5f, 2.0f), engine::ScaleTo::create(0.5f, 1.0f))));
        }
    } else {
        digits->setString(std::to_string(count));
        digits->setVisible(false);
        alert->setVisible(false);
    }
}

} // namespace zmz
