#pragma once
// The overlay shown while the game server chooses a seat for the player: one instance at most,
// over the running scene, with a way out after 10 seconds.

#include "engine/scene/Scene.h"

namespace engine::ui {
class Button;
class Layout;
} // namespace engine::ui

namespace ddz {

class WaitDistributeLayer : public engine::LayerColor {
public:
    static constexpr int kCloseTag = 0;
    static constexpr float kCloseAfter = 10;

    static WaitDistributeLayer* createObject();
    static void hideModal();
    static WaitDistributeLayer* instance();
    static WaitDistributeLayer* current() { return s_pInstance; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    engine::ui::Button* getCloseButton() const { return m_pClose; }
    // The close button: reports the failure, hides the overlay, stands up and drops the link.
    void close();

protected:
    WaitDistributeLayer() = default;
    ~WaitDistributeLayer() override;

private:
    static WaitDistributeLayer* s_pInstance;
    engine::ui::Layout* m_pContent = nullptr;
    engine::ui::Button* m_pClose = nullptr;
};

} // namespace ddz
