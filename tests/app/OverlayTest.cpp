// The prompt toast and the modal tip: one overlay at a time, their life and their layout.
#include "AppFixture.h"

#include "core/PromptLayer.h"
#include "core/TipLayer.h"
#include "engine/platform/TextMeasure.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "support/LogCapture.h"
#include "support/UiHelpers.h"

#include <gtest/gtest.h>

namespace {

using apptest::ScreenFixture;

// Shows PromptLayer and TipLayer on a running scene and follows them until they go. Both kinds are
// added under tag 77777, the one overlaysOn counts by default, so a count of one after showing
// either proves that the earlier overlay left. Each class also has its own current pointer, which
// goes back to null when its overlay is released, so tests run frames before expecting null after
// a replacement. The remaining tests compare texts, sizes and positions, and send touches through
// the dispatcher.
class Overlays : public ScreenFixture {};

// Finds the panel (tag 364) that holds the prompt's text and strip, under the root widget (tag
// 100). Gives null when either is absent or the root is no widget, so callers assert on the result
// before using it.
engine::ui::Widget* promptPanel(PromptLayer* prompt)
{
    auto* root = dynamic_cast<engine::ui::Widget*>(prompt->getChildByTag(100));
    return root ? engine::ui::seekWidgetByTag(root, 364) : nullptr;
}

TEST_F(Overlays, SecondPromptReplacesTheFirstAndGoesTwoSecondsAfterItWasShown)
{
    engine::Scene* scene = runEmptyScene();
    PromptLayer::createObject("first");
    testsupport::runSeconds(1.0);
    PromptLayer::createObject("second");
    // Kept to show later that the same object is still up, not another prompt with the same text.
    PromptLayer* second = PromptLayer::getCurrent();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(overlaysOn(scene), 1);
    EXPECT_EQ(second->getText(), "second");
    EXPECT_EQ(second->getLocalZOrder(), 10);

    // The first prompt's timer died with it: at 2.5 s after the first show the second is still up.
    testsupport::runSeconds(1.5);
    EXPECT_EQ(overlaysOn(scene), 1);
    EXPECT_EQ(PromptLayer::getCurrent(), second);
    // The second prompt was shown at 1.0 s. This brings the clock to 2.9 s, so it has been up for
    // 1.9 s and must still be there.
    testsupport::runSeconds(0.4);
    EXPECT_EQ(overlaysOn(scene), 1);
    // Now at 3.1 s the second prompt is 2.1 s old and past its two seconds.
    testsupport::runSeconds(0.2);
    EXPECT_EQ(overlaysOn(scene), 0);
    EXPECT_EQ(PromptLayer::getCurrent(), nullptr);
}

TEST_F(Overlays, PromptAndTipReplaceEachOther)
{
    engine::Scene* scene = runEmptyScene();
    TipLayer::createObject("tip first");
    ASSERT_NE(TipLayer::getCurrent(), nullptr);
    EXPECT_EQ(TipLayer::getCurrent()->getLocalZOrder(), 100);
    PromptLayer::createObject("prompt after");
    // Counted before any frame runs: the replaced overlay leaves the scene at once, although the
    // object itself lives until the frame ends.
    EXPECT_EQ(overlaysOn(scene), 1);
    testsupport::runFrames(1);  // the replaced tip is released at the end of the frame
    EXPECT_EQ(TipLayer::getCurrent(), nullptr);
    // The tag is shared by both kinds, so the cast is what tells a prompt from a tip.
    EXPECT_NE(dynamic_cast<PromptLayer*>(scene->getChildByTag(77777)), nullptr);

    TipLayer::createObject("tip replaces the prompt");
    EXPECT_EQ(overlaysOn(scene), 1);
    testsupport::runFrames(1);
    EXPECT_EQ(PromptLayer::getCurrent(), nullptr);
    TipLayer* tip = dynamic_cast<TipLayer*>(scene->getChildByTag(77777));
    ASSERT_NE(tip, nullptr);
    // The tip has no timer: it stays until its button or another overlay.
    testsupport::runSeconds(5.0);
    EXPECT_EQ(scene->getChildByTag(77777), tip);
    EXPECT_EQ(tip->getMessageLabel()->getString(), "tip replaces the prompt");
}

TEST_F(Overlays, NothingHappensWithoutARunningScene)
{
    testsupport::LogCapture log;
    PromptLayer::createObject("nobody sees this");
    TipLayer::createObject("nor this");
    EXPECT_EQ(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(TipLayer::getCurrent(), nullptr);
    // Without a scene the call ends before the message is even logged.
    EXPECT_FALSE(log.contains("message="));
    // Hiding when nothing is shown has to be harmless.
    PromptLayer::hideModal();
    TipLayer::hideModal();
}

TEST_F(Overlays, HideModalAfterTheOverlayDiedWithItsSceneDoesNothing)
{
    runEmptyScene();
    PromptLayer::createObject("on the old scene");
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    // Frames have to run for the scene change to take effect and for the old scene to be released
    // with its prompt.
    testsupport::runFrames(3);
    // The old scene and its prompt are gone; the prompt forgot itself on the way.
    EXPECT_EQ(PromptLayer::getCurrent(), nullptr);
    // With no current prompt left, this must neither reach into the released scene nor disturb the
    // new one.
    PromptLayer::hideModal();
    EXPECT_EQ(overlaysOn(next), 0);

    TipLayer::createObject("tip on the second scene");
    ASSERT_NE(TipLayer::getCurrent(), nullptr);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    testsupport::runFrames(3);
    EXPECT_EQ(TipLayer::getCurrent(), nullptr);
    TipLayer::hideModal();
}

TEST_F(Overlays, PromptShowsItsTextOverAStripStretchedToIt)
{
    testsupport::LogCapture log;
    runEmptyScene();
    PromptLayer::createObject("abcd");
    EXPECT_TRUE(log.contains("[Info]PromptLayer message=abcd"));
    PromptLayer* prompt = PromptLayer::getCurrent();
    ASSERT_NE(prompt, nullptr);
    auto* root = dynamic_cast<engine::ui::Widget*>(prompt->getChildByTag(100));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getLocalZOrder(), 100);
    EXPECT_EQ(root->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(root->getPosition(), engine::Vec2(640, 400));

    engine::ui::Widget* panel = promptPanel(prompt);
    ASSERT_NE(panel, nullptr);
    auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::seekWidgetByTag(panel, 23));
    engine::ui::Widget* strip = engine::ui::seekWidgetByTag(panel, 649);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(text->getString(), "abcd");
    EXPECT_FLOAT_EQ(text->getFontSize(), 30);
    // The expected width is measured with the label's own font, so the check does not depend on
    // which font is installed.
    const float width = engine::measureTextWidth("abcd", text->getFontName(), 30);
    EXPECT_FLOAT_EQ(text->getContentSize().width, width);
    // The strip is scaled to cover the text plus 80 units. For a text 120 wide over a strip 400
    // wide, that is (120 + 80) / 400 = 0.5.
    EXPECT_FLOAT_EQ(strip->getScaleX(), (width + 80) / strip->getContentSize().width);

    // A longer text stretches the strip further.
    PromptLayer::createObject("一段更长的提示文字");
    PromptLayer* longer = PromptLayer::getCurrent();
    engine::ui::Widget* longerStrip = engine::ui::seekWidgetByTag(promptPanel(longer), 649);
    ASSERT_NE(longerStrip, nullptr);
    // The first strip belongs to the prompt just replaced, so no frame may run between the
    // replacement and this line, or the pointer would be stale.
    EXPECT_GT(longerStrip->getScaleX(), strip->getScaleX());
}

TEST_F(Overlays, TipLayoutAndItsConfirmButton)
{
    // The art has to exist before the tip is created, because the positions checked below follow
    // from these sizes.
    apptest::writeArt("commonresource/com_midbg.png", 700, 420);
    apptest::writeArt("exit/tip.png", 160, 60);
    apptest::writeArt("commonresource/confirm_btn_n.png", 200, 70);
    apptest::writeArt("commonresource/confirm_btn_d.png", 200, 70);
    engine::Scene* scene = runEmptyScene();
    testsupport::LogCapture log;
    TipLayer::createObject("房间已满");
    EXPECT_TRUE(log.contains("[Info]TipLayer message=房间已满"));
    TipLayer* tip = TipLayer::getCurrent();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getContentSize(), engine::Size(1280, 800));

