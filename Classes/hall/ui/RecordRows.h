#pragma once
// What the table-records list and the round list share: records grouped by their table or round
// in the order the server lists them, one row pitch that both sizes the list and places its rows,
// and the row's pieces (texts, the row number in the digit strip) placed by the layout's places.

#include "core/HallRecords.h"

#include "engine/base/Geometry.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace recordrows {

inline constexpr const char* kFont = "微软雅黑";
inline constexpr const char* kRowBackground = "selfRecord/zj_nrk.png";
inline constexpr const char* kDigits = "selfRecord/szzh.png";
inline constexpr int kDigitWidth = 30;
inline constexpr int kDigitHeight = 43;
// Four name and score places per row.
inline constexpr std::size_t kShownPlayers = 4;

// "2017-03-05 09:04:02".
std::string dateText(const SYSTEMTIME& time);

// The records of each key, keys in the order they first appear; at most maxGroups groups.
template <typename Record, typename KeyOf>
std::vector<std::vector<const Record*>> groupBy(const Record* records, std::size_t count, KeyOf keyOf,
                                                std::size_t maxGroups)
{
    std::vector<std::vector<const Record*>> groups;
    std::vector<decltype(keyOf(*records))> keys;
    for (std::size_t i = 0; i < count; ++i) {
        const auto key = keyOf(records[i]);
        std::size_t at = 0;
        while (at < keys.size() && keys[at] != key) {
            ++at;
        }
        if (at == keys.size()) {
            if (groups.size() == maxGroups) {
                continue;
            }
            keys.push_back(key);
            groups.emplace_back();
        }
        groups[at].push_back(&records[i]);
    }
    return groups;
}

// Moves the list's row template out of the list to `root`, hidden, so that clearing the rows
// never takes it with them; null when missing.
engine::ui::Widget* takeTemplate(engine::ui::Widget* root, engine::ui::ScrollView* list, int tag);

// Takes the old rows away and makes the inner area tall enough for `rows` rows at `pitch`.
void resetList(engine::ui::ScrollView* list, float pitch, std::size_t rows);

// A row with the template's size and anchor at (template x, top - (index + 1) * pitch).
engine::ui::Widget* addRow(engine::ui::ScrollView* list, const engine::ui::Widget* rowTemplate, std::size_t index,
                           float pitch);

// A text with the place's anchor at `at`.
engine::ui::Text* addText(engine::Node* row, const std::string& text, float fontSize, const engine::Color3B& colour,
                          const engine::ui::Widget* place, const engine::Vec2& at);
// The text in the width, cut with "..." as the nickname places want it.
std::string fitName(const std::string& name, float width, float fontSize);

// The row number in the digit strip.
engine::ui::TextAtlas* addRowNumber(engine::Node* row, std::size_t number);

// The row whose button carries the tag (base + row), or -1 for any other tag.
int rowOfButton(int tag, int base, std::size_t rows);

// Hides each widget found by tag below root.
void hideAll(engine::ui::Widget* root, std::initializer_list<int> tags);

} // namespace recordrows
