/*
 * Draws two volume sliders and a dismissal button on first entry and turns thumb positions into
 * volumes for the shared SoundManager. build() places the thumbs from the current volumes, then
 * runs them through the same slide path a drag uses, so fill and thumb agree from the start. A
 * touch sets one of two drag flags, and later moves follow that flag. Bars, thumbs and fills are
 * null until build() has run, so the slide methods must wait for onEnter().
 */
#include "wrzjh/ui/Setting.h"

#include "wrzjh/GameData.h"
#include "wrzjh/SoundManager.h"

#include "table/DismissDialogs.h"

#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/ZTLog.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressTimer.h"

#include <algorithm>

namespace wrzjh {

namespace {

const char* const kTag = "Setting";
const char* const kDir = "wrzjh/setting/";
const char* const kRestKey = "wrzjh_dismiss_rest";

// Touch is switched off on these images because the listener on the background does the dragging,
// not the widgets themselves.
engine::ui::ImageView* barImage(engine::Node* parent, const std::string& file, const engine::Vec2& at,
                                const engine::Vec2& anchor, int z = 0)
{
    auto* image = engine::ui::ImageView::create(file);
    image->setAnchorPoint(anchor);
    image->setPosition(at);
    image->setTouchEnabled(false);
    parent->addChild(image, z);
    return image;
}

} // namespace

Setting* Setting::create(GameData* data)
{
    Setting* dialog = table::makeWidget<Setting>();
    dialog->m_pData = data;
    return dialog;
}

void Setting::onEnter()
{
    table::TableDialog::onEnter();
    // A node can enter a scene more than once; the flag stops a second entry from adding the
    // widgets and the touch listener again.
    if (!m_built) {
        m_built = true;
        build();
    }
}

void Setting::onTouchOutside()
{
    setVisible(false);
}

void Setting::build()
{
    buildFrame("settings ", std::string(kDir) + "im_bg.png");
    m_pBg = getBackground();
    const engine::Size s = panelSize();
    auto* close = table::addDialogButton(m_pBg, std::string(kDir) + "btn_exit_normal.png",
                                         std::string(kDir) + "btn_exit_pressed.png", {s.width, s.height}, kCloseTag,
                                         [this] { setVisible(false); }, 2);
    close->setAnchorPoint({1, 1});
    m_pDismissButton = table::addDialogButton(m_pBg, std::string(kDir) + "btn_dismiss_normal.png",
                                              std::string(kDir) + "btn_dismiss_pressed.png", {s.width / 2, 40}, kDismissTag,
                                              [this] { requestDismiss(); }, 2);
    m_pDismissButton->setAnchorPoint({0.5f, 0});
    engine::Sprite* title = table::addDialogImage(m_pBg, std::string(kDir) + "setting_title.png", {}, {0.25f, 0.5f}, 1);
    title->setPosition(s.width / 2, s.height - title->getContentSize().height / 2);
    table::addDialogImage(m_pBg, std::string(kDir) + "music_select_bg.png", {s.width / 4, s.height / 2 + 50}, {1, 0.5f}, 1);

    SoundManager* sound = SoundManager::instance();
    // Builds one slider row and fills the three members passed by reference. The buttons copy
    // their tags, since their handlers run after this call has returned.
    auto row = [&](float y, engine::ui::ImageView*& bar, engine::ProgressTimer*& progress, engine::ui::ImageView*& thumb,
                   float value, int onTag, int offTag) {
        bar = barImage(m_pBg, std::string(kDir) + "slide_bar_bg.png", {}, {0, 0.5f}, 1);
        const float barWidth = bar->getContentSize().width;
        // The anchor is on the left edge, so half the width comes off to centre the bar: 300 wide
        // on a 600 wide panel, it runs from 150 to 450.
        bar->setPosition(s.width / 2 - barWidth / 2, y);
        progress = engine::ProgressTimer::create(engine::Sprite::create(std::string(kDir) + "slide_bar.png"));
        progress->setType(engine::ProgressTimer::Type::BAR);
        // Midpoint x 0 pins the fill to the left edge, and the rate {1, 0} lets the width alone
        // change.
        progress->setMidpoint({0, 0.5f});
        progress->setBarChangeRate({1, 0});
        progress->setAnchorPoint({0, 0.5f});
        progress->setPosition(bar->getPosition());
        progress->setPercentage(100);
        m_pBg->addChild(progress, 1);
        // With the bar at 150 and a 300 wide progress, a volume of 0.5 puts the thumb at 300.
        thumb = barImage(m_pBg, std::string(kDir) + "slide_button.png",
                         {bar->getPositionX() + progress->getContentSize().width * value, y}, {0.5f, 0.5f}, 2);
        auto* off = table::addDialogButton(m_pBg, std::string(kDir) + "btn_close_n.png", std::string(kDir) + "btn_close_d.png",
                                           {bar->getPositionX() - 30, y}, offTag, [this, offTag] { onTouchButton(offTag); }, 1);
        off->setAnchorPoint({1, 0.5f});
        auto* on = table::addDialogButton(m_pBg, std::string(kDir) + "btn_open_n.png", std::string(kDir) + "btn_open_d.png",
                                          {bar->getPositionX() + barWidth + 30, y}, onTag, [this, onTag] { onTouchButton(onTag); },
                                          1);
        on->setAnchorPoint({0, 0.5f});
    };
    row(s.height / 2 + 50, m_pMusicBar, m_pMusicProgress, m_pMusicThumb, sound->getVolumValue(), kMusicOnTag, kMusicOffTag);
    // The row left the fill at 100 percent; sliding the thumb to where it already stands corrects
    // that and writes the same volume back.
    gameMusicSlideTo(m_pMusicThumb->getPositionX());
    row(s.height / 2 - 50, m_pEffectBar, m_pEffectProgress, m_pEffectThumb, sound->getEffectValue(), kEffectOnTag,
        kEffectOffTag);
    gameEffectSlideTo(m_pEffectThumb->getPositionX());

    // Dragging: a touch that begins on a thumb moves it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 at = m_pBg->convertToNodeSpace(touch->getLocation());
        // The effect thumb is tested only when the music thumb is missed, so one touch never drags
        // both. Both flags are assigned on each touch, so the end handler need not clear them.
        m_bDragMusic = m_pMusicThumb->getBoundingBox().containsPoint(at);
        m_bDragEffect = !m_bDragMusic && m_pEffectThumb->getBoundingBox().containsPoint(at);
        if (!m_bDragMusic && !m_bDragEffect) {
            ZTInfo(kTag, "%s", "onTouchBegan-1 is no hit");
        }
        // A miss claims the touch too; its moves then find both flags false and change nothing.
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        const float x = m_pBg->convertToNodeSpace(touch->getLocation()).x;
        if (m_bDragMusic) {
            gameMusicSlideTo(x);
        } else if (m_bDragEffect) {
            gameEffectSlideTo(x);
        }
    };
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) { ZTInfo(kTag, "%s", "onTouchEnded"); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_pBg);
}

