/*
 * Tracks who sits where in a list of tables and turns a player's choice into a sit-down request.
 * The model must be reset with the table and seat counts first; status records then fill and empty
 * chairs, and the choice methods read the result. Sending a request leaves the model alone, so a
 * chair counts as taken only once a status record says so. The password dialog collects the text
 * and hands it to its listener.
 */
#include "table/TableList.h"

#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace table {

namespace {

// Marks a missing chair as well as a missing table, and in sitDownWithPassword it means that no
// table is selected.
constexpr std::uint16_t kNoTable = 0xFFFF;
// In applyStatus none, idle and watching free a chair, while seated, ready and playing take one;
// other values change nothing.
constexpr std::uint8_t kStatusNone = 0;
constexpr std::uint8_t kStatusIdle = 1;
constexpr std::uint8_t kStatusSeated = 2;
constexpr std::uint8_t kStatusReady = 3;
constexpr std::uint8_t kStatusWatching = 4;
constexpr std::uint8_t kStatusPlaying = 5;

} // namespace

// ---- the model ----

void TableListModel::reset(std::uint16_t count, int seats)
{
    if (count > kMaxTables) {
        ZTErr("TableScene", "table count=%d ERROR !!!", count);
        count = kMaxTables;
    }
    m_seats = seats;
    // Both maps are cleared together, so that no user keeps a seat at a table that is gone.
    m_tables.clear();
    m_seated.clear();
    for (std::uint16_t t = 0; t < count; ++t) {
        tagTableInfo info;
        info.table = t;
        // The length of this list is the chair limit that later bounds checks rely on, so seats
        // must not be negative.
        info.occupied.assign(static_cast<std::size_t>(seats), false);
        info.face.assign(static_cast<std::size_t>(seats), 0);
        m_tables[t] = info;
    }
}

// Null for an unknown number. The pointer goes into the map, so it must not be kept across a
// reset.
tagTableInfo* TableListModel::find(int table)
{
    auto it = m_tables.find(table);
    return it != m_tables.end() ? &it->second : nullptr;
}

const tagTableInfo* TableListModel::find(int table) const
{
    auto it = m_tables.find(table);
    return it != m_tables.end() ? &it->second : nullptr;
}

std::optional<tagTableUserSitDownInfo> TableListModel::seatOf(std::uint32_t userId) const
{
    auto it = m_seated.find(userId);
    if (it == m_seated.end()) {
        return std::nullopt;
    }
    return it->second;
}

void TableListModel::setStatus(std::uint16_t table, bool playing, bool locked)
{
    if (tagTableInfo* info = find(table)) {
        info->playing = playing;
        info->locked = locked;
    }
}

std::optional<TableListModel::Change> TableListModel::applyStatus(std::uint32_t userId, std::uint16_t table,
                                                                  std::uint16_t chair, std::uint8_t status,
                                                                  std::uint16_t face)
{
    // For a leaving user the table and chair passed in are ignored and the recorded seat is used:
    // someone recorded at table 4, chair 1 who turns idle yields a change for 4 and 1 whatever the
    // record names.
    const bool leaving = status == kStatusNone || status == kStatusIdle || status == kStatusWatching;
    auto seated = m_seated.find(userId);
    if (leaving) {
        if (seated == m_seated.end()) {
            return std::nullopt;
        }
        // Copied before the erase, which invalidates the iterator.
        const tagTableUserSitDownInfo was = seated->second;
        m_seated.erase(seated);
        if (tagTableInfo* info = find(was.table); info != nullptr && was.chair < info->occupied.size()) {
            info->occupied[was.chair] = false;
            info->face[was.chair] = 0;
            if (info->count > 0) {
                --info->count;
            }
        }
        return Change{true, was.table, was.chair};
    }
    const bool sitting = status == kStatusSeated || status == kStatusReady || status == kStatusPlaying;
    // A user who already has a seat is left there, so going from seated to ready reports no
    // change, and a move to another table takes effect only after a leaving status.
    if (!sitting || seated != m_seated.end() || table == kNoTable || chair == kNoTable) {
        return std::nullopt;
    }
    tagTableInfo* info = find(table);
    // A taken chair keeps its sitter: two users on one chair would leave a wrong count behind.
    if (info == nullptr || chair >= info->occupied.size() || info->occupied[chair]) {
        return std::nullopt;
    }
    // The seat record, the chair flag and the head count change together; the leaving branch
    // undoes all three.
    m_seated[userId] = {table, chair};
    info->occupied[chair] = true;
    info->face[chair] = face;
    if (info->count < m_seats) {
        ++info->count;
    }
    return Change{false, table, chair};
}

