#include "hall/ui/MyPageView.h"

#include <cmath>

bool MyPageView::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    m_fTouchBeganX = touch->getLocation().x;
    m_nPageAtBegan = getCurrentPageIndex();
    // Claimed only where the view itself takes the touch: claiming every touch would swallow the
    // whole lobby's input.
    return engine::ui::PageView::onTouchBegan(touch, event);
}

void MyPageView::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    engine::ui::PageView::onTouchMoved(touch, event);
}

void MyPageView::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    engine::ui::PageView::onTouchEnded(touch, event);
    if (m_listener != nullptr && getCurrentPageIndex() == m_nPageAtBegan &&
        std::fabs(touch->getLocation().x - m_fTouchBeganX) < kTapSlop) {
        m_listener->touchCheck(touch->getLocation());
    }
}
