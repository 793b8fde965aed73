#pragma once
// Chat lines, expressions and voice pieces from the room (100/10, 100/11, 100/12), as the table
// games take them: the record is read, the sender found in the game's own player records, the
// chair and the phrase or expression number checked, and the scene asked to show it. The games
// differ only in how they name the chair in their error lines, how many phrases and expressions
// they have, how a quick phrase's number is read and which chairs a table has.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace table {

// A sender as the game's player records know him; an unknown sender speaks at chair 1.
struct TalkSender {
    bool known = false;
    int chair = 1;
    int voice = 1; // the voice set quick phrases are spoken in
};
using TalkSenderLookup = std::function<TalkSender(std::uint32_t userID)>;

struct RoomTalkRules {
    const char* tag;
    const char* seatWord; // how the error lines name the chair
    int phraseCount;
    int expressionCount;
    bool logChat; // an info line with the chair, the voice set and the phrase
    int (*phraseIndex)(const std::string& text);
    bool (*validChair)(int chair);
};

// A quick phrase's number read as plain digits (at most four); anything else is -1.
int phraseDigits(const std::string& text);
// A quick phrase's number read as a leading integer; 0 when there is none, held to int.
int phraseNumber(const std::string& text);

struct RoomChatLine {
    bool typed = false;
    int chair = 1;
    int voice = 1;
    int index = 1;
    std::string text;
};

// False (with the game's error line) when the line is refused.
bool readRoomChat(const RoomTalkRules& rules, const void* data, std::uint16_t length,
                  const TalkSenderLookup& sender, RoomChatLine& line);
bool readRoomExpression(const RoomTalkRules& rules, const void* data, std::uint16_t length,
                        const TalkSenderLookup& sender, int& chair, int& index);

template <typename Scene>
int showRoomChat(const RoomTalkRules& rules, const void* data, std::uint16_t length,
                 const TalkSenderLookup& sender, Scene* scene)
{
    RoomChatLine line;
    if (!readRoomChat(rules, data, length, sender, line)) {
        return 0;
    }
    if (scene != nullptr) {
        if (line.typed) {
            scene->showChatWord(line.chair, line.text);
        } else {
            scene->playChatSound(line.voice, line.chair, line.index);
        }
    }
    return 1;
}

template <typename Scene>
int showRoomExpression(const RoomTalkRules& rules, const void* data, std::uint16_t length,
                       const TalkSenderLookup& sender, Scene* scene)
{
    int chair = 1;
    int index = 0;
    if (!readRoomExpression(rules, data, length, sender, chair, index)) {
        return 0;
    }
    if (scene != nullptr) {
        scene->playBiaoQing(chair, index);
    }
    return 1;
}

// One voice piece stored at the sender's chair; `chairOf` gives none for a sender whose piece is
// dropped (the caller decides whether an unknown sender speaks at chair 0 or not at all).
int storeRoomVoicePiece(const char* tag, const void* data, std::uint16_t length,
                        const std::function<std::optional<std::uint16_t>(std::uint32_t userID)>& chairOf);

} // namespace table