std::optional<int> TableListModel::lowestFreeChair(const tagTableInfo& info) const
{
    for (std::size_t c = 0; c < info.occupied.size(); ++c) {
        if (!info.occupied[c]) {
            return static_cast<int>(c);
        }
    }
    return std::nullopt;
}

// Takes the first unlocked table with room, in the map's order, whether it is empty or partly
// filled.
std::optional<std::pair<std::uint16_t, std::uint16_t>> TableListModel::quickChoice() const
{
    for (const auto& [t, info] : m_tables) {
        if (info.locked || info.count >= m_seats) {
            continue;
        }
        if (const std::optional<int> chair = lowestFreeChair(info)) {
            return std::pair{info.table, static_cast<std::uint16_t>(*chair)};
        }
    }
    return std::nullopt;
}

std::optional<std::pair<std::uint16_t, std::uint16_t>> TableListModel::emptyChoice() const
{
    for (const auto& [t, info] : m_tables) {
        if (!info.locked && info.count == 0) {
            if (const std::optional<int> chair = lowestFreeChair(info)) {
                return std::pair{info.table, static_cast<std::uint16_t>(*chair)};
            }
        }
    }
    return std::nullopt;
}

// With no table selected, the password goes with a request for an empty, unlocked table; otherwise
// it is used to join the selected one. An unknown table, or one without a free chair, sends
// nothing.
void sitDownWithPassword(const TableListModel& model, std::uint16_t selected, const std::string& password)
{
    if (selected == kNoTable) {
        const auto choice = model.emptyChoice();
        if (!choice) {
            PromptLayer::createObject("不存在空房间");
            return;
        }
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, choice->first, choice->second, password);
        return;
    }
    const tagTableInfo* info = model.find(selected);
    if (info == nullptr) {
        return;
    }
    if (info->count >= model.seats()) {
        PromptLayer::createObject("本桌人数已满");
        return;
    }
    if (const std::optional<int> chair = model.lowestFreeChair(*info)) {
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, selected, static_cast<std::uint16_t>(*chair), password);
    }
}

void leaveTableList(const std::function<void()>& forget, bool standUp)
{
    if (standUp) {
        // Has to go out before the disconnect below, which closes the same slot.
        SendMsg::sendStandUpReq(SendMsg::kGameSlot, kNoTable, kNoTable, 1, 0);
    }
    if (forget) {
        forget();
    }
    NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
    engine::Director::getInstance()->popScene();
}

// Tags run three to a table from chairBase: with a base of 100, tag 107 is table 2, chair 1, and
// four tables end at 111. A full table is reported before a locked one, and a locked one before
// the chair itself is looked at.
TableListModel::ChairTap TableListModel::chairTap(int tag, int chairBase) const
{
    if (tag < chairBase || tag > chairBase + 3 * count() - 1) {
        return {};
    }
    const auto t = static_cast<std::uint16_t>((tag - chairBase) / 3);
    const auto chair = static_cast<std::uint16_t>((tag - chairBase) % 3);
    const tagTableInfo* info = find(t);
    if (info == nullptr) {
        return {};
    }
    if (info->count > 2) {
        return {ChairTap::Full, t, chair};
    }
    if (info->locked) {
        return {ChairTap::Password, t, chair};
    }
    if (chair < info->occupied.size() && !info->occupied[chair]) {
        return {ChairTap::Sit, t, chair};
    }
    return {};
}

// Fills in a record that applyStatus treats as leaving, but only when the player's own table is
// already unset; otherwise it returns false and leaves the argument untouched.
bool ownLeaveRecord(CMD_GR_UserStatus& status)
{
    UserInfo* user = UserInfo::instance();
    if (user->m_wTableID != kNoTable) {
        return false;
    }
    status = CMD_GR_UserStatus{};
    status.dwUserID = user->m_dwUserID;
    status.wTableID = kNoTable;
    status.wChairID = kNoTable;
    status.cbUserStatus = kStatusNone;
    return true;
}

