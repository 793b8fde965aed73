#pragma once
// A layer over the whole visible area, see-through or dimmed, that can be modal: while shown it
// claims every touch none of its own widgets takes, so nothing behind it reacts. The core's tip
// and the table kit's dialogs are built on it.

#include "engine/scene/Scene.h"

class ModalLayer : public engine::LayerColor {
public:
    // The dimmed shade's opacity.
    static constexpr std::uint8_t kShadeOpacity = 150;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    bool isModal() const { return m_bModal; }

protected:
    ModalLayer() = default;

    enum class Shade { Clear, Dimmed };
    enum class Touches { Swallowed, PassedThrough };
    bool initModal(Shade shade, Touches touches = Touches::Swallowed);

private:
    bool m_bModal = false;
};
