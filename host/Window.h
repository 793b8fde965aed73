#pragma once
// The desktop window: shows the frames the renderer draws, scaled to fit with the aspect kept,
// and turns the desktop's input into the device's. Mouse press, drag and release are one touch
// (began, moved, ended; a release outside the frame cancels it); Escape and the mouse's back
// button are the Back key; closing the window ends the director, which ends the run.
//
// It repaints only when a node of the scene changed how it draws since the frame it shows, or
// when the desktop asks it to (exposed, resized), so a still screen costs nearly nothing a frame.

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace host {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with the reason, when no window can be opened (no display, for one).
    bool open(const std::string& title, int frameWidth, int frameHeight, std::string& error);
    bool isOpen() const { return m_window != nullptr; }

    // Hands the waiting desktop events to the application.
    void pumpEvents();
    // Shows the running scene when it changed; true when it painted.
    bool present();

    long long paintedFrames() const { return m_painted; }

private:
    void touch(int phase, int x, int y);
    bool insideFrame(int x, int y) const;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_touching = false;
    bool m_mustPaint = true;
    std::uint64_t m_shown = 0;
    long long m_painted = 0;
    // The last frame drawn, kept here because a streaming texture's pixels are not kept between
    // locks: a repaint redraws only what changed in it and uploads that rectangle.
    std::vector<unsigned char> m_frame;
};

} // namespace host