// Holds x inside the bar, moves thumb and fill there and returns the share from 0 to 1. With the
// progress at 150 and width 300, x = 225 gives 25 percent and 0.25, while x = 500 is held at 450
// and gives 1. The progress must be anchored at its left edge, as build() does.
float Setting::slide(engine::ui::ImageView* thumb, engine::ProgressTimer* progress, float width, float x)
{
    const float a = progress->getPositionX();
    const float b = a + width;
    x = std::clamp(x, a, b);
    thumb->setPositionX(x);
    // A zero width would divide by zero, so it counts as 0 percent.
    const float p = b > a ? std::clamp((x - a) * 100 / (b - a), 0.0f, 100.0f) : 0.0f;
    progress->setPercentage(p);
    return p / 100;
}

void Setting::gameMusicSlideTo(float x)
{
    SoundManager::instance()->setVolumValue(slide(m_pMusicThumb, m_pMusicProgress, m_pMusicBar->getContentSize().width, x));
}

void Setting::gameEffectSlideTo(float x)
{
    SoundManager::instance()->setEffectValue(
        slide(m_pEffectThumb, m_pEffectProgress, m_pEffectProgress->getContentSize().width, x));
}

float Setting::musicPercent() const
{
    return m_pMusicProgress != nullptr ? m_pMusicProgress->getPercentage() : 0;
}

float Setting::effectPercent() const
{
    return m_pEffectProgress != nullptr ? m_pEffectProgress->getPercentage() : 0;
}

void Setting::onTouchButton(int tag)
{
    ZTInfo(kTag, "%s", "onTouchButton");
    SoundManager* sound = SoundManager::instance();
    switch (tag) {
    case kMusicOnTag: sound->setVolumValue(1); break;
    case kMusicOffTag: sound->setVolumValue(0); break;
    case kEffectOnTag: sound->setEffectValue(1); break;
    case kEffectOffTag: sound->setEffectValue(0); break;
    default: break;
    }
}

void Setting::requestDismiss()
{
    // The null test must come before the status is read; without data the request goes out at
    // once, as outside a hand.
    if (m_pData == nullptr || m_pData->m_cbSelfStatus != USER_STATUS_PLAYING) {
        SendMsg::sendDismissTable(SendMsg::kGameSlot);
        return;
    }
    table::requestDismissal(this, m_nDismissWait, kDismissRest, kRestKey);
}

} // namespace wrzjh
