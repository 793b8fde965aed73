/*
 * Runs the bank screens: moving money in and out, giving it to another player, listing the bill
 * and changing the bank password. On the three tabbed screens a press goes through tabPressed()
 * first and then to the screen's own buttons, which check the typed text and send a request
 * through SendMsg. Answers come back later as named events handled in observers(), and scores are
 * repainted from the shared UserInfo instance. The remembered bank password is kept through
 * ZFileUtil, written by a withdrawal or a password change and read when the save-and-take or give
 * screen is entered.
 */
#include "hall/ui/BankLayers.h"

#include "hall/ui/MainLayer.h"

#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZFileUtil.h"

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

using hallform::EditSpec;

const engine::Color3B kBankBrown(184, 114, 51);

UserInfo* me()
{
    return UserInfo::instance();
}

void prompt(const std::string& text)
{
    PromptLayer::createObject(text);
}

// A tag missing from the layout is skipped, so a changed layout costs the colour and not a crash.
void colour(engine::ui::Widget* root, int tag)
{
    if (engine::ui::Widget* w = engine::ui::seekWidgetByTag(root, tag)) {
        w->setColor(kBankBrown);
    }
}

// Gives null both when the tag is missing and when the widget found is not a check box, so callers
// test one pointer for both cases.
engine::ui::CheckBox* checkBox(engine::ui::Widget* root, int tag)
{
    return dynamic_cast<engine::ui::CheckBox*>(engine::ui::seekWidgetByTag(root, tag));
}

} // namespace

// ---- shared by the tabbed screens ----

void BankScreen::addTabs()
{
    // Rows follow the tag order save, give, bill, because the loop uses i both as the row and as
    // the offset from kSaveTab. The second image in a row is the selected look.
    const char* const files[3][2] = {{"commonresource/tab_save_n.png", "commonresource/tab_save_s.png"},
                                     {"commonresource/tab_give_n.png", "commonresource/tab_give_s.png"},
                                     {"commonresource/tab_bill_n.png", "commonresource/tab_bill_s.png"}};
    constexpr float kWidth = 180, kGap = 2;
    for (int i = 0; i < 3; ++i) {
        const int tag = kSaveTab + i;
        const bool own = tag == ownTab();
        // The tab of the current screen gets the selected image for its normal state too, so it
        // looks selected without being pressed.
        auto* tab = engine::ui::Button::create(files[i][own ? 1 : 0], files[i][1]);
        tab->setTag(tag);
        // Tabs are centred on kTabMenuX at steps of 182: x is 528 for save, 710 for give and 892
        // for the bill.
        tab->setPosition(engine::Vec2(kTabMenuX + (i - 1) * (kWidth + kGap), kTabMenuY));
        hookTouch(tab);
        addChild(tab, 2);
    }
}

// Returns true for a press on the current screen's own tab as well, although nothing happens, so
// that the caller does not go on to treat it as one of its buttons.
bool BankScreen::tabPressed(int tag)
{
    if (tag < kSaveTab || tag > kBillTab) {
        return false;
    }
    if (tag == ownTab()) {
        return true;
    }
    // This screen goes first: the one it opens may be of the same kind only when it is this one.
    static void (*const kHide[3])() = {SaveTakeLayer::hideModal, GiveLayer::hideModal, BillLayer::hideModal};
    // Both tables are indexed by tag minus kSaveTab, so their order must stay that of the tab
    // constants: kBillTab, 6002, picks entry 2.
    static void (*const kOpen[3])() = {SaveTakeLayer::createObject, GiveLayer::createObject, BillLayer::createObject};
    // Hiding may end this object's life, so ownTab() is read before the call and the next line
    // uses just the parameter and a static table. Do not touch members after this point.
    kHide[ownTab() - kSaveTab]();
    kOpen[tag - kSaveTab]();
    return true;
}

// Paints the figures already held in UserInfo and asks the server for nothing; a fresh value shows
// up once an event handler calls this again.
void BankScreen::showScores(int scoreTag, int bankTag)
{
    hallform::setText(m_pRoot, scoreTag, hallform::decimal(me()->m_lScore));
    hallform::setText(m_pRoot, bankTag, hallform::decimal(me()->m_lBankScore));
}

