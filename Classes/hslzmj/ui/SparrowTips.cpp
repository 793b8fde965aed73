/*
 * Builds the leave dialog, the address warning, the help pages and the low-coins tip from pictures
 * and button callbacks. The three TableDialog classes create their widgets on the first onEnter
 * and set m_built, so entering the scene again keeps the same widgets; until then their widget
 * pointers are null. BuyMoneyTip is complete as soon as create returns. Callbacks lead back into
 * the dialog's own methods, and both exit buttons of Leave end in setSave, which gives up the seat
 * before leaveRoom clears the scene.
 */
#include "hslzmj/ui/SparrowTips.h"

#include "hslzmj/PokerMessageController.h"

#include "table/DismissDialogs.h"

#include "core/MainController.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hslzmj {

namespace {

const char* const kFont = "微软雅黑";

// A button whose pressed picture also shows it disabled.
engine::ui::Button* addButton(engine::Node* parent, const std::string& normal, const std::string& pressed,
                              const std::string& disabled, int tag, std::function<void()> onEnd)
{
    engine::ui::Button* button = table::addDialogButton(parent, normal, pressed, {}, tag, std::move(onEnd), 1);
    // An empty name falls back to the pressed picture: Leave's first exit button passes "" and
    // reuses btn_exit_pressed.png, while Help's front button brings its own btn_front_disable.png.
    button->loadTextureDisabled(disabled.empty() ? pressed : disabled);
    return button;
}

// Runs the action once, 0.1 s later, from the owner's schedule instead of inside the button
// callback. Leave needs this because setSave clears the table scene, which should not happen while
// the pressed button is still handling its touch.
void later(engine::Node* owner, const std::string& key, std::function<void()> action)
{
    owner->scheduleOnce([action = std::move(action)](float) { action(); }, 0.1f, key);
}

} // namespace

// Sends nothing to the server, so a caller that holds a seat must ask to stand up first, as
// setSave does. The server id and the entering flag are reset before the scene is cleared, so code
// reached from clearMainScene already sees the user outside a room.
void leaveRoom()
{
    UserInfo::instance()->setCurrentServerID(0);
    MainController::getInstance()->m_bEnteringRoom = false;
    PokerMessageController::instance()->clearMainScene(false);
}

// ---- Leave ----

Leave* Leave::create(LeaveListener* listener)
{
    Leave* dialog = table::makeWidget<Leave>();
    dialog->m_pListener = listener;
    return dialog;
}

void Leave::onEnter()
{
    TableDialog::onEnter();
    // The base onEnter has to run on each entry, but the widgets are made once; without this check
    // a second entry would stack another set of buttons on the background.
    if (m_built) {
        return;
    }
    m_built = true;
    buildFrame("Leave ", "zzmj/leave/leave_bg.png");
    engine::Node* bg = getBackground();
    const engine::Size size = bg->getContentSize();
    engine::ui::Button* exit = addButton(bg, "zzmj/leave/btn_exit_normal.png", "zzmj/leave/btn_exit_pressed.png", "", kExitTag,
                                         [this] { later(this, "leave_save", [this] { setSave(true); }); });
    engine::ui::Button* resume = addButton(bg, "zzmj/leave/btn_continue_normal.png", "zzmj/leave/btn_continue_pressed.png", "",
                                           kContinueTag, [this] { removeSoon(); });
    const engine::Size es = exit->getContentSize();
    const engine::Size rs = resume->getContentSize();
    // Each button's centre lies half its width plus 10 from the middle, leaving a gap of 20. An
    // exit button 100 wide is centred 60 left of the middle, so its right edge ends 10 short of
    // it.
    exit->setPosition(size.width / 2 - es.width / 2 - 10, 35 + es.height / 2);
    resume->setPosition(size.width / 2 + rs.width / 2 + 10, 35 + rs.height / 2);
}

