#pragma once
// The progress overlay: a bar with a marker riding on it and a small running animation. When the
// server stays silent for 30 seconds it tells the player so and closes itself.

#include "table/ModalDialog.h"

namespace engine {
class Sprite;
namespace ui {
class ImageView;
class LoadingBar;
} // namespace ui
} // namespace engine

class LoadingFishScene : public ModalDialog {
public:
    static constexpr int kZOrder = 10;
    static constexpr float kSilenceSeconds = 30.0f;
    static constexpr float kCloseAfterTip = 4.0f;
    static constexpr float kCloseAfterDone = 1.0f;
    static constexpr float kMarkerLift = 45.0f;
    static constexpr float kFrameDrop = 70.0f;
    static constexpr int kFrameCount = 4;

    static LoadingFishScene* s_pInstance;

    // The overlay, made and shown when there is none.
    static LoadingFishScene* instance();
    static LoadingFishScene* create();
    static void createObject();
    static void hideModal();
    ~LoadingFishScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // p in 0..100 moves the bar and the marker; any call steps the animation.
    void setProgress(int p);
    void updateProgess(float dt);
    // The bar full, then closed a second later.
    void normalclose();
    void close(float dt);

    engine::ui::LoadingBar* getBar() const { return m_pBar; }
    engine::ui::ImageView* getMarker() const { return m_pMarker; }
    engine::ui::ImageView* getTrack() const { return m_pTrack; }
    engine::ui::ImageView* getFrame() const { return m_pFrame; }
    int getCounter() const { return m_nCounter; }

protected:
    LoadingFishScene() = default;

private:
    void build();
    void showFrame(int k);
    void placeMarker(float percent);

    engine::ui::LoadingBar* m_pBar = nullptr;     // owned by the tree
    engine::ui::ImageView* m_pMarker = nullptr;   // owned by the tree
    engine::ui::ImageView* m_pTrack = nullptr;    // owned by the tree
    engine::ui::ImageView* m_pFrame = nullptr;    // owned by the tree
    int m_nCounter = 0;
};
