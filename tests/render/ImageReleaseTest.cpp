// The image cache lets go of the pictures of a scene that is gone, once the next one has drawn,
// and keeps those the new scene draws and those someone still holds.
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string picture(const std::string& name, unsigned char red)
{
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    std::vector<unsigned char> rgba(8 * 8 * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = red;
    EXPECT_TRUE(engine::writePng(path, 8, 8, rgba.data()));
    return path;
}

engine::Scene* sceneShowing(const std::string& path)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::create(path);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    return scene;
}

// A frame as the runner makes it: the logic, then the drawing.
void frames(int n)
{
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        engine::renderRunningScene();
    }
}

TEST(ImageRelease, TheLastScenesPicturesGoOnceTheNextSceneHasDrawn)
{
    engine::GLView* view = engine::GLView::create("release");
    view->setFrameSize(320, 200);
    engine::Director::getInstance()->setOpenGLView(view);
    const std::string oldOnly = picture("old.png", 10);
    const std::string shared = picture("both.png", 20);
    const std::string held = picture("held.png", 30);

    engine::Scene* first = sceneShowing(oldOnly);
    first->addChild(engine::Sprite::create(shared));
    first->addChild(engine::Sprite::create(held));
    engine::Director::getInstance()->runWithScene(first);
    frames(4);
    const std::weak_ptr<const engine::Image> oldImage = engine::loadImageCached(oldOnly);
    const std::weak_ptr<const engine::Image> sharedImage = engine::loadImageCached(shared);
    const std::shared_ptr<const engine::Image> heldImage = engine::loadImageCached(held);
    ASSERT_FALSE(oldImage.expired());

    engine::Director::getInstance()->replaceScene(sceneShowing(shared));
    frames(1);
    EXPECT_FALSE(oldImage.expired()) << "not before the new scene has drawn a few frames";
    frames(4);
    EXPECT_TRUE(oldImage.expired()) << "a picture no scene draws is let go";
    EXPECT_FALSE(sharedImage.expired()) << "the new scene's pictures stay";
    EXPECT_EQ(engine::loadImageCached(held), heldImage) << "a picture someone holds stays";
}

} // namespace