// The order matters: the stand-up request takes the table and chair from UserInfo, so it goes out
// before leaveRoom changes the room state. The score is asked for last, once the room has been
// left.
void Leave::setSave(bool)
{
    const UserInfo* user = UserInfo::instance();
    SendMsg::sendStandUpReq(SendMsg::kGameSlot, user->m_wTableID, user->m_wChairID, 1, 0);
    leaveRoom();
    SendMsg::refreshUserScore();
}

// Needs the frame from onEnter, since the background is used without a null check. m_pConfirmBg
// doubles as the mark that this stage exists: the first call builds it, and a later one goes to
// cancled.
void Leave::confirm()
{
    getBackground()->setVisible(false);
    if (m_pConfirmBg != nullptr) {
        cancled();
        return;
    }
    // The second background hangs on the panel and not on the first background, which was just
    // hidden and would hide its children too.
    engine::Sprite* bg = table::addDialogImage(getPanel(), "zzmj/leave/confirm_bg.png", {}, {0, 0}, 1, kConfirmBgTag);
    m_pConfirmBg = bg;
    const engine::Size size = bg->getContentSize();
    engine::ui::Button* exit =
        addButton(bg, "zzmj/leave/btn_exit_normal.png", "zzmj/leave/btn_exit_pressed.png", "zzmj/leave/btn_exit_disable.png",
                  kConfirmExitTag, [this] { later(this, "leave_save", [this] { setSave(true); }); });
    engine::ui::Button* cancel =
        addButton(bg, "zzmj/leave/btn_cancle_normal.png", "zzmj/leave/btn_cancle_pressed.png",
                  "zzmj/leave/btn_cancle_disable.png", kCancelTag, [this] { cancled(); });
    exit->setPosition(size.width / 2 - exit->getContentSize().width / 2 - 10, size.height / 2 - 40);
    cancel->setPosition(size.width / 2 + cancel->getContentSize().width / 2 + 10, size.height / 2 - 40);
}

// ---- IPTip ----

IPTip* IPTip::create()
{
    return table::makeWidget<IPTip>();
}

void IPTip::onEnter()
{
    TableDialog::onEnter();
    if (m_built) {
        return;
    }
    m_built = true;
    // Zeroed only when the widgets are first built, so entering the scene again does not restart a
    // rest that is still running.
    m_nCoolDown = 0;
    buildFrame("settings ", "zzmj/iptip/iptip_bg.png");
    engine::Node* bg = getBackground();
    const engine::Size size = bg->getContentSize();
    // The label starts empty and gets its words from updateText. The 400 by 200 area with centred
    // alignment keeps a short or a wrapped text in the middle of the dialog.
    m_pTextLabel = table::addDialogText(bg, "", 20, {size.width / 2, size.height / 2}, {0.5f, 0.5f}, -1, {0, 0, 0, 255}, kFont);
    m_pTextLabel->setTextAreaSize({400, 200});
    m_pTextLabel->setTextHorizontalAlignment(engine::TextHAlign::Center);
    m_pTextLabel->setTextVerticalAlignment(engine::TextVAlign::Center);
    m_pTextLabel->setLocalZOrder(2);
    engine::ui::Button* dismiss = addButton(bg, "zzmj/button/btn_dismiss_normal.png", "zzmj/button/btn_dismiss_pressed.png", "",
                                            kDismissTag, [this] { requestDismiss(); });
    dismiss->setPosition(size.width / 2 - 140, 40);
    dismiss->setScale(0.8f);
    // Exit only hides the dialog, so the label, its text and the cool-down remain for the next
    // time it is made visible.
    engine::ui::Button* exit = addButton(bg, "zzmj/button/btn_exit_normal.png", "zzmj/button/btn_exit_pressed.png", "", kExitTag,
                                         [this] { setVisible(false); });
    exit->setPosition(size.width / 2 + 150, 40);
    exit->setScale(0.8f);
}

// A text given before the first onEnter is dropped, not kept for later, so add the dialog to a
// running scene first and set the text afterwards.
void IPTip::updateText(const std::string& text)
{
    if (m_pTextLabel != nullptr) {
        m_pTextLabel->setString(text);
    }
}

void IPTip::requestDismiss()
{
    table::requestDismissal(this, m_nCoolDown, kDismissRest, "iptip_dismiss_rest");
}

