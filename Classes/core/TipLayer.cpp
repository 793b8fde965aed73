/*
 * Builds and shows a message box with one confirm button. createObject has the overlay helper put
 * up a layer, then fills in the text; the button's release leads back to hideModal. Both work
 * through the shared s_current pointer, which the destructor clears.
 */
#include "core/TipLayer.h"

#include "core/ZTLog.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <algorithm>

TipLayer* TipLayer::create()
{
    auto* layer = new TipLayer();
    if (!layer->init()) {
        // Releasing the half-built layer frees it with whatever children init had already added.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TipLayer::~TipLayer()
{
    // Cleared only if it still points here, so an old tip that dies late cannot wipe out the
    // pointer to its successor.
    if (s_current == this)
        s_current = nullptr;
}

void TipLayer::createObject(const std::string& text)
{
    TipLayer* layer = overlay::show(s_current, kOverlayZOrder);
    if (layer == nullptr)
        return;
    // Kept apart from the label: a later refresh changes what is shown, but getText still returns
    // this text.
    layer->m_text = text;
    ZTInfo("TipLayer", "message=%s", text.c_str());
    layer->refresh(text);
}

void TipLayer::hideModal()
{
    overlay::hide(s_current);
}

bool TipLayer::init()
{
    if (!initModal(Shade::Dimmed))
        return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    engine::Sprite* bg = engine::Sprite::create("commonresource/com_midbg.png");
    if (bg == nullptr)
        return false;
    bg->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    bg->setPosition(visible.width / 2, visible.height / 2);
    addChild(bg);
    const engine::Size bgSize = bg->getContentSize();

    // The title is optional: without its image the tip still works. The background, label and
    // button are required, and init fails without them.
    if (engine::Sprite* title = engine::Sprite::create("exit/tip.png")) {
        title->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        title->setPosition(bgSize.width / 2, bgSize.height);
        bg->addChild(title);
    }

    // Without its background image the box has no size; the label then sizes itself.
    m_label = engine::Label::createWithSystemFont("提示", "微软雅黑", 40, engine::Size(std::max(bgSize.width - 40, 0.0f), 0),
                                                  engine::TextHAlign::Center, engine::TextVAlign::Top);
    if (m_label == nullptr)
        return false;
    m_label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_label->setPosition(bgSize.width / 2, bgSize.height / 2 + 40);
    m_label->setColor(engine::Color3B(150, 68, 25));
    bg->addChild(m_label, 1, kMessageTag);

    engine::ui::Button* confirm =
        engine::ui::Button::create("commonresource/confirm_btn_n.png", "commonresource/confirm_btn_d.png");
    if (confirm == nullptr)
        return false;
    confirm->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    confirm->setPosition(engine::Vec2(bgSize.width / 2, 80));
    confirm->setTag(kConfirmTag);
    // Captures nothing and goes through the static hideModal, so the listener holds no pointer to
    // this layer.
    confirm->addTouchEventListener([](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED)
            hideModal();
    });
    bg->addChild(confirm);
    return true;
}

void TipLayer::refresh(const std::string& text)
{
    if (m_label != nullptr)
        m_label->setString(text);
}
