#pragma once
// Received voice messages, as every game's controller takes them: a recording arrives in pieces
// (ROOM_CHAT_OF_SOUND, 100/12), each piece is written to the chair's file in the writable folder,
// and a completed file is queued in the data store for the table scene to play. One
// implementation for all five games; each controller finds the sender's chair in its own player
// map and hands the piece over.

#include <cstdint>

namespace VoicePieces {

// Reads the sender's user ID of a 100/12 body. False (with the game's "handleGameUserChatOfSound
// ERROR !!!" line under `tag`) when the body is not exactly one RoomSoundRecord.
bool readSender(const char* tag, const void* body, int length, std::uint32_t& senderUserID);

// Writes one piece of a checked 100/12 body for `chair` (the caller maps an unknown sender to
// chair 0). Parts 0 and 3 open a new file named from the chair and the time only; 1 and 2 append
// to the chair's pending file; 2 and 3 queue the finished file in the data store. A chair outside
// the data store's voice chairs, or a continuation with no pending file, writes nothing.
void storePiece(const char* tag, std::uint16_t chair, const void* body, int length);

// Deletes voice files left in the writable folder by an earlier run (called at start-up).
void sweepStale();

} // namespace VoicePieces
