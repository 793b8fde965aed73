/*
 * Opens an SDL window, turns its mouse and key events into touches and keys for the engine's
 * director, and copies the running scene to the screen when something changed. `open` comes first:
 * without a window `pumpEvents` and `present` return at once. Event handling and painting meet in
 * m_mustPaint, which forces the next `present` even when the scene's signature is the one already
 * shown. Pixels go from m_frame through the streaming texture to the window; touch positions are
 * in frame pixels until `touch` maps them to the design area.
 */
#include "Window.h"

#include "FrameSignature.h"

#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace host {

namespace {

enum Phase { kBegan, kMoved, kEnded, kCancelled };
// One id is enough: while m_touching is set, a second press begins no touch of its own.
constexpr int kTouchId = 1;

} // namespace

Window::~Window()
{
    // The texture goes before the renderer that made it, and the renderer before its window;
    // destroying the renderer first would free the texture and leave m_texture dangling. The null
    // tests cover an `open` that stopped half way.
    if (m_texture != nullptr) {
        SDL_DestroyTexture(m_texture);
    }
    if (m_renderer != nullptr) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
        // SDL stays initialised: quitting unloads the display libraries it opened, which
        // leaves their end-of-process allocations without a name to account them to.
    }
}

bool Window::open(const std::string& title, int frameWidth, int frameHeight, std::string& error)
{
    // Without a desktop to show it on, SDL would fall back to drivers that draw nowhere.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
        error = "no window: no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        error = "no window: no display SDL can show a window on";
        return false;
    }
    // These stay the frame's size, not the window's: `touch`, `insideFrame` and `present` count in
    // frame pixels.
    m_width = frameWidth;
    m_height = frameHeight;
    // Scaled down to fit the usable part of the screen, never up.
    int width = frameWidth;
    int height = frameHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // A 1280 x 800 frame on a usable area of 960 x 800 gives min(1, 0.75, 1) = 0.75, so the
        // window opens at 960 x 600.
        const double scale = std::min({1.0, usable.w / static_cast<double>(frameWidth), usable.h / static_cast<double>(frameHeight)});
        width = std::max(1, static_cast<int>(frameWidth * scale));
        height = std::max(1, static_cast<int>(frameHeight * scale));
    }
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window != nullptr) {
        m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    }
    if (m_renderer != nullptr) {
        // Letterboxed to the frame's aspect; mouse positions arrive in frame pixels.
        SDL_RenderSetLogicalSize(m_renderer, frameWidth, frameHeight);
        // SDL reads this hint when a texture is created, so it has to be set before the next call.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frameWidth,
                                      frameHeight);
    }
    // A failed window or renderer leaves the texture null too, so this one test catches all three
    // steps.
    if (m_texture == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool Window::insideFrame(int x, int y) const
{
    return x >= 0 && y >= 0 && x < m_width && y < m_height;
}

void Window::touch(int phase, int x, int y)
{
    engine::Director* director = engine::Director::getInstance();
    // Frame pixels (y down) to the design area (y up), which the frame shows stretched.
    engine::Size design(static_cast<float>(m_width), static_cast<float>(m_height));
    if (const engine::GLView* view = director->getOpenGLView()) {
        design = view->getDesignResolutionSize();
    }
    // With a 1280 x 800 frame and a 640 x 400 design area, the pointer at (320, 200) becomes (160,
    // 300): halved, and counted from the bottom.
    const engine::Vec2 at(x * design.width / static_cast<float>(m_width),
                          (m_height - y) * design.height / static_cast<float>(m_height));
    engine::EventDispatcher* input = director->getEventDispatcher();
    switch (phase) {
    case kBegan:
        input->dispatchTouchBegan(kTouchId, at);
        break;
    case kMoved:
        input->dispatchTouchMoved(kTouchId, at);
        break;
    case kEnded:
        input->dispatchTouchEnded(kTouchId, at);
        break;
    default:
        input->dispatchTouchCancelled(kTouchId, at);
        break;
    }
}

void Window::pumpEvents()
{
    if (m_window == nullptr) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            engine::Director::getInstance()->end();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                m_mustPaint = true;
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_touching) {
                // The button's release may go to another window, so the touch is cancelled now;
                // otherwise m_touching would stay set and block the next press.
                m_touching = false;
                touch(kCancelled, 0, 0);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !m_touching) {
                m_touching = true;
                touch(kBegan, event.button.x, event.button.y);
            } else if (event.button.button == SDL_BUTTON_X1) {
                engine::Director::getInstance()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK);
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_touching) {
                touch(kMoved, event.motion.x, event.motion.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_touching) {
                m_touching = false;
                touch(insideFrame(event.button.x, event.button.y) ? kEnded : kCancelled, event.button.x, event.button.y);
            }
            break;
        case SDL_KEYDOWN:
            if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && event.key.repeat == 0) {
                engine::Director::getInstance()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK);
            }
            break;
        default:
            break;
        }
    }
}

bool Window::present()
{
    if (m_window == nullptr) {
        return false;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const std::uint64_t signature = frameSignature(scene);
    // m_mustPaint starts true, so the first call paints even if the signature equals m_shown's
    // initial 0.
    if (!m_mustPaint && signature == m_shown) {
        return false;
    }
    const int stride = m_width * 4;
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(m_height);
    if (m_frame.size() != size) {
        m_frame.assign(size, 0);
        // A partial repaint relies on the buffer holding the previous frame; this one is blank, so
        // the next repaint must cover everything.
        engine::forgetRepaintedFrame();
    }
    if (scene == nullptr) {
        // No scene yet: black.
        std::fill(m_frame.begin(), m_frame.end(), 0);
        engine::forgetRepaintedFrame();
        SDL_UpdateTexture(m_texture, nullptr, m_frame.data(), stride);
    } else {
        const engine::Repaint repaint = engine::repaintRunningSceneInto(m_frame.data(), m_width, m_height, stride);
        if (repaint.drawn) {
            const SDL_Rect rect{repaint.x, repaint.y, repaint.width, repaint.height};
            // For a rectangle at (10, 2) in a 1280-wide frame the offset is 2 * 5120 + 10 * 4 =
            // 10280 bytes; the stride stays the whole frame's so that SDL steps over the rest of
            // each row.
            const unsigned char* first =
                m_frame.data() + static_cast<std::size_t>(repaint.y) * stride + static_cast<std::size_t>(repaint.x) * 4;
            SDL_UpdateTexture(m_texture, &rect, first, stride);
        }
    }
    // Clearing paints the bars beside the letterboxed frame black.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
    m_shown = signature;
    m_mustPaint = false;
    ++m_painted;
    return true;
}

} // namespace host
