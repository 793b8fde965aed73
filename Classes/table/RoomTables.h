#pragma once
// The room's private-table replies every table game takes alike: a table that could not be
// created (100/?) or joined, and the count of tables the user may still open. The games differ
// in how much their size error lines tell, which layer shows the creation failure and the texts
// of a failed join.

#include <cstdint>
#include <initializer_list>

namespace tablekit {

enum class RoomNotice { Prompt, Tip };

struct RoomTableRules {
    const char* tag;
    bool sizesInErrors; // the size error lines carry the length and the record size
    RoomNotice createNotice;
};

// `inRoomPlaying`: a table or table list is open (a lost connection is then announced).
int roomCreateTableFailure(const RoomTableRules& rules, const void* data, std::uint16_t length,
                           bool inRoomPlaying);
// `texts` by reason; a null entry or a reason past them shows `otherwise` (nothing when null).
int roomInsertTableFailure(const RoomTableRules& rules, const void* data, std::uint16_t length,
                           std::initializer_list<const char*> texts, const char* otherwise = nullptr);
int roomOpenTableCount(const char* tag, const void* data, std::uint16_t length);

} // namespace tablekit
