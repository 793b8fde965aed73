/*
 * Shows a two-tab help dialog: one rules picture on the first tab, three explanation pages with
 * front and next buttons on the second. The controls are built once, on the first onEnter; after
 * that the tabs and page buttons only switch visibility and touch state. changePage turns m_nPage
 * into picture visibility, so callers set m_nPage first. m_nRemembered keeps the last explanation
 * page while the rules tab is open.
 */
#include "zzmj/ui/Help.h"

#include "zzmj/SoundManager.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>
#include <utility>

namespace zzmj {

using table::makeWidget;

namespace {

// A button with its three pictures that runs `onEnd` on touch end.
engine::ui::Button* threeStateButton(engine::Node* parent, const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, const engine::Vec2& at, int tag, std::function<void()> onEnd)
{
    engine::ui::Button* button = table::addDialogButton(parent, normal, pressed, at, tag, std::move(onEnd), 2);
    if (!disabled.empty()) {
        button->loadTextureDisabled(disabled);
    }
    return button;
}

// Normal and touchable, or shown pressed and untouchable.
void setTab(engine::ui::Button* tab, bool chosen)
{
    // The chosen tab can't be touched, so its handler can't run again until the other tab is
    // picked.
    tab->setHighlighted(chosen);
    tab->setTouchEnabled(!chosen);
}

// Normal and touchable, or disabled and untouchable.
void setPageButton(engine::ui::Button* button, bool usable)
{
    button->setBright(usable);
    button->setEnabled(usable);
}

} // namespace

Help* Help::create(HelpListener* listener)
{
    Help* dialog = makeWidget<Help>();
    dialog->m_pListener = listener;
    return dialog;
}

void Help::onEnter()
{
    table::TableDialog::onEnter();
    if (!m_bBuilt) {
        m_bBuilt = true;
        build();
    }
}

void Help::onTouchOutside()
{
    removeFromParent();
}

engine::ui::Button* Help::getButton(int tag) const
{
    // Finds direct children of the background only; a tag that belongs to a picture, such as
    // kRuleTag, fails the cast and gives null too.
    return getBackground() != nullptr ? dynamic_cast<engine::ui::Button*>(getBackground()->getChildByTag(tag)) : nullptr;
}

void Help::build()
{
    buildFrame("Help", "zzmj/help/help_bg.png");
    engine::Node* bg = getBackground();
    const engine::Size b = bg->getContentSize();
    threeStateButton(bg, "zzmj/help/btn_exit_normal.png", "zzmj/help/btn_normal_pressed.png",
                     "zzmj/help/btn_exit_disable.png", {b.width - 70, b.height - 50}, kExitTag,
                     [this] { setVisible(false); });
    m_pRuleTab = threeStateButton(bg, "zzmj/help/btn_rule_normal.png", "zzmj/help/btn_rule_pressed.png", "",
                                  {b.width / 2 - 120, b.height - 45}, kRuleTabTag, [this] { showRules(); });
    m_pDescribeTab = threeStateButton(bg, "zzmj/help/btn_describe_normal.png", "zzmj/help/btn_describe_pressed.png", "",
                                      {b.width / 2 + 120, b.height - 45}, kDescribeTabTag, [this] { showExplanation(); });
    m_pFront = threeStateButton(bg, "zzmj/help/btn_front_normal.png", "zzmj/help/btn_front_pressed.png",
                                "zzmj/help/btn_front_disable.png", {60, b.height / 2 - 22}, kFrontTag,
                                [this] { frontPage(); });
    m_pNext = threeStateButton(bg, "zzmj/help/btn_next_normal.png", "zzmj/help/btn_next_pressed.png",
                               "zzmj/help/btn_next_disable.png", {b.width - 60, b.height / 2 - 22}, kNextTag,
                               [this] { nextPage(); });
    m_pRule = table::addDialogImage(bg, "zzmj/help/rule.png", {b.width / 2, b.height / 2 - 58}, {0.5f, 0.5f}, 1, kRuleTag);
    // The pages take tags 10, 11 and 12. They must all exist before showRules below, as changePage
    // uses each entry.
    for (int page = 0; page < kPages; ++page) {
        engine::Sprite* picture = table::addDialogImage(bg, "zzmj/help/barrier_" + std::to_string(page) + ".png",
                                                        {b.width / 2, b.height / 2 - 22}, {0.5f, 0.5f}, 1, kPageTag + page);
        picture->setVisible(false);
        m_pages[static_cast<std::size_t>(page)] = picture;
    }
    // The remembered page starts at 0, which has no page in front of it. The tabs only hide and
    // show the page buttons, so this usable state is kept across them.
    setPageButton(m_pFront, false);
    showRules();
}

void Help::showRules()
{
    setTab(m_pRuleTab, true);
    setTab(m_pDescribeTab, false);
    m_pRule->setVisible(true);
    // No page index equals -1, so changePage hides all three pictures, and m_nRemembered stays
    // untouched for the way back.
    m_nPage = -1;
    changePage();
    m_pFront->setVisible(false);
    m_pNext->setVisible(false);
}

void Help::showExplanation()
{
    m_pRule->setVisible(false);
    setTab(m_pRuleTab, false);
    setTab(m_pDescribeTab, true);
    m_nPage = m_nRemembered;
    changePage();
    m_pFront->setVisible(true);
    m_pNext->setVisible(true);
}

void Help::frontPage()
{
    // From page 2 the step gives 1 and leaves both buttons usable; from 1 it gives 0 and disables
    // the front button.
    if (m_nPage != 1 && m_nPage != 2) {
        return;
    }
    m_nRemembered = --m_nPage;
    setPageButton(m_pNext, true);
    if (m_nPage == 0) {
        setPageButton(m_pFront, false);
    }
    changePage();
}

void Help::nextPage()
{
    if (m_nPage != 0 && m_nPage != 1) {
        return;
    }
    // Both fields move together, so a visit to the rules tab comes back to this page. From page 1
    // the step gives 2, which is kPages - 1, and the next button goes off.
    m_nRemembered = ++m_nPage;
    setPageButton(m_pFront, true);
    if (m_nPage == kPages - 1) {
        setPageButton(m_pNext, false);
    }
    changePage();
}

void Help::changePage()
{
    for (int page = 0; page < kPages; ++page) {
        m_pages[static_cast<std::size_t>(page)]->setVisible(page == m_nPage);
    }
}

} // namespace zzmj
