/*
 * Holds the scene helpers mahjong tables share: touch and notice wiring, covering the table, small
 * labels and marks, the leave check and the top bar's clock and pictures. The functions keep no
 * state of their own; counters and tags belong to the caller and are passed by reference, and
 * TopBarTicker holds just its tick count. Notices are registered with the scene as observer, so
 * observeMahjongTableNotices must be paired with forgetMahjongTableNotices for the same scene.
 */
#include "table/MahjongSeat.h"

#include "engine/base/Clock.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/NotificationCenter.h"

#include "core/MainController.h"
#include "core/PromptLayer.h"
#include "core/UserInfo.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace table {

namespace {
const char* const kHomeKey = "HOME_KEY_PRESSED";
const char* const kDisconnect = "GAME_DISCONNECT";
const char* const kResumeMusic = "DELAY_REMUSE_MUSIC";
} // namespace

void closeDetailOnTableTap(engine::Node* scene, int& detailTag)
{
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    int* tag = &detailTag;
    // The tag is read through the pointer at each touch, so a detail opened after this call is
    // found too. Returning true claims the touch even when nothing was open.
    touch->onTouchBegan = [scene, tag](engine::Touch*, engine::Event*) {
        if (*tag != 0) {
            scene->removeChildByTag(*tag);
            *tag = 0;
        }
        return true;
    };
    touch->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    touch->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
}

void observeMahjongTableNotices(engine::Node* scene, std::function<void(void*)> onDisconnect, std::function<void()> onResume)
{
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    notices->addObserver(scene, [](void*) {}, kHomeKey);
    notices->addObserver(scene, std::move(onDisconnect), kDisconnect);
    // The callback is copied into the delayed call rather than moved, because the notice can
    // arrive more than once. Messages are released after onResume has run, so it finishes before
    // they flow again.
    notices->addObserver(scene, [scene, onResume = std::move(onResume)](void*) {
        scene->scheduleOnce([onResume](float) {
            if (onResume) {
                onResume();
            }
            MainController::getInstance()->pauseMsg(false);
        }, 1.0f, "sparrow_resume_music");
    }, kResumeMusic);
}

// The names must match those observed above; a notice added there needs its removal here.
void forgetMahjongTableNotices(engine::Node* scene)
{
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    notices->removeObserver(scene, kHomeKey);
    notices->removeObserver(scene, kDisconnect);
    notices->removeObserver(scene, kResumeMusic);
}

void hideUnderCover(engine::Node* scene, const engine::Node* cover)
{
    for (engine::Node* child : scene->getChildren()) {
        // Only strictly lower children are hidden; one with the same z-order as the cover stays
        // visible.
        if (child != cover && child->getLocalZOrder() < cover->getLocalZOrder()) {
            child->setVisible(false);
        }
    }
}

void flashMahjongBanner(engine::Node* banner, bool show)
{
    // Drops a hide still pending from an earlier flash. Otherwise a banner shown again after 1.5
    // seconds would vanish half a second later.
    banner->stopAllActions();
    banner->setVisible(show);
    if (show) {
        banner->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::Hide::create(), nullptr));
    }
}

// With value 2 and show true the label appears and the count is 2. Two calls with value 0 and show
// false follow: the first leaves the label alone at count 1, the second reaches 0 and hides it.
// Further zero calls do nothing.
void stepMissedWinLabel(engine::Node* label, int& count, bool show, int value)
{
    if (value != 0) {
        count = value;
        label->setVisible(show);
        return;
    }
    if (count > 0) {
        --count;
        if (count == 0) {
            label->setVisible(show);
        }
    }
}

engine::ui::Text* mahjongLabel(const std::string& text, const char* font, float size, engine::Color4B colour)
{
    engine::ui::Text* t = engine::ui::Text::create(text, font, size);
    t->setTextColor(colour);
    return t;
}

engine::ui::Text* mahjongPanelCounter(engine::ui::ImageView* panel, const std::string& text)
{
    engine::ui::Text* t = mahjongLabel(text, "Arial", 24, {255, 255, 255, 255});
    const engine::Size size = panel->getContentSize();
    t->setTextAreaSize({size.width, 0});
    t->setTextHorizontalAlignment(engine::TextHAlign::Center);
    t->setPosition({size.width / 2, size.height / 2});
    panel->addChild(t);
    return t;
}

// The mark must exist; only the head may be null.
void showInPlaceOfHead(engine::Node* head, engine::Node* mark, bool on)
{
    mark->setVisible(on);
    if (head != nullptr) {
        head->setVisible(!on);
    }
}

void showBankerRun(engine::ui::Text* label, int shown, bool banker)
{
    label->setVisible(banker);
    if (!banker) {
        return;
    }
    label->setString("连庄数X" + std::to_string(shown));
    label->setVisible(shown != 0);
}

// The playing check comes first, so a refusal brings up one prompt even when both reasons hold.
// Any entry type other than the table list is refused.
bool mahjongMayLeave(bool playing)
{
    if (playing) {
        PromptLayer::createObject("游戏状态禁止退出");
        return false;
    }
    if (UserInfo::instance()->getEnterGameType() != ENTER_GAME_TABLE_LIST) {
        PromptLayer::createObject("开房间模式下禁止退出游戏！");
        return false;
    }
    return true;
}

// Four calls return false and the fifth returns true, so a fresh ticker is first due on its fifth
// tick.
bool TopBarTicker::tick()
{
    if (++m_ticks < 5) {
        return false;
    }
    m_ticks = 0;
    return true;
}

std::string TopBarTicker::clockText()
{
    const std::time_t now = static_cast<std::time_t>(engine::clock::nowSeconds());
    std::tm local{};
    // Fills the local struct, so no static buffer is shared with other callers.
    localtime_r(&now, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
}

std::string TopBarTicker::levelPicture(const char* prefix, int level)
{
    // The bounds belong to the lower step: 30 gives 1, 31 and 70 give 2, 71 gives 3. Levels
    // outside 0-100 fall into the first or last step.
    const int step = level <= 30 ? 1 : level <= 70 ? 2 : 3;
    return std::string(prefix) + std::to_string(step) + ".png";
}

} // namespace table