// The remember box is ticked exactly when a stored password exists. With nothing stored the
// password box is set to empty text, which replaces whatever it held. Either widget may be missing
// from the layout.
void BankScreen::restorePassword(int passwordTag, int rememberTag)
{
    const std::string remembered = ZFileUtil::getBankPass();
    if (engine::ui::CheckBox* box = checkBox(m_pRoot, rememberTag)) {
        box->setSelected(!remembered.empty());
    }
    if (engine::ui::EditBox* password = hallform::box(m_pRoot, passwordTag)) {
        password->setText(remembered);
    }
}

// A missing check box counts as not ticked, so the password is then not remembered.
bool BankScreen::rememberSelected(int rememberTag) const
{
    const engine::ui::CheckBox* box = checkBox(m_pRoot, rememberTag);
    return box != nullptr && box->isSelected();
}

// ---- save and take ----

void SaveTakeLayer::build()
{
    hookButtons({kDepositTag, kWithdrawTag, kCloseTag, kRefreshTag});
    if (engine::ui::Widget* refresh = engine::ui::seekWidgetByTag(m_pRoot, kRefreshTag)) {
        refresh->setVisible(false);
    }
    for (int tag : {kTitleTag, kScoreTag, kBankTag}) {
        colour(m_pRoot, tag);
    }
    hallform::replaceField(m_pRoot, kAmountTag, EditSpec{15, "存取数量", false, true}, this);
    hallform::replaceField(m_pRoot, kPasswordTag, EditSpec{20, "密码", true}, this);
    addTabs();
}

void SaveTakeLayer::entered()
{
    showScores(kScoreTag, kBankTag);
    restorePassword(kPasswordTag, kRememberTag);
}

std::vector<HallScreenDialog::Observer> SaveTakeLayer::observers()
{
    // Shared by the two success events below, so a deposit and a withdrawal end the same way:
    // scores repainted, amount put back to 0 and a message shown.
    auto done = [this](void*) {
        showScores(kScoreTag, kBankTag);
        if (engine::ui::EditBox* amount = hallform::box(m_pRoot, kAmountTag)) {
            amount->setText("0");
        }
        prompt("操作完成");
    };
    // The failure payload is read as a C string, so whoever posts that event must pass terminated
    // text or null; null gives an empty message. The refresh event repaints without a message, as
    // it need not follow an action of the player.
    return {{"LOGON_TRANSFER_SUCCESS", done},
            {"LOGON_USER_INSURE_SUCCESS", done},
            {"LOGON_REFRESH_USER_INFO", [this](void*) { showScores(kScoreTag, kBankTag); }},
            {"LOGON_USER_INSURE_FAILURE", [](void* text) { prompt(text != nullptr ? static_cast<const char*>(text) : ""); }}};
}

void SaveTakeLayer::pressed(int tag)
{
    if (tabPressed(tag)) {
        return;
    }
    // The text is kept beside the parsed number so that an empty box and an amount of zero can get
    // different messages.
    const std::string amountText = hallform::boxText(m_pRoot, kAmountTag);
    const long long amount = hallform::amountOf(amountText);
    switch (tag) {
    case kDepositTag:
        if (amountText.empty()) {
            prompt("存款数量不能为空");
        } else if (amount <= 0) {
            prompt("存款数量必须大于0");
        } else {
            SendMsg::sendSaveMoney(amount);
            // Putting the box back to 0 keeps a second press from repeating the deposit: 0 is not
            // empty, but it fails the amount check above.
            hallform::box(m_pRoot, kAmountTag)->setText("0");
        }
        break;
    case kWithdrawTag: {
        const std::string password = hallform::boxText(m_pRoot, kPasswordTag);
        if (amountText.empty()) {
            prompt("取款数量不能为空");
            break;
        }
        if (password.empty()) {
            prompt("密码不能为空");
            break;
        }
        // With the box unticked an empty string is stored over any earlier password. This runs
        // before the amount check, so the choice is kept even when the withdrawal is then refused.
        ZFileUtil::saveBankPass(rememberSelected(kRememberTag) ? password : std::string());
        if (amount <= 0) {
            prompt("取款数量必须大于0");
            break;
        }
        // The request carries the MD5 text of the password, not the typed characters. A deposit
        // needs no password at all.
        SendMsg::sendTakeMoney(amount, Util::strToMd5Str(password));
        hallform::clear(hallform::box(m_pRoot, kPasswordTag));
        break;
    }
    case kCloseTag:
        hideModal();
        break;
    case kRefreshTag:
        SendMsg::refreshUserScore();
        break;
    default:
        break;
    }
}

// ---- give ----