// ---- Help ----

Help* Help::create(HelpListener*)
{
    return table::makeWidget<Help>();
}

// Returns null outside 0 to kPages - 1. That includes the -1 that getPage reports while the rules
// are shown, so its result can be passed straight in if the caller checks for null.
engine::Node* Help::getDescriptionPage(int page) const
{
    return page >= 0 && page < kPages ? m_pBarrierPage[static_cast<std::size_t>(page)] : nullptr;
}

// Look and touch are switched together, so a button drawn as disabled also ignores taps.
void Help::setButtonOn(engine::ui::Button* button, bool on)
{
    button->setBright(on);
    button->setTouchEnabled(on);
}

void Help::onEnter()
{
    TableDialog::onEnter();
    if (m_built) {
        return;
    }
    m_built = true;
    const engine::Rect v = VisibleRect::getVisibleRect();
    buildFrame("Help", "zzmj/help/help_bg.png", v.size);
    const engine::Size b = getBackground()->getContentSize();
    // Buttons are added to the dialog itself and need the visible area's origin in their
    // positions. The pages further down are children of the background and are placed without it.
    const float x0 = v.origin.x;
    const float y0 = v.origin.y;
    const std::string dir = "zzmj/help/";

    engine::ui::Button* exit = addButton(this, dir + "btn_exit_normal.png", dir + "btn_normal_pressed.png",
                                         dir + "btn_exit_disable.png", kExitTag, [this] { setVisible(false); });
    exit->setPosition(x0 + b.width - exit->getContentSize().width / 2 - 10, y0 + b.height - exit->getContentSize().height / 2 - 10);
    m_pRuleTab = addButton(this, dir + "btn_rule_normal.png", dir + "btn_rule_pressed.png", "", kRuleTabTag,
                           [this] { showRules(); });
    const float tabWidth = m_pRuleTab->getContentSize().width;
    m_pRuleTab->setPosition(x0 + v.size.width / 2 - tabWidth / 2 - 15, y0 + b.height - 101);
    m_pDescribeTab = addButton(this, dir + "btn_describe_normal.png", dir + "btn_describe_pressed.png", "", kDescribeTabTag,
                               [this] { showDescription(); });
    m_pDescribeTab->setPosition(x0 + v.size.width / 2 + tabWidth / 2 + 15, y0 + b.height - 101);
    m_pFrontButton = addButton(this, dir + "btn_front_normal.png", dir + "btn_front_pressed.png", dir + "btn_front_disable.png",
                               kFrontTag, [this] { front(); });
    m_pNextButton = addButton(this, dir + "btn_next_normal.png", dir + "btn_next_pressed.png", dir + "btn_next_disable.png",
                              kNextTag, [this] { next(); });
    const engine::Size fs = m_pFrontButton->getContentSize();
    m_pFrontButton->setPosition(x0 + b.width / 2 - fs.width / 2 - 15, y0 + fs.height / 2 + 30);
    m_pNextButton->setPosition(x0 + b.width / 2 + m_pNextButton->getContentSize().width / 2 + 15, y0 + fs.height / 2 + 30);

    engine::Node* bg = getBackground();
    m_pRulePage = table::addDialogImage(bg, dir + "rule.png", {v.size.width / 2, v.size.height / 2 - 58});
    // Loads barrier_0.png to barrier_2.png, all hidden. A new page needs both a higher kPages and
    // a picture with the next number.
    for (int page = 0; page < kPages; ++page) {
        engine::Sprite* image = table::addDialogImage(bg, dir + "barrier_" + std::to_string(page) + ".png",
                                                      {v.size.width / 2, v.size.height / 2 - 22});
        image->setVisible(false);
        m_pBarrierPage[static_cast<std::size_t>(page)] = image;
    }
    m_nPage = 0;
    m_nLastPage = 0;
    // Must come after the tabs, arrows and page pictures are made, because showRules uses them all
    // unchecked. It also changes m_nPage from 0 to -1, while m_nLastPage stays 0 so that the
    // description opens at its first page.
    showRules();
    // The first description page has nothing before it.
    setButtonOn(m_pFrontButton, false);
}

