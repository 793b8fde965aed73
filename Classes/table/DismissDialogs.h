#pragma once
// The dismissal dialogs of a private table: the vote (every player's answer, agree and refuse
// buttons for all but the applicant, and an agreeing vote by itself when the countdown runs out)
// and the refusal notice naming the player who refused. A game gives its art folder, its seat
// count, a few layout numbers and the hooks below to its players and its sounds.

#include "table/TableDialog.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace table {

// The dismissal request with a rest: while `rest` is above 0 the toast "无法申请解散，剩余时间%d秒"
// with the seconds left; otherwise the request goes out and `rest` becomes `seconds`, counted
// down once a second on `owner` (so it ends with it) under `key`.
void requestDismissal(engine::Node* owner, int& rest, int seconds, const std::string& key);

struct DismissLook {
    std::string folder = "ddz";   // "<folder>/dismissTip/..." and "<folder>/noDismissTip/..."
    int seats = 3;
    float titleFromTop = 80;      // the vote dialog's title, below the top of its background
    float firstRowAboveMiddle = 10;
    int seconds = 180;
    // False: an empty chair gets no row (its place stays empty) and no vote label.
    bool rowsForEmptyChairs = true;
};

// What the dialogs need of the game.
struct DismissHooks {
    // The applicant's user ID as the game state holds it.
    std::function<std::uint32_t()> applicant;
    // The chair of a user's record, none when there is no record.
    std::function<std::optional<int>(std::uint32_t userId)> chairOf;
    // The nickname of the player in the chair, none when the chair is empty.
    std::function<std::optional<std::string>(int chair)> nicknameAt;
    std::function<int()> ownChair;
    std::function<void()> clickSound;
    // After the own agreeing vote by the button went out (none: nothing more).
    std::function<void()> afterAgree;
};

// The look of both mahjong tables: their shared pictures under "zzmj", four seats.
DismissLook mahjongDismissLook();

// The own chair as the signed-in user holds it, and the game's button sound.
DismissHooks signedInDismissHooks(std::function<void()> clickSound);

// The hooks of a game whose state singleton `Data` gives getDismissUser(), getPlayerInfo(userId)
// (taking a `UserId`) and getPlayerInfoBySeatId(chair) as player pointers, null for none;
// `chairOf` and `nicknameOf` read the chair and the nickname off a player's record.
template <class Data, class UserId = std::uint32_t, class ChairOf, class NicknameOf>
DismissHooks dismissHooksOf(ChairOf chairOf, NicknameOf nicknameOf, std::function<void()> clickSound)
{
    DismissHooks hooks = signedInDismissHooks(std::move(clickSound));
    hooks.applicant = [] { return Data::instance()->getDismissUser(); };
    hooks.chairOf = [chairOf](std::uint32_t userId) -> std::optional<int> {
        const auto player = Data::instance()->getPlayerInfo(static_cast<UserId>(userId));
        if (!player) {
            return std::nullopt;
        }
        return static_cast<int>(chairOf(*player));
    };
    hooks.nicknameAt = [nicknameOf](int chair) -> std::optional<std::string> {
        const auto player = Data::instance()->getPlayerInfoBySeatId(chair);
        if (!player) {
            return std::nullopt;
        }
        return std::string(nicknameOf(*player));
    };
    return hooks;
}

class DismissVote : public TableDialog {
public:
    static constexpr int kTitleTag = 3;
    static constexpr int kAgreeTag = 4;
    static constexpr int kRefuseTag = 5;
    static constexpr int kNoticeTag = 6;
    static constexpr int kTimeTag = 7;
    static constexpr int kNameTag = 10;    // + chair
    static constexpr int kStatusTag = 20;  // + chair

    static DismissVote* create(const DismissLook& look, DismissHooks hooks);

    // 1 "同意", anything else "不同意"; chairs outside the table change nothing.
    void updateUserDismissInfo(std::uint16_t chair, std::uint8_t answer);
    // The countdown: one less each second; at 0 an agreeing vote for the own chair.
    void updateTime();
    void stopTimers();
    int getRemaining() const { return m_nRemaining; }
    engine::ui::Text* getStatus(int chair) const;
    engine::ui::Text* getName(int chair) const;
    // The vertical order of the rows: the chair shown in row r.
    int chairInRow(int row) const;

    void onEnter() override;

protected:
    DismissVote() = default;

private:
    void build();
    void vote(std::uint8_t answer);
    int seatCount() const;

    DismissLook m_look;
    DismissHooks m_hooks;
    static constexpr int kMaxSeats = 5;
    std::array<engine::ui::Text*, kMaxSeats> m_status{};
    std::array<engine::ui::Text*, kMaxSeats> m_names{};
    int m_applicantChair = 0;
    int m_nRemaining = 0;
    engine::ui::Text* m_pTime = nullptr;
};

class DismissRefusal : public TableDialog {
public:
    static constexpr int kTitleTag = 3;
    static constexpr int kTextTag = 4;
    static constexpr int kNameTag = 5;
    static constexpr int kConfirmTag = 6;

    static DismissRefusal* create(const DismissLook& look, DismissHooks hooks);
    // Chairs above 3 (above the last chair at a larger table) are only logged; an empty chair
    // changes nothing.
    void updateUserDismissInfo(std::uint16_t chair);
    engine::ui::Text* getName() const { return m_pName; }

    void onEnter() override;

protected:
    DismissRefusal() = default;

private:
    void build();

    DismissLook m_look;
    DismissHooks m_hooks;
    engine::ui::Text* m_pName = nullptr;
};

} // namespace table
