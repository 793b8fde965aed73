#pragma once
// What every table benchmark starts from: a quiet log, the bundled resources, texts measured as
// they are drawn, and a 1280 x 800 design screen.

#include "core/VisibleRect.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

#include <filesystem>

namespace benchsupport {

inline void openTableScreen()
{
    engine::log::setQuiet(true);
    engine::FileUtils::getInstance()->addSearchPath(
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources").string(), true);
    engine::installPangoTextMeasure();
    engine::GLView* view = engine::GLView::create("bench");
    view->setFrameSize(1280, 800);
    engine::Director::getInstance()->setOpenGLView(view);
    VisibleRect::lazyInit_1280();
}

} // namespace benchsupport
