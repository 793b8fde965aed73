#pragma once
// Base layer of the main lobby and the few full-screen hall screens: the Back key opens the
// exit-confirmation dialog.

#include "engine/scene/Scene.h"

#include <functional>
#include <string>

class BaseScene : public engine::Layer {
public:
    // An empty scene; a given layer is built (initView), added and given its Back-key listener.
    static engine::Scene* createScene(BaseScene* layer);

    virtual void initView();
    // Opens the exit-confirmation dialog.
    virtual void onBackPressed();
    // A sprite of the image, scaled by VisibleRect::getScale() and centred on the visible rectangle.
    virtual void setBg(const std::string& file);

    void onEnter() override;
    void cleanup() override;

    // The exit dialog, reached through one function so that the dialog plugs in when it exists.
    using ExitDialogFunction = std::function<void()>;
    static void setExitDialogFunction(ExitDialogFunction open);
    static void openExitDialog();

protected:
    BaseScene() = default;
    bool init() override;
};
