/*
 * Turns the platform's launch, background and foreground events into calls on the main controller.
 * Launching prepares the view and the frame rate, sweeps old voice clips and starts the controller
 * last. Start and dispatch pause each go through a replaceable function held in a static slot, so
 * a replacement applies to the whole process and must be set before the event it should catch.
 */
#include "core/AppDelegate.h"

#include "core/FirstScene.h"
#include "core/MainController.h"
#include "core/VoicePieces.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Plist.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/NotificationCenter.h"

#include <utility>

namespace {

void startMainControllerNow()
{
    // Must come before start(), so that the lobby is plugged in when the controller begins.
    firstscene::plugIn();
    MainController::getInstance()->start();
}

void pauseDispatch(bool pause)
{
    MainController::getInstance()->pauseMsg(pause);
}

// Tells the screens that the application is back; they resume the music and the dispatch.
void postResumeMusic()
{
    engine::NotificationCenter::getInstance()->postNotification("DELAY_REMUSE_MUSIC");
}

// The slot is created with its default on first use, so setting and calling work in either order.
AppDelegate::StartFunction& startFunction()
{
    static AppDelegate::StartFunction function = startMainControllerNow;
    return function;
}

AppDelegate::PauseMsgFunction& pauseMsgFunction()
{
    static AppDelegate::PauseMsgFunction function = pauseDispatch;
    return function;
}

} // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

void AppDelegate::setStartFunction(StartFunction start)
{
    // Calling an empty std::function throws, so the slot is never left empty.
    startFunction() = start ? std::move(start) : StartFunction(startMainControllerNow);
}

void AppDelegate::setPauseMsgFunction(PauseMsgFunction pauseMsg)
{
    pauseMsgFunction() = pauseMsg ? std::move(pauseMsg) : PauseMsgFunction(pauseDispatch);
}

void AppDelegate::startMainController()
{
    startFunction()();
}

void AppDelegate::pauseMsg(bool pause)
{
    pauseMsgFunction()(pause);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    if (director->getOpenGLView() == nullptr) {
        const std::string title = engine::plist::getStringForKey("configure.xml", "title");
        director->setOpenGLView(engine::GLView::create(title));
    }
    director->setAnimationInterval(1.0 / 60);
    // Voice clips of an earlier run were never played in this one.
    VoicePieces::sweepStale();
    startMainController();
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    pauseMsg(true);
}

void AppDelegate::applicationWillEnterForeground()
{
    // The dispatch held in the background stays held until an observer of this notification
    // releases it.
    postResumeMusic();
}

AppDelegate* appshellNativeInit()
{
    engine::log::write(engine::log::Priority::Debug, "main", "native init: creating the application");
    return new AppDelegate;
}
