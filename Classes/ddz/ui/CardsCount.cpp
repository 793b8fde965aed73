/*
 * Builds a card back, a digit label and an alert picture for one seat, then updates them as the
 * number of cards changes. create gives the label and the alert fixed tags, and setCount finds
 * them again by those tags, so both must remain direct children.
 */
#include "ddz/ui/CardsCount.h"

#include "ddz/ui/CardLoader.h"

#include "table/TableDialog.h"

#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace ddz {

using table::makeWidget;

CardsCount* CardsCount::create(int direction)
{
    CardsCount* counter = makeWidget<CardsCount>();
    counter->m_nDirection = direction;
    // The counter is still built when no card back can be made.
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
    // From three down, the alert picture carries the number itself. A negative count shows picture
    // 0, though m_nCount keeps the value as given.
    if (count <= 3) {
        digits->setVisible(false);
        char file[64];
        std::snprintf(file, sizeof file, "ddz/lord/leave_card_num_alert_%d.png", std::max(0, count));
        alert->loadTexture(file);
        alert->setVisible(true);
        // The old pulse is stopped and the scale reset, so repeated calls neither stack animations
        // nor start from a half-grown size.
        alert->stopAllActions();
        alert->setScale(1);
        // One cycle takes a second: half to grow to double size, half to shrink back. At 0 the
        // picture stands still.
        if (count >= 1) {
            alert->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(0.5f, 2), engine::ScaleTo::create(0.5f, 1))));
        }
        return;
    }
    digits->setVisible(false);
    alert->setVisible(false);
}

} // namespace ddz