PasswordEntry* TableListViews::getPassword() const
{
    return m_pRoot != nullptr ? m_pRoot->getChildByTag<PasswordEntry*>(kPasswordTag) : nullptr;
}

// ---- the password dialog ----

PasswordEntry* PasswordEntry::create(const PasswordLook& look, PasswordListener* listener)
{
    // The listener is kept as a bare pointer, so it must outlive the dialog or at least its last
    // button press.
    PasswordEntry* dialog = makeWidget<PasswordEntry>();
    dialog->m_pListener = listener;
    dialog->m_newTitleInNewMode = look.newTitleInNewMode;
    const std::string& dir = look.folder;
    engine::Sprite* bg = addDialogImage(dialog, dir + "bg.png", {}, {0.5f, 0.5f}, 0, kBackgroundTag);
    dialog->m_pBackground = bg;
    addDialogImage(bg, dir + "label_newroom.png", look.newTitleAt, {0.5f, 0.5f}, 1, kNewTitleTag);
    addDialogImage(bg, dir + "label_enterroom.png", look.enterTitleAt, {0.5f, 0.5f}, 1, kEnterTitleTag);
    engine::ui::EditBox* edit = engine::ui::EditBox::create(look.editSize, dir + "edit_password.png");
    edit->setAnchorPoint({0, 0});
    edit->setPosition(look.editAt);
    edit->setFontSize(22);
    edit->setFontColor({0, 0, 0});
    edit->setPlaceHolder("请输入房间密码");
    edit->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    edit->setInputFlag(engine::ui::EditBox::InputFlag::PASSWORD);
    edit->setMaxLength(static_cast<int>(kMaxBytes));
    edit->setDelegate(dialog);
    bg->addChild(edit, 2, kEditTag);
    // dir is held by reference, which is enough while create runs; the press callback outlives it
    // and so copies the dialog pointer and the tag.
    auto button = [dialog, bg, &dir](const char* name, const engine::Vec2& at, int tag) {
        addDialogButton(bg, dir + name + "_n.png", dir + name + "_d.png", at, tag, [dialog, tag] { dialog->onButton(tag); }, 1);
    };
    button("btn_cancel", look.cancelAt, kCancelTag);
    // Shares its place with the next button; showInputPasswordWindow leaves one of the two
    // visible, so call it with mode 1 or 2 before the dialog is used.
    button("btn_enter", look.confirmAt, kEnterTag);
    button("btn_new", look.confirmAt, kNewTag);
    return dialog;
}

engine::ui::EditBox* PasswordEntry::getEditBox() const
{
    return m_pBackground != nullptr ? m_pBackground->getChildByTag<engine::ui::EditBox*>(kEditTag) : nullptr;
}

// Mode 1 is for a new room and 2 for entering one; any other value shows the dialog as it was last
// arranged.
void PasswordEntry::showInputPasswordWindow(int mode)
{
    if (mode == 1 || mode == 2) {
        const bool newRoom = mode == 1;
        m_pBackground->getChildByTag(kNewTag)->setVisible(newRoom);
        m_pBackground->getChildByTag(kNewTitleTag)->setVisible(newRoom && m_newTitleInNewMode);
        m_pBackground->getChildByTag(kEnterTag)->setVisible(!newRoom);
        m_pBackground->getChildByTag(kEnterTitleTag)->setVisible(!newRoom);
    }
    setVisible(true);
}

// Enter and new take the same path, so the listener has to know which was meant. Refused text
// leaves the dialog open for another try.
void PasswordEntry::onButton(int tag)
{
    if (tag == kCancelTag) {
        setVisible(false);
        return;
    }
    engine::ui::EditBox* edit = getEditBox();
    if (edit == nullptr || m_pListener == nullptr) {
        setVisible(false);
        return;
    }
    const std::string text = edit->getText();
    if (text.empty()) {
        PromptLayer::createObject("密码不能为空");
        return;
    }
    // Counts bytes, not characters, so a character of several bytes uses up more of the limit.
    if (text.size() > kMaxBytes) {
        PromptLayer::createObject("密码长度不能超过6位");
        return;
    }
    // The dialog must still exist when the listener returns, since it is hidden afterwards.
    m_pListener->ExecSitDownOperate(text);
    setVisible(false);
}

} // namespace table
