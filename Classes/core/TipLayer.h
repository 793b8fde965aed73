#pragma once
// A modal tip: a title, the message and a confirm button, over a dimmed screen that stops every
// other touch. It replaces any prompt or tip on screen (same node tag) and stays until its button
// is pressed, also while another scene covers its own for a while.

#include "core/ModalLayer.h"
#include "core/PromptLayer.h"
#include "engine/scene/Scene.h"

#include <string>

namespace engine {
class Label;
}

class TipLayer : public ModalLayer {
public:
    static constexpr int kOverlayTag = PromptLayer::kOverlayTag;
    static constexpr int kOverlayZOrder = 100;
    static constexpr int kMessageTag = 23;
    static constexpr int kConfirmTag = 98;

    static void createObject(const std::string& text);
    static void hideModal();
    static TipLayer* getCurrent() { return s_current; }

    static TipLayer* create();
    bool init() override;
    ~TipLayer() override;

    void refresh(const std::string& text);

    const std::string& getText() const { return m_text; }
    engine::Label* getMessageLabel() const { return m_label; }

protected:
    TipLayer() = default;

private:
    static inline TipLayer* s_current = nullptr;

    std::string m_text;
    engine::Label* m_label = nullptr;  // owned by the tree
};
