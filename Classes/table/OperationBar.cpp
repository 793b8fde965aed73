/*
 * Builds a row of operation buttons plus a cancel button and turns an offer mask into which of
 * them are seen, where they stand and whether they take touches. showOperationBar runs the whole
 * path: create makes all buttons up front, the seat takes the bar as a child, and showOffer
 * arranges the buttons for the mask. A release travels back through onChoice with the button's
 * tag. The same bar can serve further offers, since showOffer sets the state again each time.
 */
#include "table/OperationBar.h"

#include <utility>

namespace table {

// Mask 0x4B (1 + 2 + 8 + 64) gives 3: the two low bits count as one group, then 8 and 64 add one
// each.
int countOfferGroups(std::uint8_t mask)
{
    int n = (mask & 0x07) != 0 ? 1 : 0;
    for (std::uint8_t bit : {std::uint8_t{0x08}, std::uint8_t{0x10}, std::uint8_t{0x40}}) {
        n += (mask & bit) != 0 ? 1 : 0;
    }
    return n;
}

OperationBar* OperationBar::create(const Look& look)
{
    auto* bar = new OperationBar();
    if (!bar->init()) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    bar->m_look = look;
    bar->m_background = engine::ui::ImageView::create(look.background);
    bar->m_background->setOpacity(0);
    bar->m_background->setAnchorPoint({0, 0});
    bar->addChild(bar->m_background, -1);
    bar->setContentSize(bar->m_background->getContentSize());
    bar->setAnchorPoint({0.5f, 0.5f});
    // Touch is switched off before onChoice runs, so a second tap on the same button cannot report
    // the choice twice. It stays off until showOffer offers the button again.
    auto hook = [bar](engine::ui::Button* button) {
        button->addTouchEventListener([bar, button](engine::Ref*, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::ENDED) {
                return;
            }
            button->setTouchEnabled(false);
            if (bar->onChoice) {
                bar->onChoice(button->getTag());
            }
        });
    };
    // Fixed placing needs exactly one slot per choice. With any other number of slots the bar
    // falls back to laying the offered buttons in a row; showOffer repeats this test and must
    // agree with it.
    const bool fixed = look.fixedSlots.size() == look.choices.size() && !look.choices.empty();
    // Buttons are stored in the order of the choices, because showOffer pairs m_buttons[i] with
    // choices[i] by index.
    for (std::size_t i = 0; i < look.choices.size(); ++i) {
        const Choice& choice = look.choices[i];
        engine::ui::Button* button = engine::ui::Button::create(choice.normal, choice.pressed, fixed ? look.fixedSlots[i].disabled : "");
        button->setVisible(false);
        bar->addChild(button, 1, choice.tag);
        hook(button);
        bar->m_buttons.push_back(button);
    }
    bar->m_cancel = engine::ui::Button::create(look.cancelNormal, look.cancelPressed, fixed ? look.cancelPressed : "");
    // basePoint reads the look's spacing and the content size, so both have to be set before this
    // call.
    const engine::Vec2 b = bar->basePoint();
    if (fixed) {
        const engine::Size& size = bar->getContentSize();
        bar->m_cancel->setPosition({size.width / 2 + look.cancelOffset, size.height / 2});
    } else {
        bar->m_cancel->setPosition({b.x + look.cancelOffset, b.y});
    }
    bar->addChild(bar->m_cancel, 1, look.cancelTag);
    hook(bar->m_cancel);
    return bar;
}

engine::Vec2 OperationBar::basePoint() const
{
    const engine::Size& size = getContentSize();
    return {size.width / 2 - m_look.spacing, size.height / 2};
}

void OperationBar::showOffer(std::uint8_t mask)
{
    m_cancel->setVisible(true);
    m_cancel->setTouchEnabled(true);
    if (m_look.fixedSlots.size() == m_look.choices.size() && !m_look.choices.empty()) {
        const engine::Size& size = getContentSize();
        for (std::size_t i = 0; i < m_look.choices.size(); ++i) {
            const bool offered = (mask & m_look.choices[i].bits) != 0;
            engine::ui::Button* button = m_buttons[i];
            button->setPosition({size.width / 2 + m_look.fixedSlots[i].x, size.height / 2});
            button->setVisible(true);
            // The enabled state picks the look, while the touch flag also undoes the switch-off
            // made when the button was last pressed.
            button->setEnabled(offered);
            button->setTouchEnabled(offered);
        }
        return;
    }
    // n counts the groups still to be placed, so the choices must split the bits the way
    // countOfferGroups does. For mask 0x4A with spacing 135, n starts at 3 and the buttons land at
    // b.x - 270, b.x - 135 and b.x.
    int n = countOfferGroups(mask);
    const engine::Vec2 b = basePoint();
    for (std::size_t i = 0; i < m_look.choices.size(); ++i) {
        engine::ui::Button* button = m_buttons[i];
        if ((mask & m_look.choices[i].bits) == 0) {
            button->setVisible(false);
            continue;
        }
        --n;
        button->setPosition({b.x - m_look.spacing * static_cast<float>(n), b.y});
        button->setVisible(true);
        button->setTouchEnabled(true);
    }
}

engine::ui::Button* OperationBar::button(int tag) const
{
    if (m_cancel != nullptr && tag == m_look.cancelTag) {
        return m_cancel;
    }
    for (engine::ui::Button* b : m_buttons) {
        if (b->getTag() == tag) {
            return b;
        }
    }
    return nullptr;
}

namespace {
const std::string kMahjongBar = "zzmj/sparrow/";
}

// The look comes without choices, so the caller adds them before making the bar; otherwise only
// the cancel button appears.
OperationBar::Look mahjongOperationLook(int cancelTag)
{
    OperationBar::Look look;
    look.background = kMahjongBar + "button_bg.png";
    look.cancelNormal = kMahjongBar + "btn_cancal_normal.png";
    look.cancelPressed = kMahjongBar + "btn_cancal_pressed.png";
    look.cancelTag = cancelTag;
    return look;
}

OperationBar::Choice mahjongOperationChoice(std::uint8_t bits, int tag, const std::string& name)
{
    return {bits, tag, kMahjongBar + "btn_" + name + "_normal.png", kMahjongBar + "btn_" + name + "_pressed.png"};
}

std::string mahjongOperationDisabled(const std::string& name) { return kMahjongBar + "btn_" + name + "_disabled.png"; }

OperationBar* showOperationBar(engine::Node* seat, const OperationBar::Look& look, const engine::Vec2& at, int tag, std::uint8_t mask,
                               std::function<void(int tag)> onChoice)
{
    OperationBar* bar = OperationBar::create(look);
    if (bar == nullptr) {
        return nullptr;
    }
    bar->setPosition(at);
    // The handler is in place before the bar joins the seat and shows its buttons, so no press
    // goes unheard.
    bar->onChoice = std::move(onChoice);
    seat->addChild(bar, 20, tag);
    bar->showOffer(mask);
    return bar;
}

OperationBar* operationBarOn(const engine::Node* seat, int tag) { return seat->getChildByTag<OperationBar*>(tag); }

} // namespace table
