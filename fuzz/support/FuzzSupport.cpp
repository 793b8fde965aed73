/*
 * Gives the fuzz harnesses a process to run in, a bounded reader over the input, and helpers that
 * push messages and frames through the client. initProcess has to run first: it makes the folder
 * whose path the other folder functions share, and the view the director uses. Bytes keeps one
 * read position, and its reads all go through byte or take, which stop at the end. deliverAll cuts
 * each message from a Bytes, hands it to deliver and runs a frame.
 */
#include "support/FuzzSupport.h"

#include "core/MainController.h"
#include "core/MsgBase.h"
#include "core/VisibleRect.h"

#include "engine/base/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fuzzsupport {

namespace {

std::string g_writable;

void removeWritableFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_writable, ignored);
}

} // namespace

void initProcess()
{
    if (!g_writable.empty()) {
        return;
    }
    // Memory-backed when the machine has it: the stores sync every write they make.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "appshell-fuzz-XXXXXX").string();
    const char* dir = mkdtemp(pattern.data());
    require(dir != nullptr, "no writable folder");
    // mkdtemp wrote the name into pattern, a local, so it is copied. The trailing slash lets
    // callers append a file name directly.
    g_writable = std::string(dir) + "/";
    std::atexit(removeWritableFolder);
    setenv("APPSHELL_WRITABLE_PATH", g_writable.c_str(), 1);
    // The last argument 0 keeps a resource path already in the environment, while the writable
    // path above is replaced.
    setenv("APPSHELL_RESOURCE_PATH", APPSHELL_FUZZ_RESOURCE_PATH, 0);
    engine::log::setQuiet(std::getenv("APPSHELL_FUZZ_LOG") == nullptr);

    engine::GLView* view = engine::GLView::create("fuzz");
    view->setFrameSize(1280, 800);
    engine::Director::getInstance()->setOpenGLView(view);
    VisibleRect::lazyInit_1280();
}

std::string writablePath()
{
    return g_writable;
}

void clearWritableFolder()
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(g_writable, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        std::filesystem::remove_all(it->path(), ignored);
    }
}

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "harness expectation failed: %s\n", what);
        std::abort();
    }
}

std::uint8_t Bytes::byte()
{
    return m_at < m_size ? m_data[m_at++] : 0;
}

std::uint16_t Bytes::u16()
{
    // Read in its own statement because the operands of | have no fixed order: 0x34 then 0x12 must
    // give 0x1234.
    const std::uint16_t low = byte();
    return static_cast<std::uint16_t>(low | (byte() << 8));
}

std::string_view Bytes::take(std::size_t n)
{
    const std::size_t left = m_at < m_size ? m_size - m_at : 0;
    const std::size_t count = n < left ? n : left;
    // The view points into the input and is no copy, so it is valid only as long as that buffer.
    std::string_view out(reinterpret_cast<const char*>(m_data) + m_at, count);
    m_at += count;
    return out;
}

std::string_view Bytes::piece()
{
    return take(u16());
}

std::string_view Bytes::rest()
{
    return take(m_size);
}

void deliver(int slot, std::uint16_t mainId, std::uint16_t subId, std::string_view payload)
{
    auto* msg = new NetworkMsg(slot);
    msg->setMainId(mainId);
    msg->setSubId(subId);
    msg->setBuffer(payload.data(), static_cast<std::uint16_t>(payload.size()));
    MainController::getInstance()->onMsg(msg);
    msg->release();
}

void deliverAll(Bytes& in, int slot, const Command* commands, std::size_t count, int limit)
{
    // The largest payload a frame can carry.
    constexpr std::size_t kMaxPayload = 16376;
    for (int i = 0; i < limit && !in.empty(); ++i) {
        const std::uint8_t pick = in.byte();
        Command command{};
        // With five commands, bytes 0 to 4 pick from the table and 5 to 255 read both ids from the
        // input.
        if (pick < count) {
            command = commands[pick];
        } else {
            command.mainId = in.u16();
            command.subId = in.u16();
        }
        std::string_view payload = in.piece();
        // piece has already moved past the whole text, so the cut part is skipped and not read as
        // the next message. The cap also keeps the length within deliver's 16-bit cast.
        if (payload.size() > kMaxPayload) {
            payload = payload.substr(0, kMaxPayload);
        }
        deliver(slot, command.mainId, command.subId, payload);
        runFrames(1);
    }
}

void runFrames(int n, float dt)
{
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(dt);
    }
}

void drawRunningScene()
{
    const engine::Image image = engine::renderRunningScene();
    (void)image;
}

} // namespace fuzzsupport
