/*
 * Gives the layer its size, shade and touch handling in one call: initModal sets m_bModal only
 * after the base has initialised, and onTouchBegan answers with it, so a pass-through layer claims
 * nothing.
 */
#include "core/ModalLayer.h"

#include "engine/scene/Director.h"

bool ModalLayer::initModal(Shade shade, Touches touches)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const std::uint8_t opacity = shade == Shade::Dimmed ? kShadeOpacity : 0;
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, opacity), visible.width, visible.height)) {
        return false;
    }
    m_bModal = touches == Touches::Swallowed;
    setSwallowsTouches(m_bModal);
    setTouchEnabled(m_bModal);
    return true;
}

bool ModalLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/)
{
    return m_bModal;
}
