#pragma once
// The application object: what runs before and around the main controller.

#include "engine/platform/Application.h"

#include <functional>

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    // Creates the view when the device has given none (titled by "title" of configure.xml), sets
    // the frame interval to 1/60 s and starts the main controller.
    bool applicationDidFinishLaunching() override;
    // Pauses the background music and holds the dispatch of received messages.
    void applicationDidEnterBackground() override;
    // Posts "DELAY_REMUSE_MUSIC"; its observers resume the music and the dispatch.
    void applicationWillEnterForeground() override;

    // The main controller's start and its message-dispatch pause. Tests of the start-up replace
    // them (an empty function resets to the main controller).
    using StartFunction = std::function<void()>;
    using PauseMsgFunction = std::function<void(bool pause)>;
    static void setStartFunction(StartFunction start);
    static void setPauseMsgFunction(PauseMsgFunction pauseMsg);
    static void startMainController();
    static void pauseMsg(bool pause);
};

// The native init entry the Android activity calls when the library starts: logs one line under
// the tag "main" and creates the application object (owned by the caller; one per process).
AppDelegate* appshellNativeInit();
