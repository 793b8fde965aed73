/*
 * Asks whether to upgrade and passes a yes on to an UpgradeTarget. createObject() shows the dialog
 * and then stores the target and key in it; onEnter() builds the panel in code and onExit() drops
 * it, so a dialog that is entered again is built again. The target is a raw pointer that its own
 * destructor clears through forgetTarget().
 */
#include "hall/ui/ConfirmLayer.h"

#include "core/VisibleRect.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

ConfirmLayer* ConfirmLayer::s_pInstance = nullptr;

namespace {

constexpr float kBackgroundScale = 0.8f;
constexpr float kButtonScale = 1.2f;

struct ButtonLook {
    int tag;
    const char* normal;
    const char* pressed;
    engine::Vec2 anchor;
    engine::Vec2 position;
};

// Cancel hangs by its bottom right corner at x 222 and confirm by its bottom left at x 322, so
// scaling leaves the 100 units between them free, centred on the 544 wide panel.
const ButtonLook kButtons[] = {
    {ConfirmLayer::kCancelTag, "exit/gfgfgf.png", "exit/gfgfgf1.png", engine::Vec2(1, 0), engine::Vec2(222, 50)},
    {ConfirmLayer::kConfirmTag, "exit/gfggf.png", "exit/gfggf1.png", engine::Vec2(0, 0), engine::Vec2(322, 50)},
    {ConfirmLayer::kCloseTag, "exit/close1.png", "exit/close2.png", engine::Vec2(1, 1), engine::Vec2(541, 288)},
};

} // namespace

UpgradeTarget::~UpgradeTarget()
{
    ConfirmLayer::forgetTarget(this);
}

void ConfirmLayer::forgetTarget(const UpgradeTarget* target)
{
    // Other targets may go while the question is open; only the one it was asked for is cleared.
    if (s_pInstance != nullptr && s_pInstance->m_pTarget == target) {
        s_pInstance->m_pTarget = nullptr;
    }
}

ConfirmLayer* ConfirmLayer::create()
{
    auto* layer = new ConfirmLayer();
    return adopt(layer, layer->initModal(Shade::Clear));
}

ConfirmLayer::~ConfirmLayer()
{
    forget(s_pInstance, this);
}

void ConfirmLayer::createObject(UpgradeTarget* target, int key)
{
    // An open question keeps its target and key, so a second request cannot change what confirming
    // upgrades.
    if (s_pInstance != nullptr && s_pInstance->getParent() != nullptr) {
        return;
    }
    showFresh(s_pInstance, kDialogZOrder);
    // Both are set after showing, so build() must not rely on them.
    if (s_pInstance != nullptr) {
        s_pInstance->m_pTarget = target;
        s_pInstance->m_nKey = key;
    }
}

void ConfirmLayer::hideModal()
{
    hideAndForget(s_pInstance);
}

void ConfirmLayer::build()
{
    engine::Node* panel = engine::Node::create();
    panel->setContentSize(engine::Size(kPanelWidth, kPanelHeight));
    panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    panel->setPosition(VisibleRect::center());
    addChild(panel);
    m_pPanel = panel;

    if (engine::Sprite* background = engine::Sprite::create("commonresource/com_midbg.png")) {
        background->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        background->setPosition(engine::Vec2::ZERO);
        background->setScale(kBackgroundScale);
        panel->addChild(background);
        if (engine::Sprite* title = engine::Sprite::create("exit/tip.png")) {
            // The title is placed in the background's own unscaled size and, as its child, shrinks
            // with it.
            const engine::Size size = background->getContentSize();
            title->setPosition(size.width / 2, size.height);
            background->addChild(title);
        }
    }
    engine::Label* question = engine::Label::createWithSystemFont("游戏有版本更新需要升级吗？", "微软雅黑", 30);
    question->setPosition(kPanelWidth / 2, 200);
    panel->addChild(question);
    for (const ButtonLook& look : kButtons) {
        engine::ui::Button* button = engine::ui::Button::create(look.normal, look.pressed);
        button->setTag(look.tag);
        button->setAnchorPoint(look.anchor);
        button->setPosition(look.position);
        button->setScale(kButtonScale);
        hookTouch(button);
        panel->addChild(button);
    }
}

void ConfirmLayer::onEnter()
{
    engine::LayerColor::onEnter();
    if (m_pPanel == nullptr) {
        build();
    }
}

void ConfirmLayer::onExit()
{
    removeAllChildren();
    // The panel went with the children; null makes the next onEnter() build a new one.
    m_pPanel = nullptr;
    engine::LayerColor::onExit();
}

bool ConfirmLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/)
{
    return true;
}

void ConfirmLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const engine::Node* node = endedOn(sender, type);
    if (node == nullptr) {
        return;
    }
    switch (node->getTag()) {
    case kConfirmTag:
        if (m_pTarget != nullptr) {
            m_pTarget->onUpgrade(m_nKey);
        }
        hideModal();
        break;
    case kCancelTag:
    case kCloseTag:
        hideModal();
        break;
    default:
        break;
    }
}
