// What one frame of the hall costs to draw at 1280 x 800: the lobby under the sign-in popup and
// the table-creation dialog, drawn as the runner's window draws them (into its pixels) and as a
// screenshot is made (a fresh image, before any PNG encoding), and the check the window makes
// every frame to learn whether anything changed. Target: at most 4 ms for a drawn frame.
#include "FrameSignature.h"
#include "TableFrameBench.h"

#include "hall/ui/CreateGameLayer.h"
#include "hall/ui/LoginLayer_weichat.h"
#include "hall/ui/MainLayer.h"

#include "core/DataManager.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using tablebench::kHeight;
using tablebench::kWidth;

void frames(int n)
{
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
}

enum class Screen { SignIn, CreateTable, Lobby };

// Shows the screen (the lobby is built once; nobody is signed in, so the popup comes up on it).
void show(Screen screen)
{
    static bool lobby = false;
    if (!lobby) {
        lobby = true;
        const char* resources = std::getenv("APPSHELL_RESOURCE_PATH");
        engine::FileUtils::getInstance()->setResourceRoot(resources != nullptr ? resources : APPSHELL_RESOURCES);
        engine::installPangoTextMeasure();
        engine::GLView* view = engine::GLView::create("bench");
        view->setFrameSize(kWidth, kHeight);
        engine::Director::getInstance()->setOpenGLView(view);
        VisibleRect::lazyInit_1280();
        engine::Director::getInstance()->runWithScene(MainLayer::createScene());
        frames(2);
    }
    if (screen == Screen::Lobby) {
        CreateGameLayer::hideModal();
        LoginLayer_weichat::hideModal();
    } else if (screen == Screen::CreateTable && CreateGameLayer::instance == nullptr) {
        LoginLayer_weichat::hideModal();
        CreateGameLayer::createObject();
    } else if (screen == Screen::SignIn && MainLayer::s_pLoginLayer == nullptr) {
        CreateGameLayer::hideModal();
        LoginLayer_weichat::createObject(nullptr, false);
    }
    frames(2);
}

void windowFrame(benchmark::State& state, Screen screen)
{
    show(screen);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::renderRunningSceneInto(pixels.data(), kWidth, kHeight, kWidth * 4));
        benchmark::ClobberMemory();
    }
}

void imageFrame(benchmark::State& state, Screen screen)
{
    show(screen);
    for (auto _ : state) {
        engine::Image image = engine::renderRunningScene();
        benchmark::DoNotOptimize(image.rgba().data());
    }
}

void changeCheck(benchmark::State& state, Screen screen)
{
    show(screen);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    for (auto _ : state) {
        benchmark::DoNotOptimize(host::frameSignature(scene));
    }
}

