#pragma once
// What the harnesses share: a process set up like a test process (its own writable folder, the
// bundled resources, a quiet log), a reader that cuts the fuzzer's bytes into the pieces a
// harness needs, and a check that stops the run when an expectation fails.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzsupport {

// Once per process: a fresh writable folder (removed at exit), the resource folder, a quiet
// log (APPSHELL_FUZZ_LOG=1 keeps it), and a 1280 x 800 screen.
void initProcess();

// Removes every file of the writable folder, so one input's files never meet the next one.
void clearWritableFolder();
std::string writablePath();

// Aborts (a finding) when the condition fails.
void require(bool condition, const char* what);

// Sequential reads over the input; past the end every read gives zeros and empty texts.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t byte();
    std::uint16_t u16();
    // Up to n bytes (fewer at the end).
    std::string_view take(std::size_t n);
    // A piece whose length is the next u16, capped to what remains.
    std::string_view piece();
    std::string_view rest();
    bool empty() const { return m_at >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

struct Command {
    Command() = default;
    // From a hall or room command constant.
    template <typename Known>
    constexpr Command(const Known& known) : mainId(known.mainId), subId(known.subId)
    {
    }
    std::uint16_t mainId = 0;
    std::uint16_t subId = 0;
};

// Hands one received message of a connection slot to the main controller, as the connection
// manager's dispatch does.
void deliver(int slot, std::uint16_t mainId, std::uint16_t subId, std::string_view payload);

// Delivers messages taken from the input until it ends (at most `limit`): each picks one of
// `commands` by a byte (any other byte value gives a raw main and sub command from the input)
// and carries a payload of up to 16,376 bytes; a frame runs after each.
void deliverAll(Bytes& in, int slot, const Command* commands, std::size_t count, int limit = 32);

// Runs n frames of virtual time on the director.
void runFrames(int n, float dt = 1.0f / 60);

// Draws the running scene into a picture, as a screenshot would.
void drawRunningScene();

} // namespace fuzzsupport