    engine::Label* label = tip->getMessageLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTag(), 23);
    EXPECT_EQ(label->getString(), "房间已满");
    EXPECT_EQ(label->getColor(), engine::Color3B(150, 68, 25));
    // In the background's own coordinates: 350 is half of its 700 width.
    EXPECT_EQ(label->getPosition(), engine::Vec2(350, 250));
    engine::Node* bg = label->getParent();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getPosition(), engine::Vec2(640, 400));

    engine::Node* confirm = bg->getChildByTag(98);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getPosition(), engine::Vec2(350, 80));
    // Centre of the button in the world: the background's bottom-left is (290, 190).
    const engine::Vec2 onButton = confirm->convertToWorldSpace(engine::Vec2(100, 35));
    EXPECT_EQ(onButton, engine::Vec2(640, 305));

    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    // A touch that starts on the button but slides off and is released outside does not close
    // the tip.
    input->dispatchTouchBegan(1, onButton);
    input->dispatchTouchMoved(1, engine::Vec2(100, 700));
    input->dispatchTouchEnded(1, engine::Vec2(100, 700));
    // Closing would show only after a frame, so one has to run before the tip is found still
    // there.
    testsupport::runFrames(1);
    EXPECT_EQ(TipLayer::getCurrent(), tip);

    input->dispatchTouchBegan(2, onButton);
    // The press alone must not close the tip; the release over the button does.
    EXPECT_EQ(TipLayer::getCurrent(), tip);
    input->dispatchTouchEnded(2, onButton);
    testsupport::runFrames(1);
    EXPECT_EQ(TipLayer::getCurrent(), nullptr);
    EXPECT_EQ(overlaysOn(scene), 0);
}

