#pragma once
// The lobby's paged area: a page view that also tells its listener about a touch that stayed put
// (moved less than 10 points and left the page where it was), so a tap on a page can act.

#include "engine/ui/ScrollView.h"

class MyPageViewListener {
public:
    virtual ~MyPageViewListener() = default;
    virtual void touchCheck(const engine::Vec2& point) { (void)point; }
};

class MyPageView : public engine::ui::PageView {
public:
    // A touch that travelled this far is a swipe, not a tap.
    static constexpr float kTapSlop = 10.0f;

    ENGINE_UI_CREATE_FUNC(MyPageView)

    void setListener(MyPageViewListener* listener) { m_listener = listener; }
    MyPageViewListener* getListener() const { return m_listener; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    MyPageView() = default;

private:
    float m_fTouchBeganX = 0;
    ssize_t m_nPageAtBegan = 0;
    MyPageViewListener* m_listener = nullptr; // not owned
};
