#pragma once
// The exit confirmation: confirm ends the application, cancel and close only close the dialog.

#include "table/ModalDialog.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <functional>

class ExitLayer : public ModalDialog {
public:
    static constexpr int kConfirmTag = 1;
    static constexpr int kCancelTag = 2;
    static constexpr int kCloseTag = 3;
    static constexpr int kBgTag = 10;

    static ExitLayer* instance;

    // How the process ends (with the status); the process exit by default.
    using ExitFunction = std::function<void(int status)>;
    static void setExitFunction(ExitFunction exit);
    static void exitProcess(int status);

    static ExitLayer* create();
    static void createObject();
    static void hideModal();
    ~ExitLayer() override;

    void onEnter() override;
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;

protected:
    ExitLayer() = default;

private:
    void build();
    bool m_bBuilt = false;
};
