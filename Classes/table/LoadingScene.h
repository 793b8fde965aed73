#pragma once
// The waiting overlay the card tables show while the player waits for a seat or leaves a table.

#include "table/ModalDialog.h"

#include "engine/scene/Scene.h"

namespace engine {
class Armature;
}

class LoadingScene : public ModalDialog {
public:
    static constexpr int kArmatureZOrder = 2;

    static LoadingScene* s_pInstance;

    static LoadingScene* create();
    static void createObject();
    static void hideModal();
    ~LoadingScene() override;

    void onEnter() override;
    void onExit() override;

    engine::Armature* getArmature() const { return m_pArmature; }

protected:
    LoadingScene() = default;

private:
    engine::Armature* m_pArmature = nullptr; // owned by the tree
};