void GiveLayer::build()
{
    hookButtons({kGiveTag, kBackTag, kRefreshTag});
    if (engine::ui::Widget* refresh = engine::ui::seekWidgetByTag(m_pRoot, kRefreshTag)) {
        refresh->setVisible(false);
    }
    colour(m_pRoot, kTitleTag);
    EditSpec target{15, "对方GameID"};
    hallform::replaceField(m_pRoot, kTargetTag, target, this);
    hallform::replaceField(m_pRoot, kAmountTag, EditSpec{15, "赠送数量", false, true}, this);
    hallform::replaceField(m_pRoot, kPasswordTag, EditSpec{20, "银行密码", true}, this);
    addTabs();

    auto* panel = engine::ui::ImageView::create("give/tishi_bg.png");
    // Centres the panel on the form when the root has a parent, and otherwise falls back to the
    // fixed point (640, 400).
    panel->setPosition(m_pRoot->getParent() != nullptr ? m_pRoot->getPosition() : engine::Vec2(640, 400));
    panel->setTag(kPanelTag);
    panel->setVisible(false);
    // The panel takes the touches over the form while it asks.
    panel->setTouchEnabled(true);
    // Layer 3 puts the panel above the tabs, which addTabs() places at 2, so they are covered as
    // well where the two overlap.
    addChild(panel, 3);
    // Button positions are given for a panel centred at (640, 400); this is how far the real panel
    // is from there. At exactly that point it is (0, 0), and the buttons land at (490, 280) and
    // (780, 280).
    const engine::Vec2 origin = panel->getPosition() - engine::Vec2(640, 400);
    for (const auto& [tag, normal, pressedImage, x] :
         {std::tuple{kCancelTag, "give/cancle_btn_n.png", "give/cancle_btn_d.png", 490.0f},
          std::tuple{kConfirmTag, "give/confirm_btn_n.png", "give/confirm_btn_d.png", 780.0f}}) {
        auto* button = engine::ui::Button::create(normal, pressedImage);
        button->setTag(tag);
        // The point is in this screen's coordinates but the button becomes a child of the panel,
        // so it goes through world space into the panel's own space.
        button->setPosition(panel->convertToNodeSpace(convertToWorldSpace(origin + engine::Vec2(x, 280))));
        hookTouch(button);
        panel->addChild(button);
    }
    auto* question = engine::ui::Text::create("确定要赠送吗？", "微软雅黑", 34);
    question->setColor(engine::Color3B(122, 59, 18));
    question->setPosition(engine::Vec2(panel->getContentSize().width / 2, panel->getContentSize().height * 0.62f));
    panel->addChild(question);
    // Set last, once the panel is complete; until then isConfirming() answers false and
    // showPanel() does nothing.
    m_panel = panel;
}

void GiveLayer::entered()
{
    showScores(kScoreTag, kBankTag);
    restorePassword(kPasswordTag, kRememberTag);
}

bool GiveLayer::isConfirming() const
{
    return m_panel != nullptr && m_panel->isVisible();
}

void GiveLayer::showPanel(bool shown)
{
    if (m_panel != nullptr) {
        m_panel->setVisible(shown);
    }
}

std::vector<HallScreenDialog::Observer> GiveLayer::observers()
{
    // A finished transfer repaints the scores and reports it, while the insure success event gives
    // a message alone and leaves the repainting to the refresh event. The nickname answer is
    // accepted without any action.
    return {{"LOGON_TRANSFER_SUCCESS", [this](void*) { showScores(kScoreTag, kBankTag); prompt("转账完成"); }},
            {"LOGON_USER_INSURE_SUCCESS", [](void*) { prompt("刷新完成"); }},
            {"LOGON_REFRESH_USER_INFO", [this](void*) { showScores(kScoreTag, kBankTag); }},
            {"LOGON_USER_INSURE_FAILURE", [](void* text) { prompt(text != nullptr ? static_cast<const char*>(text) : ""); }},
            {"LOGON_REQ_NICKNAME_RESULT", [](void*) {}}};
}

