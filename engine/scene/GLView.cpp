/*
 * Fits a design resolution onto the frame and answers which part of the design area can be seen.
 * Both setters lead to updateDesign, which derives the two scales and, for the fixed-side
 * policies, rewrites the other side of the design size; the visible size and origin are computed
 * from those results on demand.
 */
#include "engine/scene/GLView.h"

#include <algorithm>

namespace engine {

GLView* GLView::create(const std::string& title)
{
    auto* view = new GLView();
    view->m_title = title;
    view->autorelease();
    return view;
}

GLView* GLView::createWithRect(const std::string& title, const Rect& rect)
{
    GLView* view = create(title);
    view->setFrameSize(rect.size.width, rect.size.height);
    return view;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    updateDesign();
}

void GLView::updateDesign()
{
    if (m_designSize.width <= 0 || m_designSize.height <= 0) {
        return;
    }
    m_scaleX = m_frameSize.width / m_designSize.width;
    m_scaleY = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
    case ResolutionPolicy::EXACT_FIT:
        break;
    case ResolutionPolicy::NO_BORDER:
        // The larger scale fills the frame and crops the design. A 960x640 design on a 1280x800
        // frame has scales 1.333 and 1.25; 1.333 is used, 960x600 stays visible and the visible
        // origin is (0, 20).
        m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
        break;
    case ResolutionPolicy::SHOW_ALL:
        m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        m_scaleX = m_scaleY;
        // The width follows the frame: 960x640 on 1280x800 scales by 1.25 and becomes 1024x640.
        m_designSize.width = m_frameSize.width / m_scaleX;
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        m_scaleY = m_scaleX;
        m_designSize.height = m_frameSize.height / m_scaleY;
        break;
    }
}

Size GLView::getVisibleSize() const
{
    if (m_policy == ResolutionPolicy::NO_BORDER) {
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    }
    return m_designSize;
}

Vec2 GLView::getVisibleOrigin() const
{
    if (m_policy == ResolutionPolicy::NO_BORDER) {
        const Size visible = getVisibleSize();
        return Vec2((m_designSize.width - visible.width) / 2, (m_designSize.height - visible.height) / 2);
    }
    return Vec2::ZERO;
}

} // namespace engine
