/*
 * Walks a private copy of a recorded round and hands its steps to the game. `load` copies the
 * bytes, checks head and seat list against the length and sets the position to the first step;
 * `readStep` moves that position on, and `feedTick` repeats it until the game asks for time. Once
 * the end or a fault is met, the finished flag makes further reads return End until the next load.
 */
#include "table/ReplayFeeder.h"

#include "core/ZTLog.h"

#include <algorithm>
#include <cstring>

namespace table {

namespace {

constexpr const char* kTag = "ReplayFeeder";

} // namespace

// The buffer is sized once and starts zeroed; `clear` leaves it and its used length alone, so the
// next step still wipes what an earlier round left.
ReplayFeeder::ReplayFeeder() : m_step(kMaxStepBytes) {}

void ReplayFeeder::clear()
{
    m_data.clear();
    m_players.clear();
    m_head = CMD_C_ReplayHead{};
    m_position = 0;
    m_seats = 0;
    m_loaded = false;
    m_finished = false;
    ++m_generation;
}

bool ReplayFeeder::load(const void* data, std::size_t length, int seats)
{
    clear();
    if (data == nullptr || length == 0) {
        return false;
    }
    if (length > kMaxDataBytes) {
        ZTInfo(kTag, "load: %zu bytes, only the first %zu are read", length, kMaxDataBytes);
        length = kMaxDataBytes;
    }
    if (length < kHeadBytes) {
        ZTErr(kTag, "load: %zu bytes hold no head ERROR !!!", length);
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_data.assign(bytes, bytes + length);
    std::memcpy(&m_head, m_data.data(), kHeadBytes);
    const std::size_t count = m_head.wPlayerCount;
    // `seats` must be tested for being positive first, as a negative number cast to the unsigned
    // type would let a large count pass.
    if (seats <= 0 || count > static_cast<std::size_t>(seats)) {
        ZTErr(kTag, "load: %zu players at a table of %d ERROR !!!", count, seats);
        clear();
        return false;
    }
    const std::size_t stepsAt = kHeadBytes + count * kSeatBytes;
    if (stepsAt > length) {
        ZTErr(kTag, "load: %zu players do not fit %zu bytes ERROR !!!", count, length);
        clear();
        return false;
    }
    if (stepsAt == length) {
        ZTInfo(kTag, "load: %zu players and no step", count);
        clear();
        return false;
    }
    m_players.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        m_players.push_back(reinterpret_cast<CMD_C_ReplayTableInfo*>(m_data.data() + kHeadBytes + i * kSeatBytes));
    }
    m_position = stepsAt;
    m_seats = seats;
    m_loaded = true;
    return true;
}

ReplayFeeder::Read ReplayFeeder::readStep(Step& step)
{
    step = Step{};
    if (!m_loaded || m_finished) {
        return Read::End;
    }
    const std::size_t length = m_data.size();
    CMD_C_ReplayStep head{};
    for (;;) {
        // A last step with an empty payload is still a whole step.
        if (m_position + kStepHeadBytes > length) {
            m_finished = true;
            return Read::End;
        }
        std::memcpy(&head, m_data.data() + m_position, kStepHeadBytes);
        const std::size_t payloadAt = m_position + kStepHeadBytes;
        // A long step is skipped only when it lies whole inside the data: a 3000-byte payload with
        // 5000 bytes left is passed over, but with 1000 left it leaves the loop and becomes a
        // fault below. The subtraction cannot wrap, because the step head was just found to fit.
        if (head.wSubCmdID == 0 || head.wDataSize <= kMaxStepBytes || head.wDataSize > length - payloadAt) {
            break;
        }
        ZTErr(kTag, "readStep: sub=%u size=%u at %zu is longer than a step, passed over ERROR !!!",
              static_cast<unsigned>(head.wSubCmdID), static_cast<unsigned>(head.wDataSize), m_position);
        m_position = payloadAt + head.wDataSize;
    }
    if (head.wSubCmdID == 0) {
        m_finished = true;
        return Read::End;
    }
    const std::size_t payloadAt = m_position + kStepHeadBytes;
    if (head.wDataSize > length - payloadAt) {
        ZTErr(kTag, "readStep: sub=%u size=%u runs past the data at %zu of %zu ERROR !!!",
              static_cast<unsigned>(head.wSubCmdID), static_cast<unsigned>(head.wDataSize), m_position, length);
        m_finished = true;
        return Read::Fault;
    }
    if (head.wChairID >= m_seats) {
        ZTErr(kTag, "readStep: sub=%u chair=%u at a table of %d ERROR !!!", static_cast<unsigned>(head.wSubCmdID),
              static_cast<unsigned>(head.wChairID), m_seats);
        m_finished = true;
        return Read::Fault;
    }
    // What lies past the payload is zero, as it was before the last step.
    std::memset(m_step.data(), 0, m_stepUsed);
    std::memcpy(m_step.data(), m_data.data() + payloadAt, head.wDataSize);
    // Kept for the next wipe: after a 40-byte step, a 10-byte one clears 40 bytes and fills 10, so
    // bytes 10 to 39 read as zero.
    m_stepUsed = head.wDataSize;
    m_position = payloadAt + head.wDataSize;
    step.subId = head.wSubCmdID;
    step.size = head.wDataSize;
    step.chair = head.wChairID;
    step.data = m_step.data();
    return Read::Step;
}

int ReplayFeeder::feedTick(GameController& game)
{
    // The game may clear or reload this feeder from inside `replayStep`; the position then no
    // longer belongs to this round, so a changed count ends the tick.
    const unsigned generation = m_generation;
    int fed = 0;
    Step step;
    while (readStep(step) == Read::Step) {
        // Counted before the answer is looked at, so the step that takes time is included: answers
        // 0, 0, 1 give 3.
        ++fed;
        const int result = game.replayStep(step.chair, step.subId, step.data, step.size);
        if (result != 0 || generation != m_generation) {
            break;
        }
    }
    return fed;
}

} // namespace table
