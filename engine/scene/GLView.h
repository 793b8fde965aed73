#pragma once
// The window (or phone screen) the Director draws into: its frame size in pixels and how the
// design resolution is fitted onto it.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

class GLView : public Ref {
public:
    static GLView* create(const std::string& title);
    static GLView* createWithRect(const std::string& title, const Rect& rect);

    const std::string& getTitle() const { return m_title; }
    void setFrameSize(float width, float height) { m_frameSize = Size(width, height); updateDesign(); }
    const Size& getFrameSize() const { return m_frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

private:
    GLView() = default;
    void updateDesign();

    std::string m_title;
    Size m_frameSize{1280, 800};
    Size m_designSize{1280, 800};
    ResolutionPolicy m_policy = ResolutionPolicy::EXACT_FIT;
    float m_scaleX = 1;
    float m_scaleY = 1;
};

} // namespace engine