// Giving takes two presses: the give button checks the form and opens the panel, and the panel's
// confirm button sends the transfer. The boxes are read again on every press, so confirm sends
// what they hold at that moment, not a copy from the first press.
void GiveLayer::pressed(int tag)
{
    if (tabPressed(tag)) {
        return;
    }
    const std::string target = hallform::boxText(m_pRoot, kTargetTag);
    const std::string amount = hallform::boxText(m_pRoot, kAmountTag);
    const std::string password = hallform::boxText(m_pRoot, kPasswordTag);
    switch (tag) {
    case kGiveTag:
        if (target.empty()) {
            // Compared as numbers, so leading zeros do not hide the player's own ID: for ID 123
            // the text 0123 is refused too.
            prompt("赠送对方的ID不能为空");
        } else if (std::atoll(target.c_str()) == static_cast<long long>(me()->m_dwGameID)) {
            prompt("不能填写自己的游戏ID");
        } else if (amount.empty()) {
            prompt("赠送数量不能为空");
        } else if (password.empty()) {
            prompt("登录密码不能为空");
        } else {
            // Nothing is transferred yet; the panel opens at once without waiting for the nickname
            // answer.
            SendMsg::getNickName(target);
            showPanel(true);
        }
        break;
    case kConfirmTag:
        SendMsg::sendTransferMoney(target, hallform::amountOf(amount), Util::strToMd5Str(password));
        // Clearing the box after sending means that another gift needs the password entered again.
        hallform::clear(hallform::box(m_pRoot, kPasswordTag));
        showPanel(false);
        break;
    case kCancelTag:
        showPanel(false);
        break;
    case kBackTag:
        // Both calls are static and no member is used after the hide, so this holds even if hiding
        // destroys the screen.
        hideModal();
        engine::Director::getInstance()->replaceScene(MainLayer::createScene());
        break;
    case kRefreshTag:
        SendMsg::refreshUserScore();
        break;
    default:
        break;
    }
}

// ---- bill ----

void BillLayer::createObject()
{
    // If the screen is already open, it still holds the entries of the last query. They are
    // dropped before the new query goes out, since received() counts from zero towards the total.
    showOnce(instance, kDialogZOrder);
    if (instance != nullptr) {
        instance->m_entries.clear();
        instance->m_count = 0;
    }
    SendMsg::sendQueryBill();
}

// Kinds start at 1 and the table at 0, so kind 1 reads entry 0 and kind 11 the last one. Anything
// outside that range, such as 0 or 12, gets the fallback text. A new kind needs both a table entry
// and a higher limit.
const char* BillLayer::kindName(int kind)
{
    static const char* const kNames[] = {"存款", "取款", "转赠", "受赠", "房间赛奖励", "商城",
                                         "道具", "VIP登陆奖励", "报名费用", "退赛费用", "淘汰赛奖励"};
    return kind >= 1 && kind <= 11 ? kNames[kind - 1] : "未知";
}

void BillLayer::build()
{
    hookButtons({kCloseTag});
    // The template row is hidden but stays in the tree, because buildRows() takes the row height
    // and the column places from it.
    if (engine::ui::Widget* row = engine::ui::seekWidgetByTag(m_pRoot, kRowTag)) {
        row->setVisible(false);
    }
    addTabs();
}

std::vector<HallScreenDialog::Observer> BillLayer::observers()
{
    return {{"LOGON_BILL_INFO", [this](void* object) {
                 if (object != nullptr) {
                     // The payload is read as one bill record and copied into m_entries, so it has
                     // to stay valid just for the duration of the event.
                     received(*static_cast<const MSG_GR_QUERY_GameBillInfo_Data*>(object));
                 }
             }}};
}

void BillLayer::pressed(int tag)
{
    if (!tabPressed(tag) && tag == kCloseTag) {
        hideModal();
    }
}

// Entries arrive one at a time, each carrying the total. They are collected until the count equals
// that total, and the rows are then built in one go: with a total of 3 the first two are stored
// and the third triggers the list. An incomplete answer therefore shows no new rows.
void BillLayer::received(const MSG_GR_QUERY_GameBillInfo_Data& entry)
{
    // One answer is a few hundred entries at most; a total beyond that is not one to wait for.
    constexpr std::uint32_t kMaxEntries = 999;
    if (entry.dwTotalCount > kMaxEntries || m_count >= static_cast<int>(kMaxEntries)) {
        return;
    }
    // The key is the arrival number from 0, and the map iterates by key, so the rows keep the
    // order of arrival.
    m_entries[m_count++] = entry;
    if (static_cast<std::uint32_t>(m_count) == entry.dwTotalCount) {
        buildRows();
    }
}

