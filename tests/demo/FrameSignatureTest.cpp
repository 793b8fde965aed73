// The window repaints only when the scene would draw something else: the fingerprint of a frame
// stays put while nothing visible changes and moves with every change a player could see.
#include "FrameSignature.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The fixture puts a colour layer and a label above it into a running scene and draws one frame
// before the test body takes a fingerprint. The test first holds that value against thirty idle
// frames and a new tag, then runs a table of changes through the same three nodes. Each change is
// compared only with the fingerprint taken just before it.
class FrameSignatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(1280, 800);
        engine::Director::getInstance()->setOpenGLView(view);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        layer = engine::LayerColor::create(engine::Color4B(20, 90, 60, 255));
        scene->addChild(layer);
        label = engine::Label::createWithSystemFont("欢迎", "", 30);
        label->setPosition(640, 400);
        scene->addChild(label, 1);
        testsupport::runFrames(1);
    }

    engine::Scene* scene = nullptr;
    engine::LayerColor* layer = nullptr;
    engine::Label* label = nullptr;
};

TEST_F(FrameSignatureTest, StaysWhileNothingVisibleChangesAndMovesWithWhatAPlayerSees)
{
    const std::uint64_t still = host::frameSignature(scene);
    testsupport::runFrames(30);
    EXPECT_EQ(host::frameSignature(scene), still) << "frames that draw the same look the same";
    label->setTag(42);
    EXPECT_EQ(host::frameSignature(scene), still) << "a tag is not seen";

    // The changes add up on one scene, so their order matters: the label is hidden only after its
    // text and position have been tried while it was visible. The position moves by a single unit,
    // 640 to 641, so even that much has to show.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"text", [&] { label->setString("欢迎光临"); }},
        {"position", [&] { label->setPosition(641, 400); }},
        {"opacity", [&] { layer->setOpacity(200); }},
        {"colour", [&] { layer->setColor(engine::Color3B(10, 10, 10)); }},
        {"visibility", [&] { label->setVisible(false); }},
        {"a new node", [&] { scene->addChild(engine::LayerColor::create(engine::Color4B(1, 2, 3, 255), 10, 10)); }},
    };
    for (const auto& [what, change] : changes) {
        // Taken anew in each pass; a value kept from the start would already differ after the
        // first change and prove nothing about the later ones.
        const std::uint64_t before = host::frameSignature(scene);
        change();
        EXPECT_NE(host::frameSignature(scene), before) << what;
    }
}

} // namespace
