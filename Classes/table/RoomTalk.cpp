/*
 * Turns received chat lines, expressions and voice pieces into values a table can show or store.
 * The caller's lookup turns the sender's user ID into a chair, and the rules supply the valid
 * chairs, the counts and the way a phrase number is read from text. Two such readers are here, a
 * strict one and a lenient one.
 */
#include "table/RoomTalk.h"

#include "core/RoomRecords.h"
#include "core/Util.h"
#include "core/VoicePieces.h"
#include "core/ZTLog.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace table {

// Strict reading: one to four digits and nothing else, so "12" gives 1 * 10 + 2 = 12 while "-1"
// and "3a" give -1. The length limit keeps the value at 9999 or below, so it cannot overflow.
int phraseDigits(const std::string& text)
{
    if (text.empty() || text.size() > 4) {
        return -1;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// Lenient reading by strtol: "12ab" gives 12, and text without a leading number gives 0.
int phraseNumber(const std::string& text)
{
    // strtol never clears errno, so an older ERANGE would otherwise pass for an overflow here.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) {
        return value < 0 ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(value);
}

bool readRoomChat(const RoomTalkRules& rules, const void* data, std::uint16_t length,
                  const TalkSenderLookup& sender, RoomChatLine& line)
{
    // A short line is still shown: the copy fills what is missing with zeros.
    if (length < sizeof(RoomChatRecord)) {
        ZTErr(rules.tag, "handleUserChat ERROR !!!");
    }
    const auto chat = roomCopyRecord<RoomChatRecord>(data, length);
    const TalkSender who = sender(chat.dwSendUserID);
    line.text = Util::getStringWithTChar(chat.szChatMessage);
    // An unknown sender is given chair, voice and phrase 1 instead of being refused, and his text
    // is not parsed.
    line.chair = who.known ? who.chair : 1;
    line.voice = who.known ? who.voice : 1;
    line.index = who.known ? rules.phraseIndex(line.text) : 1;
    if (rules.logChat) {
        ZTInfo(rules.tag, "seatId = %d sex = %d index = %d", line.chair, line.voice, line.index);
    }
    line.typed = chat.dwKind == 1;
    // A typed line needs only a valid chair; its index may be -1, since ordinary text is no phrase
    // number. `line` is already filled when this refuses, so use it only after true.
    if (!rules.validChair(line.chair) || (!line.typed && (line.index < 0 || line.index >= rules.phraseCount))) {
        ZTErr(rules.tag, "handleUserChat %s=%d index=%d ERROR !!!", rules.seatWord, line.chair, line.index);
        return false;
    }
    return true;
}

bool readRoomExpression(const RoomTalkRules& rules, const void* data, std::uint16_t length,
                        const TalkSenderLookup& sender, int& chair, int& index)
{
    if (!roomReplySizeOk(ROOM_USER_EXPRESSION, length)) {
        ZTErr(rules.tag, "handleUserExpression ERROR !!!");
        return false;
    }
    const auto expression = roomCopyRecord<RoomExpressionRecord>(data, length);
    const TalkSender who = sender(expression.dwSendUserID);
    chair = who.known ? who.chair : 1;
    index = expression.wIndex;
    if (!rules.validChair(chair) || index >= rules.expressionCount) {
        ZTErr(rules.tag, "handleUserExpression %s=%d index=%d ERROR !!!", rules.seatWord, chair, index);
        return false;
    }
    return true;
}

int storeRoomVoicePiece(const char* tag, const void* data, std::uint16_t length,
                        const std::function<std::optional<std::uint16_t>(std::uint32_t userID)>& chairOf)
{
    std::uint32_t senderID = 0;
    if (!VoicePieces::readSender(tag, data, length, senderID)) {
        return 0;
    }
    const std::optional<std::uint16_t> chair = chairOf(senderID);
    // This tests whether a chair was given, not its value: chair 0 is stored, an empty result
    // refuses the piece.
    if (!chair) {
        return 0;
    }
    VoicePieces::storePiece(tag, *chair, data, length);
    return 1;
}

} // namespace table
