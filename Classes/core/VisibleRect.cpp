/*
 * Fixes the design resolution and caches the visible rectangle and tablet scale that the getters
 * and anchor points answer from. A lazyInit call has to come first, because the anchors only do
 * arithmetic on the cached rectangle and never ask the view again. Initialising again replaces
 * both cached values, so points handed out earlier keep the old geometry.
 */
#include "core/VisibleRect.h"

#include "core/ZTLog.h"
#include "engine/scene/Director.h"

namespace {

// Cached by the last initialisation; all zero before it.
engine::Rect s_visibleRect;
// Starts at 1 so that sizes multiplied by it before any initialisation stay unchanged.
float s_scale = 1.0f;

// Width and height are matched separately and exactly: 1024 x 768 gives 1.2, while 1280 x 800 and
// the portrait 768 x 1024 give 1.0.
float scaleForFrame(const engine::Size& frame)
{
    const bool wide = frame.width == 1024 || frame.width == 2048;
    const bool high = frame.height == 768 || frame.height == 1536;
    return wide && high ? 1.2f : 1.0f;
}

// Logs the cached rectangle, so it must run after initWithDesign; viewScale is the view's own
// factor, not s_scale.
void logVisibleRect(const char* caller, float viewScale)
{
    ZTInfo("VisibleRect", "%s, origin, x=%f, y=%f, size, w=%f, h=%f, scale=%f", caller,
           static_cast<double>(s_visibleRect.origin.x), static_cast<double>(s_visibleRect.origin.y),
           static_cast<double>(s_visibleRect.size.width), static_cast<double>(s_visibleRect.size.height),
           static_cast<double>(viewScale));
}

} // namespace

float VisibleRect::initWithDesign(float width, float height)
{
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (view == nullptr) {
        // No screen yet: the design area is all there is to see.
        s_scale = 1.0f;
        s_visibleRect = engine::Rect(0, 0, width, height);
        return 1.0f;
    }
    s_scale = scaleForFrame(view->getFrameSize());
    view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::EXACT_FIT);
    director->setProjection2D();
    // Read only after the design size is set, so that the cached rectangle belongs to the new
    // resolution.
    s_visibleRect = engine::Rect(view->getVisibleOrigin(), view->getVisibleSize());
    return view->getScaleX();
}

void VisibleRect::lazyInit_1280()
{
    logVisibleRect("lazyInit1280", initWithDesign(1280, 800));
}

void VisibleRect::lazyInit_1280_Full()
{
    lazyInit_1280();
}

void VisibleRect::lazyInit()
{
    logVisibleRect("lazyInit", initWithDesign(854, 480));
}

float VisibleRect::getScale()
{
    return s_scale;
}

engine::Rect VisibleRect::getVisibleRect()
{
    return s_visibleRect;
}

using engine::Vec2;

// The anchors add to the origin, which need not be zero. With origin (0, 0) and size 854 x 480,
// left is (0, 240), top is (427, 480) and center is (427, 240).
Vec2 VisibleRect::left()
{
    return {s_visibleRect.origin.x, s_visibleRect.origin.y + s_visibleRect.size.height / 2};
}

Vec2 VisibleRect::right()
{
    return {s_visibleRect.origin.x + s_visibleRect.size.width, s_visibleRect.origin.y + s_visibleRect.size.height / 2};
}

Vec2 VisibleRect::top()
{
    return {s_visibleRect.origin.x + s_visibleRect.size.width / 2, s_visibleRect.origin.y + s_visibleRect.size.height};
}

Vec2 VisibleRect::bottom()
{
    return {s_visibleRect.origin.x + s_visibleRect.size.width / 2, s_visibleRect.origin.y};
}

Vec2 VisibleRect::center()
{
    return {s_visibleRect.origin.x + s_visibleRect.size.width / 2, s_visibleRect.origin.y + s_visibleRect.size.height / 2};
}

Vec2 VisibleRect::leftTop()
{
    return {s_visibleRect.origin.x, s_visibleRect.origin.y + s_visibleRect.size.height};
}

Vec2 VisibleRect::rightTop()
{
    return {s_visibleRect.origin.x + s_visibleRect.size.width, s_visibleRect.origin.y + s_visibleRect.size.height};
}

Vec2 VisibleRect::leftBottom()
{
    return s_visibleRect.origin;
}

Vec2 VisibleRect::rightBottom()
{
    return {s_visibleRect.origin.x + s_visibleRect.size.width, s_visibleRect.origin.y};
}