// 600 frames of the lobby with its notice running, each drawn into the window's pixels at the
// benchmark's frame size: the mean and the 99th percentile of a frame.
void BM_Lobby_Frames600(benchmark::State& state)
{
    show(Screen::Lobby);
    tablebench::percentileFrames(state, [](int) {}, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_Lobby_Frames600)->Apply(tablebench::percentileSizes);

enum class Idle { SignedOut, SignedIn, SignedInWithNotice };

// The lobby of a signed-in player, as the sign-in leaves it (name, ID, room cards, no popup),
// with or without a system notice scrolling through the notice bar.
void showSignedIn(bool notice)
{
    show(Screen::Lobby);
    UserInfo* user = UserInfo::instance();
    user->m_dwUserID = 4242;
    user->m_dwGameID = 104242;
    user->m_strNickName = "牌友甲";
    user->m_dwOpenGameCount = 10;
    DataManager::getInstance()->clearMessage();
    if (notice) {
        MSG_GP_SendMessage message{};
        const std::u16string text = u"欢迎来到牌桌，文明游戏，理性娱乐。";
        std::copy(text.begin(), text.end(), message.szContent);
        DataManager::getInstance()->insertMessage(message);
    }
    engine::Director::getInstance()->replaceScene(MainLayer::createScene());
    // The notice timer picks the message up on its first tick.
    frames(30);
}

// The lobby left alone for ten seconds of 60 Hz frames, repainted only when the window's change
// check says it changed: how many times a second a still lobby is drawn again. Signed out, it is
// the lobby without its popup; signed in, the player's lobby, still or with a notice scrolling.
// Each repaint draws what changed into the kept frame (the second argument 0 turns partial
// repaints off, as before they existed): the counters say how many repaints a second drew the
// whole frame, how many only a rectangle of it, and how many pixels a second were drawn in all.
void BM_LobbyIdle_RepaintsPerSecond(benchmark::State& state)
{
    const auto idle = static_cast<Idle>(state.range(0));
    if (idle == Idle::SignedOut)
        show(Screen::Lobby);
    else
        showSignedIn(idle == Idle::SignedInWithNotice);
    const bool partial = state.range(1) != 0;
    engine::setPartialRepaint(partial);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    constexpr int kFrames = 600;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    engine::forgetRepaintedFrame();
    engine::repaintRunningSceneInto(pixels.data(), kWidth, kHeight, kWidth * 4);
    long long repaints = 0;
    long long whole = 0;
    long long part = 0;
    long long drawnPixels = 0;
    long long seconds = 0;
    for (auto _ : state) {
        std::uint64_t shown = host::frameSignature(scene);
        for (int i = 0; i < kFrames; ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60);
            const std::uint64_t now = host::frameSignature(scene);
            if (now != shown) {
                ++repaints;
                shown = now;
                const engine::Repaint drawn =
                    engine::repaintRunningSceneInto(pixels.data(), kWidth, kHeight, kWidth * 4);
                if (drawn.drawn)
                    ++(drawn.full ? whole : part);
                drawnPixels += drawn.pixels();
            }
        }
        seconds += kFrames / 60;
    }
    engine::setPartialRepaint(true);
    const auto perSecond = [seconds](long long n) { return static_cast<double>(n) / static_cast<double>(seconds); };
    state.counters["repaints_per_s"] = perSecond(repaints);
    state.counters["full_repaints_per_s"] = perSecond(whole);
    state.counters["partial_repaints_per_s"] = perSecond(part);
    state.counters["repainted_px_per_s"] = perSecond(drawnPixels);
}
BENCHMARK(BM_LobbyIdle_RepaintsPerSecond)
    ->Args({static_cast<int>(Idle::SignedOut), 0})
    ->Args({static_cast<int>(Idle::SignedOut), 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One repaint after a step of the scrolling notice (the strip moved as the notice timer moves
// it, round and round), drawn whole (argument 0) or only where the strip moved (1): what a frame
// of the signed-in lobby with a notice costs when it is drawn.
void BM_LobbyNotice_StepRepaint(benchmark::State& state)
{
    showSignedIn(true);
    engine::setPartialRepaint(state.range(0) != 0);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::ui::Widget* strip = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* root = dynamic_cast<engine::ui::Widget*>(child); root != nullptr && strip == nullptr)
            strip = engine::ui::seekWidgetByTag(root, MainLayer::kNoticeStripTag);
        for (engine::Node* inner : child->getChildren())
            if (auto* root = dynamic_cast<engine::ui::Widget*>(inner); root != nullptr && strip == nullptr)
                strip = engine::ui::seekWidgetByTag(root, MainLayer::kNoticeStripTag);
    }
    if (strip == nullptr) {
        state.SkipWithError("no notice strip");
        return;
    }
    const float start = strip->getPositionX();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    engine::forgetRepaintedFrame();
    engine::repaintRunningSceneInto(pixels.data(), kWidth, kHeight, kWidth * 4);
    long long drawnPixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const float x = strip->getPositionX() - 10;
        strip->setPositionX(x + strip->getContentSize().width > 0 ? x : start);
        benchmark::DoNotOptimize(host::frameSignature(scene));
        state.ResumeTiming();
        drawnPixels += engine::repaintRunningSceneInto(pixels.data(), kWidth, kHeight, kWidth * 4).pixels();
    }
    engine::setPartialRepaint(true);
    state.counters["px_per_repaint"] =
        static_cast<double>(drawnPixels) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// A whole screenshot of the lobby as the share button makes it: drawn, converted and written as
// PNG into the writable folder.
void BM_LobbySignIn_CapturePng(benchmark::State& state)
{
    show(Screen::SignIn);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::captureScreenNow("bench-capture.png"));
    }
}
BENCHMARK(BM_LobbySignIn_CapturePng)->Unit(benchmark::kMillisecond);

void BM_LobbySignIn_WindowFrame(benchmark::State& state) { windowFrame(state, Screen::SignIn); }
void BM_LobbySignIn_Screenshot(benchmark::State& state) { imageFrame(state, Screen::SignIn); }
void BM_LobbySignIn_ChangeCheck(benchmark::State& state) { changeCheck(state, Screen::SignIn); }
void BM_CreateTable_WindowFrame(benchmark::State& state) { windowFrame(state, Screen::CreateTable); }
void BM_CreateTable_Screenshot(benchmark::State& state) { imageFrame(state, Screen::CreateTable); }
void BM_CreateTable_ChangeCheck(benchmark::State& state) { changeCheck(state, Screen::CreateTable); }

BENCHMARK(BM_LobbySignIn_WindowFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbySignIn_Screenshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbySignIn_ChangeCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateTable_WindowFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateTable_Screenshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateTable_ChangeCheck)->Unit(benchmark::kMicrosecond);

// Last, since the player stays signed in for whatever runs after them.
BENCHMARK(BM_LobbyIdle_RepaintsPerSecond)
    ->Args({static_cast<int>(Idle::SignedIn), 0})
    ->Args({static_cast<int>(Idle::SignedIn), 1})
    ->Args({static_cast<int>(Idle::SignedInWithNotice), 0})
    ->Args({static_cast<int>(Idle::SignedInWithNotice), 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbyNotice_StepRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