// Lays out the collected entries as text rows in the scroll list, using the hidden template for
// measurements. Without the list or the template it returns early and leaves m_rows unchanged.
void BillLayer::buildRows()
{
    auto* list = dynamic_cast<engine::ui::ScrollView*>(engine::ui::seekWidgetByTag(m_pRoot, kListTag));
    engine::ui::Widget* templ = engine::ui::seekWidgetByTag(m_pRoot, kRowTag);
    if (list == nullptr || templ == nullptr) {
        return;
    }
    const float rowHeight = templ->getContentSize().height;
    const engine::Size inner = list->getInnerContainerSize();
    // The container never gets lower than it is now, so a short bill still starts at the top: with
    // rows of 40 and a height of 400, 3 entries keep 400 while 20 entries need 800.
    const float height = std::max(static_cast<float>(m_count) * rowHeight, inner.height);
    list->setInnerContainerSize(engine::Size(inner.width, height));
    // Iterates over a copy, because removeFromParent() changes the child list that the loop would
    // otherwise be walking.
    for (engine::Node* old : std::vector<engine::Node*>(list->getInnerContainer()->getChildren().begin(),
                                                        list->getInnerContainer()->getChildren().end())) {
        // Built rows carry tags from 29800 up, which tells rows of an earlier bill from the
        // template at 298 and other low-tagged children that must stay.
        if (old->getTag() >= kRowTag * 100) {
            old->removeFromParent();
        }
    }
    int i = 0;
    for (const auto& [index, entry] : m_entries) {
        // The y axis points up, so rows are counted down from the top and placed by their middle:
        // at height 400 and row height 40, the first is at 380 and the second at 340.
        const float y = height - static_cast<float>(i + 1) * rowHeight + rowHeight / 2;
        auto* row = engine::Node::create();
        row->setTag(kRowTag * 100 + i);
        const std::string texts[5] = {kindName(entry.nKind), hallform::decimal(entry.lValueA),
                                      Util::getStringWithTChar(entry.szText), hallform::decimal(entry.lValueB),
                                      Util::getStringWithTChar(entry.szRemark)};
        const int columns[5] = {kKindColumn, kColumns[0], kColumns[1], kColumns[2], kColumns[3]};
        for (int c = 0; c < 5; ++c) {
            // A column missing from the template loses its text in every row, while the other
            // columns are still filled.
            engine::ui::Widget* column = engine::ui::seekWidgetByTag(templ, columns[c]);
            if (column == nullptr) {
                continue;
            }
            auto* label = engine::ui::Text::create(texts[c], c == 0 ? "Arial" : "微软雅黑", 25);
            label->setColor(kBankBrown);
            label->setTextAreaSize(column->getContentSize());
            label->setTextHorizontalAlignment(engine::TextHAlign::Center);
            label->setTextVerticalAlignment(engine::TextVAlign::Center);
            // The row node itself stays at the origin, so x comes straight from the template
            // column and y is the row's middle within the container.
            label->setPosition(engine::Vec2(column->getPositionX(), y));
            // The last column takes over the template's anchor point, because its x is measured
            // from that anchor; the other labels keep their default one.
            if (columns[c] == kColumns[3]) {
                label->setAnchorPoint(column->getAnchorPoint());
            }
            row->addChild(label);
        }
        list->getInnerContainer()->addChild(row);
        ++i;
    }
    m_rows = static_cast<std::size_t>(i);
}

// ---- bank password ----

const std::string& UpdateBankpswLayercpp::current() const
{
    // The reference points into the shared UserInfo instance and not at a temporary, so it stays
    // usable after the return.
    return me()->m_strPassword;
}

void UpdateBankpswLayercpp::submit(const std::string& oldPassword, const std::string& newPassword)
{
    // The new password is parked until the server agrees, since the success event does not bring
    // it back. The request itself carries MD5 text for both passwords.
    me()->m_strPendingBankPassword = newPassword;
    SendMsg::sendBankpsw(Util::strToMd5Str(oldPassword), Util::strToMd5Str(newPassword));
}

std::vector<HallScreenDialog::Observer> UpdateBankpswLayercpp::observers()
{
    // Moves the parked password into place and stores it for the bank screens, whatever their
    // remember box says. The copy must come before the clear, and hiding comes last because it may
    // end this screen and its observers.
    return {{"LOGON_OPERATE_SUCCESS", [](void*) {
                 me()->m_strBankPassword = me()->m_strPendingBankPassword;
                 me()->m_strPendingBankPassword.clear();
                 ZFileUtil::saveBankPass(me()->m_strBankPassword);
                 prompt("修改成功");
                 hideModal();
             }}};
}
