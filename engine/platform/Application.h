#pragma once
// The application object the device creates at start: it receives the three life-cycle calls.
// One exists per process; the device side (the host runner, the Android glue) drives it.

namespace engine {

class Application {
public:
    Application() { s_current = this; }
    virtual ~Application()
    {
        if (s_current == this)
            s_current = nullptr;
    }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Once, when the device has started the engine. Returning false ends the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The living application object, or null.
    static Application* getInstance() { return s_current; }

private:
    static inline Application* s_current = nullptr;
};

} // namespace engine