// Shows the picture whose index equals m_nPage and hides the others; -1 matches none, which is how
// showRules clears them all.
void Help::changePage()
{
    for (int page = 0; page < kPages; ++page) {
        m_pBarrierPage[static_cast<std::size_t>(page)]->setVisible(page == m_nPage);
    }
}

// The chosen tab is highlighted and stops taking touches, so it cannot be chosen twice.
// m_nLastPage is left alone to remember the reader's place.
void Help::showRules()
{
    m_pRuleTab->setHighlighted(true);
    m_pRuleTab->setTouchEnabled(false);
    m_pDescribeTab->setHighlighted(false);
    m_pDescribeTab->setTouchEnabled(true);
    m_pRulePage->setVisible(true);
    m_nPage = -1;
    changePage();
    m_pFrontButton->setVisible(false);
    m_pNextButton->setVisible(false);
}

// Returns to the remembered page. The arrows were only hidden, so their enabled state still fits:
// after leaving at page 2, the reader comes back to page 2 with the next button still off.
void Help::showDescription()
{
    m_pRulePage->setVisible(false);
    m_pRuleTab->setHighlighted(false);
    m_pRuleTab->setTouchEnabled(true);
    m_pDescribeTab->setHighlighted(true);
    m_pDescribeTab->setTouchEnabled(false);
    m_nPage = m_nLastPage;
    changePage();
    m_pFrontButton->setVisible(true);
    m_pNextButton->setVisible(true);
}

// Does nothing on page 0 or in the rules view (-1). From page 2 it goes to 1 and enables next;
// from 1 it goes to 0 and disables front. Both page fields get the new value, so switching tabs
// keeps it.
void Help::front()
{
    if (m_nPage < 1) {
        return;
    }
    m_nLastPage = --m_nPage;
    changePage();
    setButtonOn(m_pNextButton, true);
    if (m_nPage == 0) {
        setButtonOn(m_pFrontButton, false);
    }
}

// Mirror of front: with three pages it moves only from 0 or 1, and reaching 2 disables next. The
// check for a negative page keeps the rules view from paging.
void Help::next()
{
    if (m_nPage < 0 || m_nPage > kPages - 2) {
        return;
    }
    m_nLastPage = ++m_nPage;
    changePage();
    setButtonOn(m_pFrontButton, true);
    if (m_nPage == kPages - 1) {
        setButtonOn(m_pNextButton, false);
    }
}

// ---- BuyMoneyTip ----

BuyMoneyTip* BuyMoneyTip::create(BuyMoneyTipListener* listener)
{
    BuyMoneyTip* tip = table::makeWidget<BuyMoneyTip>();
    // The listener is kept as a bare pointer and may be null; otherwise it must stay alive for as
    // long as the confirm button can be pressed.
    tip->m_pListener = listener;
    engine::ui::ImageView* bg = engine::ui::ImageView::create("poker/tipWindow/tip_bg.png");
    tip->addChild(bg, 0, kBackgroundTag);
    engine::ui::Button* ok = addButton(bg, "poker/tipWindow/btn_confirm_n.png", "poker/tipWindow/btn_confirm_p.png", "",
                                       kConfirmTag, [tip] { tip->confirm(); });
    ok->setPosition(257, 50);
    tip->m_pTextLabel = table::addDialogText(bg, "您的Varnok币不足，请及时充值!", 22, {250, 200}, {0.5f, 0.5f}, -1,
                                             {255, 255, 255, 255}, kFont);
    tip->m_pTextLabel->setTextHorizontalAlignment(engine::TextHAlign::Center);
    return tip;
}

// Hides the tip but leaves it in its parent, so ShowExitTip can show it again. The listener is
// called last, and no member is touched after it returns.
void BuyMoneyTip::confirm()
{
    setVisible(false);
    if (m_pListener != nullptr) {
        m_pListener->onExitGameToBuyOk();
    }
}

} // namespace hslzmj
