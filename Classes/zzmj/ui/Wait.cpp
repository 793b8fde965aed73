/*
 * Builds a waiting overlay with a looping animation and an exit button each time it enters the
 * scene. Hiding only switches visibility off, so the widget can be shown again. The exit button
 * also gives up the seat and drops the game connection.
 */
#include "zzmj/ui/Wait.h"

#include "core/NetworkManager.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <string>

namespace zzmj {

Wait* Wait::create()
{
    return table::makeWidget<Wait>();
}

void Wait::onEnter()
{
    table::TableDialog::onEnter();
    // Built on every entering: the overlay follows the player from scene to scene.
    build();
}

void Wait::build()
{
    buildFrame("waitView", "zzmj/wait/wait_bg.png");
    engine::ui::Layout* inner = getPanel();
    const engine::Size size = panelSize();
    engine::ui::Button* exit = table::addDialogButton(inner, "zzmj/wait/exit_btn_n.png", "zzmj/wait/exit_btn_d.png", {},
                                                      kExitTag, [this] { leave(); }, 2);
    // The offset includes half the button's height, so a button 60 high gets y = 40 + 30 = 70.
    exit->setPosition(size.width / 2, 40 + exit->getContentSize().height / 2);

    engine::Animation* frames = engine::Animation::create();
    for (int i = 0; i < 3; ++i) {
        frames->addSpriteFrameWithFile("zzmj/wait/wait_animation_" + std::to_string(i) + ".png");
    }
    // Three frames of a third of a second each make one loop last a second.
    frames->setDelayPerUnit(1.0f / 3.0f);
    engine::Sprite* sprite = engine::Sprite::create("zzmj/wait/wait_animation_0.png");
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(visible.width / 2, visible.height / 2);
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    // The parent is the background, not the panel, so the position comes from the visible area's
    // size.
    getBackground()->addChild(sprite, 1, kAnimationTag);
}

void Wait::leave()
{
    hideView();
    UserInfo* user = UserInfo::instance();
    // The stand-up request uses the same slot that is closed next, so it has to be sent before the
    // disconnect.
    SendMsg::sendStandUpReq(SendMsg::kGameSlot, user->m_wTableID, user->m_wChairID, 1, 0);
    NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
}

} // namespace zzmj
