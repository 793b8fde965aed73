#pragma once
// The screen geometry every screen lays itself out by: fixes the design resolution and answers
// the visible rectangle's edges and corners from the values cached by the last initialisation
// (all zero before the first one).

#include "engine/base/Geometry.h"

class VisibleRect {
public:
    // 1280 x 800, exact fit. The two names do the same.
    static void lazyInit_1280();
    static void lazyInit_1280_Full();
    // 854 x 480, exact fit (the Pao De Kuai table).
    static void lazyInit();

    // 1.2 on 4:3 tablets (frames 1024 or 2048 wide and 768 or 1536 high), else 1.0. Only
    // reported: screens that need it multiply their own sizes by it.
    static float getScale();
    static engine::Rect getVisibleRect();

    static engine::Vec2 left();
    static engine::Vec2 right();
    static engine::Vec2 top();
    static engine::Vec2 bottom();
    static engine::Vec2 center();
    static engine::Vec2 leftTop();
    static engine::Vec2 rightTop();
    static engine::Vec2 leftBottom();
    static engine::Vec2 rightBottom();

private:
    // Returns the view's horizontal scale factor for the caller's log line.
    static float initWithDesign(float width, float height);
};