// The tip is modal: a tap anywhere but on its button reaches nothing behind it, and its content
// stays while another scene covers its own.
TEST_F(Overlays, TheTipStopsOtherTapsAndKeepsItsContentUnderAPushedScene)
{
    engine::Scene* scene = runEmptyScene();
    // A full layer under the tip that counts the touches reaching it and claims each one.
    struct Behind : engine::Layer {
        bool onTouchBegan(engine::Touch*, engine::Event*) override
        {
            ++touches;
            return true;
        }
        int touches = 0;
    };
    auto* behind = new Behind();
    behind->init();
    behind->autorelease();
    // Without this the layer would get no touches at all, and a count of zero would say nothing
    // about the tip.
    behind->setTouchEnabled(true);
    scene->addChild(behind, 0);
    TipLayer::createObject("tip");
    TipLayer* tip = TipLayer::getCurrent();
    ASSERT_NE(tip, nullptr);
    // Two points near the screen's edges and one above the middle, none of them on the confirm
    // button.
    for (const engine::Vec2& at : {engine::Vec2(10, 10), engine::Vec2(640, 700), engine::Vec2(1270, 400)}) {
        testsupport::tapAt(at);
    }
    EXPECT_EQ(behind->touches, 0);

    // Covering and uncovering the scene makes its nodes leave and enter again. An equal count
    // shows that the tip neither dropped its content nor built it a second time.
    const std::size_t children = tip->getChildrenCount();
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    testsupport::runFrames(2);
    engine::Director::getInstance()->popScene();
    testsupport::runFrames(2);
    ASSERT_EQ(TipLayer::getCurrent(), tip);
    EXPECT_EQ(tip->getChildrenCount(), children);
    ASSERT_NE(tip->getMessageLabel(), nullptr);
    // The label found before the push must still be the live one, so a new text has to arrive in
    // it.
    tip->refresh("again");
    EXPECT_EQ(tip->getMessageLabel()->getString(), "again");
}

} // namespace
