/*
 * Shows a progress overlay whose bar, marker and frame animation are driven from outside through
 * setProgress() or updateProgess(). The widgets live only while the layer is in a running scene:
 * onEnter() builds them and onExit() drops them, so the methods that move them check for null.
 * Both progress methods share m_nCounter, which picks the animation frame. The overlay ends
 * through close(), reached from normalclose() or from the timers that init() starts.
 */
#include "hall/ui/LoadingFishScene.h"

#include "core/PromptLayer.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include <cstdio>

LoadingFishScene* LoadingFishScene::s_pInstance = nullptr;

namespace {

constexpr const char* kTag = "LoadingFishScene";
constexpr const char* kSilenceKey = "silence";
constexpr const char* kCloseKey = "close";

std::string frameFile(int k)
{
    char name[48];
    std::snprintf(name, sizeof name, "loadinggame/loading%d.png", k);
    return name;
}

} // namespace

LoadingFishScene* LoadingFishScene::instance()
{
    // Creates the overlay on first use, so merely asking for it can put it on screen. The result
    // can still be null if showOnce() leaves the pointer unset.
    if (s_pInstance == nullptr) {
        createObject();
    }
    return s_pInstance;
}

LoadingFishScene* LoadingFishScene::create()
{
    auto* layer = new LoadingFishScene();
    return adopt(layer, layer->init());
}

LoadingFishScene::~LoadingFishScene()
{
    // Gone with its scene: the pointer must not name it any more.
    forget(s_pInstance, this);
}

void LoadingFishScene::createObject()
{
    ZTInfo(kTag, "%s", "createObject()");
    showOnce(s_pInstance, kZOrder);
}

void LoadingFishScene::hideModal()
{
    ZTInfo(kTag, "%s", "hideModal()");
    hideAndForget(s_pInstance);
}

bool LoadingFishScene::init()
{
    if (!initModal(Shade::Clear)) {
        return false;
    }
    // Two one-shot timers in a row: the tip after 30 seconds, then close() 4 seconds later, 34 in
    // all. close() cancels them, while setProgress() leaves them running.
    scheduleOnce(
        [this](float) {
            PromptLayer::createObject("服务器长时间未响应，请退出游戏重新登录");
            scheduleOnce([this](float dt) { close(dt); }, kCloseAfterTip, kCloseKey);
        },
        kSilenceSeconds, kSilenceKey);
    return true;
}

void LoadingFishScene::build()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre = VisibleRect::center();
    engine::ui::Layout* holder = engine::ui::Layout::create();
    holder->setContentSize(visible);
    addChild(holder);

    engine::ui::ImageView* background = engine::ui::ImageView::create("loadinggame/bg.png");
    background->setPosition(centre);
    holder->addChild(background);
    m_pTrack = engine::ui::ImageView::create("loadinggame/blue.png");
    m_pTrack->setPosition(centre);
    holder->addChild(m_pTrack, 1);
    m_pBar = engine::ui::LoadingBar::create("loadinggame/green.png", 50);
    m_pBar->setPosition(centre);
    holder->addChild(m_pBar, 2);
    m_pMarker = engine::ui::ImageView::create("loadinggame/block.png");
    // The marker starts at the middle of the track, which agrees with the bar's starting value of
    // 50.
    m_pMarker->setPosition(centre + engine::Vec2(0, kMarkerLift));
    holder->addChild(m_pMarker, 2);
    m_pFrame = engine::ui::ImageView::create(frameFile(0));
    const float frameHeight = m_pFrame->getContentSize().height;
    // Puts the picture's top edge 70 below mid-screen: at a height of 720 a picture 100 high is
    // centred at (720 - 100) / 2 - 70 = 240, so its top is at 290.
    m_pFrame->setPosition(engine::Vec2(centre.x, (visible.height - frameHeight) / 2 - kFrameDrop));
    holder->addChild(m_pFrame, 2);
}

void LoadingFishScene::onEnter()
{
    engine::LayerColor::onEnter();
    // Leaving takes the children away; a scene covered and uncovered gets them back.
    if (m_pBar == nullptr) {
        build();
    }
}

void LoadingFishScene::onExit()
{
    removeAllChildren();
    // The children may be freed by now, and a null m_pBar is also what tells onEnter() to build
    // again.
    m_pBar = nullptr;
    m_pMarker = nullptr;
    m_pTrack = nullptr;
    m_pFrame = nullptr;
    ZTInfo(kTag, "%s", "onExit()");
    engine::LayerColor::onExit();
}

bool LoadingFishScene::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/)
{
    return true;
}

void LoadingFishScene::placeMarker(float percent)
{
    if (m_pMarker == nullptr || m_pTrack == nullptr) {
        return;
    }
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    const float track = m_pTrack->getContentSize().width;
    // The track is centred, so its left end is at (visibleWidth - track) / 2. With 1280 and 800
    // that is 240, and 25 percent puts the marker at 240 + 200 = 440.
    m_pMarker->setPositionX((visibleWidth - track) / 2 + percent * track / 100);
}

void LoadingFishScene::showFrame(int k)
{
    if (m_pFrame != nullptr) {
        m_pFrame->loadTexture(frameFile(k));
    }
}

void LoadingFishScene::setProgress(int p)
{
    if (p <= 100 && m_pBar != nullptr) {
        m_pBar->setPercent(static_cast<float>(p));
        placeMarker(static_cast<float>(p));
    }
    // Counts calls rather than progress, so the animation moves on even when p repeats or exceeds
    // 100.
    ++m_nCounter;
    showFrame(m_nCounter % kFrameCount);
}

void LoadingFishScene::updateProgess(float /*dt*/)
{
    ++m_nCounter;
    if (m_nCounter <= 100 && m_pBar != nullptr) {
        m_pBar->setPercent(static_cast<float>(m_nCounter));
    }
    // Halving the counter holds each picture for two ticks: counts 2 and 3 both show frame 1, and
    // counts 8 and 9 are back at frame 0.
    showFrame((m_nCounter / 2) % kFrameCount);
}

void LoadingFishScene::normalclose()
{
    if (m_pBar != nullptr) {
        m_pBar->setPercent(100);
    }
    placeMarker(100);
    // The delay leaves the full bar in view for a second before the overlay goes.
    scheduleOnce([this](float dt) { close(dt); }, kCloseAfterDone, kCloseKey);
}

void LoadingFishScene::close(float /*dt*/)
{
    // Timers go first, because hideModal() may destroy this layer and nothing of it may be touched
    // afterwards.
    unscheduleAllCallbacks();
    hideModal();
}
