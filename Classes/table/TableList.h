#pragma once
// The table list of an ordinary room, without its look: which tables are locked, who sits
// where, and the choices of quick enter and of a new locked room; and the password dialog that
// a locked table (or a new room) asks through. Each game draws its own list from this model.

#include "table/TableDialog.h"

#include "core/RoomRecords.h"

#include "engine/ui/EditBox.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {
class ScrollView;
} // namespace engine::ui

namespace table {

struct tagTableInfo {
    std::uint16_t table = 0;
    bool playing = false;
    bool locked = false;
    std::vector<bool> occupied;
    std::vector<std::uint16_t> face;
    std::uint8_t count = 0;
};

struct tagTableUserSitDownInfo {
    std::uint16_t table = 0;
    std::uint16_t chair = 0;
};

class TableListModel {
public:
    // Widget tags of a list stay apart (tile tags, then chair, figure and name tags of
    // 1000 each) only up to this many tables of three chairs.
    static constexpr std::uint16_t kMaxTables = 333;

    // Tables 0 .. count-1, each with `seats` chairs; a count above the cap is cut to it.
    void reset(std::uint16_t count, int seats);
    std::uint16_t count() const { return static_cast<std::uint16_t>(m_tables.size()); }
    int seats() const { return m_seats; }
    tagTableInfo* find(int table);
    const tagTableInfo* find(int table) const;
    bool isSeated(std::uint32_t userId) const { return m_seated.count(userId) != 0; }
    std::optional<tagTableUserSitDownInfo> seatOf(std::uint32_t userId) const;

    void setStatus(std::uint16_t table, bool playing, bool locked);

    // The list's reaction to one user's status: the chair a user left (cleared), or the chair a
    // user took (filled); none when nothing changed.
    struct Change {
        bool left = false;
        std::uint16_t table = 0;
        std::uint16_t chair = 0;
    };
    std::optional<Change> applyStatus(std::uint32_t userId, std::uint16_t table, std::uint16_t chair, std::uint8_t status,
                                      std::uint16_t face);

    std::optional<int> lowestFreeChair(const tagTableInfo& info) const;
    // The first unlocked table with room, and its lowest free chair.
    std::optional<std::pair<std::uint16_t, std::uint16_t>> quickChoice() const;
    // The first unlocked empty table, and its lowest free chair.
    std::optional<std::pair<std::uint16_t, std::uint16_t>> emptyChoice() const;

    // What a tap on a chair's widget (tag `chairBase` + 3 table + chair) asks for: nothing (no such
    // chair, or a taken one), the full table's refusal, the locked table's password, or the seat.
    struct ChairTap {
        enum Kind { Nothing, Full, Password, Sit } kind = Nothing;
        std::uint16_t table = 0;
        std::uint16_t chair = 0;
    };
    ChairTap chairTap(int tag, int chairBase) const;

private:
    std::map<int, tagTableInfo> m_tables;
    std::map<std::uint32_t, tagTableUserSitDownInfo> m_seated;
    int m_seats = 3;
};

// The status record that takes the own player off the list once he has left his table; false
// while he still sits at one.
bool ownLeaveRecord(CMD_GR_UserStatus& status);

class PasswordListener {
public:
    virtual ~PasswordListener() = default;
    virtual void ExecSitDownOperate(std::string /*password*/) {}
};

struct PasswordLook {
    std::string folder = "ddz/table/inputpassword/";
    engine::Vec2 newTitleAt{350, 363};
    engine::Vec2 enterTitleAt{280, 363};
    engine::Size editSize{504, 81};
    engine::Vec2 editAt{160, 220};
    engine::Vec2 cancelAt{267, 106};
    engine::Vec2 confirmAt{560, 106};   // the enter and new buttons
    // Whether mode 1 shows the new room's title.
    bool newTitleInNewMode = true;
};

// The password dialog's confirmation at a list: with no table selected (0xFFFF) a new room on
// the first unlocked empty table ("不存在空房间" when there is none); otherwise the selected
// table's lowest free chair ("本桌人数已满" when every seat counts as taken).
void sitDownWithPassword(const TableListModel& model, std::uint16_t selected, const std::string& password);

// The list's way back: a stand-up for no table and chair (unless the game's room asks for none),
// `forget` (the controller lets the list go), the game link closed and the list taken off the screen.
void leaveTableList(const std::function<void()>& forget, bool standUp = true);

class PasswordEntry;

// What a list scene keeps beside its look: the model, the root and the scrolling list, and the
// table the password dialog is open for (0xFFFF for a new room); the dialog is a child of the root.
class TableListViews {
public:
    static constexpr int kPasswordTag = 5;

    const TableListModel& model() const { return m_model; }
    engine::ui::Layout* getRoot() const { return m_pRoot; }
    engine::ui::ScrollView* getList() const { return m_pList; }
    PasswordEntry* getPassword() const;
    std::uint16_t getSelected() const { return m_wSelected; }

protected:
    TableListModel m_model;
    engine::ui::Layout* m_pRoot = nullptr;
    engine::ui::ScrollView* m_pList = nullptr;
    std::uint16_t m_wSelected = 0xFFFF;
};

// The password dialog: mode 1 asks for a new room's password, mode 2 for a locked table's.
class PasswordEntry : public engine::ui::Layout, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kBackgroundTag = 0;
    static constexpr int kEnterTitleTag = 1;
    static constexpr int kNewTitleTag = 2;
    static constexpr int kEditTag = 3;
    static constexpr int kCancelTag = 4;
    static constexpr int kNewTag = 5;
    static constexpr int kEnterTag = 6;
    static constexpr std::size_t kMaxBytes = 6;

    static PasswordEntry* create(const PasswordLook& look, PasswordListener* listener);
    void showInputPasswordWindow(int mode);
    void onButton(int tag);
    engine::ui::EditBox* getEditBox() const;
    engine::Node* getBackground() const { return m_pBackground; }

    void editBoxReturn(engine::ui::EditBox*) override {}

protected:
    PasswordEntry() = default;

private:
    engine::Node* m_pBackground = nullptr;
    PasswordListener* m_pListener = nullptr;
    bool m_newTitleInNewMode = true;
};

} // namespace table
