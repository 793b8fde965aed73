/*
 * Sets up a screen for UI tests and drives it by world points, which are worked out from a node or
 * given directly and sent to the director's event dispatcher. A view has to be on the director
 * before touches or geometry are used, so openDesignScreen comes first.
 */
#include "support/UiHelpers.h"

#include "support/TouchDriver.h"

#include "core/SoundRecordController.h"
#include "core/VisibleRect.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"

#include <cstdlib>
#include <fstream>

namespace testsupport {

namespace {

engine::EventDispatcher* dispatcher()
{
    return engine::Director::getInstance()->getEventDispatcher();
}

} // namespace

void openDesignScreen()
{
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(1280, 800);
    engine::Director::getInstance()->setOpenGLView(view);
    // The geometry is initialised on the director's view, so this follows both the frame size and
    // setOpenGLView.
    VisibleRect::lazyInit_1280();
}

engine::Vec2 worldPoint(const engine::Node* node, float localX, float localY)
{
    return node->convertToWorldSpace(engine::Vec2(localX, localY));
}

engine::Vec2 worldCentre(const engine::Node* node)
{
    // The centre is taken in the node's own space and then converted: a 200 x 80 node gives the
    // local point (100, 40).
    const engine::Size& s = node->getContentSize();
    return worldPoint(node, s.width / 2, s.height / 2);
}

bool tapAt(const engine::Vec2& world, int touchId)
{
    const bool claimed = dispatcher()->dispatchTouchBegan(touchId, world);
    dispatcher()->dispatchTouchEnded(touchId, world);
    return claimed;
}

bool tapWidget(const engine::Node* node, int touchId)
{
    return tapAt(worldCentre(node), touchId);
}

bool dragFromTo(const engine::Vec2& from, const engine::Vec2& to, int steps, int touchId)
{
    const bool claimed = dispatcher()->dispatchTouchBegan(touchId, from);
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        dispatcher()->dispatchTouchMoved(touchId, from + (to - from) * f);
    }
    dispatcher()->dispatchTouchEnded(touchId, to);
    return claimed;
}

std::string shootScreen(const std::string& name)
{
    const char* env = std::getenv("APPSHELL_SCREENSHOT_DIR");
    // A variable that is set but empty counts as unset, so dir has at least one character when
    // back() is read below.
    std::string dir = env != nullptr && *env ? std::string(env) : engine::FileUtils::getInstance()->getWritablePath() + "shots";
    engine::FileUtils::getInstance()->createDirectory(dir);
    if (dir.back() != '/') {
        dir += "/";
    }
    return engine::captureScreenNow(dir + name);
}

void recordVoice(const engine::Vec2& at, double seconds, std::size_t bytes, const std::function<void(double)>& advance)
{
    TouchDriver finger;
    finger.began(at);
    advance(seconds);
    finger.ended(at);
    advance(0.6);
    if (SoundRecordController::getInstance()->getWaitingTarget() != nullptr) {
        const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "record.mp3";
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before its path is handed on.
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'v');
        SoundRecordController::getInstance()->encodeEndAndroid(path);
    }
}

} // namespace testsupport
