// A repaint that draws only what changed keeps the rest of the last frame: after every change the
// kept pixels must be, pixel for pixel, those of drawing the whole tree again, and a small change
// must stay small (a repaint that always drew the whole frame would be exact but pointless).
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include "core/DataManager.h"
#include "core/UserInfo.h"
#include "hall/ui/MainLayer.h"
#include "table/TurnClock.h"

#include "support/FrameDriver.h"
#include "support/UiHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Color4B;
using engine::LayerColor;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// The design area is stretched unevenly onto the frame, so edges land between pixels.
engine::RenderOptions smallFrame()
{
    // The two axes scale differently: 427 / 640 is about 0.667 pixels a point across, 240 / 400 is
    // 0.6 upwards. A box 41.5 points wide therefore spans about 27.7 pixels, and its edges are
    // blended with what lies beneath.
    engine::RenderOptions o;
    o.pixelWidth = 427;
    o.pixelHeight = 240;
    o.designSize = Size(640, 400);
    o.clearColor = Color4B(10, 20, 30, 255);
    return o;
}

// Pixels kept from one repaint to the next, as a window keeps them.
class KeptPixels {
public:
    explicit KeptPixels(const engine::RenderOptions& o)
        : m_options(o), m_argb(static_cast<size_t>(o.pixelWidth) * static_cast<size_t>(o.pixelHeight) * 4, 0)
    {
        // The record of the last repainted frame lives in the renderer, not in this object. A
        // fresh buffer holds zeros, so without this call a repaint could trust the old record and
        // draw just the changes over nothing.
        engine::forgetRepaintedFrame();
    }

    // The same buffer goes in each time, so whatever a partial repaint leaves alone is still there
    // from the call before.
    engine::Repaint repaint(Node* root) { return engine::repaintNodeTreeInto(root, m_options, m_argb.data(), stride()); }

    // The pixels differing from a whole drawing of the tree, with the first one named.
    int differences(Node* root, std::string& first)
    {
        // The canvas is laid over the kept buffer itself. Its snapshot has the same form as the
        // image from renderNodeTree, so the two can be compared byte by byte.
        engine::CairoCanvas view(m_argb.data(), m_options.pixelWidth, m_options.pixelHeight, stride(), m_options.designSize);
        const engine::Image kept = view.snapshot();
        const engine::Image whole = engine::renderNodeTree(root, m_options);
        const auto& a = kept.rgba();
        const auto& b = whole.rgba();
        // The loop below indexes both images by the size of the first, so unequal sizes must stop
        // here. The -1 also fails the caller's check for zero.
        if (a.size() != b.size()) {
            first = "sizes differ";
            return -1;
        }
        int count = 0;
        // Four bytes are one pixel, so a pixel counts once however many of its channels differ.
        for (size_t i = 0; i < a.size(); i += 4) {
            if (std::equal(a.begin() + static_cast<long>(i), a.begin() + static_cast<long>(i) + 4, b.begin() + static_cast<long>(i)))
                continue;
            if (count++ == 0) {
                // In a frame 427 wide, pixel 1000 is reported as (146, 2): two full rows make 854,
                // and 146 remain. Rows count in buffer order.
                const size_t pixel = i / 4;
                first = "first at (" + std::to_string(pixel % static_cast<size_t>(m_options.pixelWidth)) + ", " +
                        std::to_string(pixel / static_cast<size_t>(m_options.pixelWidth)) + ")";
            }
        }
        return count;
    }

    // One side is widened before the multiplication. For the small frame this gives 102480.
    long long framePixels() const { return static_cast<long long>(m_options.pixelWidth) * m_options.pixelHeight; }

private:
    // Rows follow each other without padding: 427 pixels take 1708 bytes.
    int stride() const { return m_options.pixelWidth * 4; }

    // Both the repaint and the whole drawing use these options, so a difference in pixels comes
    // from the way of drawing and not from the setup.
    engine::RenderOptions m_options;
    std::vector<unsigned char> m_argb;
};

// Repaints and checks the pixels against a whole drawing; returns what was drawn.
engine::Repaint repaintAndCompare(KeptPixels& kept, Node* root, const std::string& what)
{
    // The repaint has to come first: differences() leaves the kept buffer as it is and draws the
    // whole tree into an image of its own.
    const engine::Repaint drawn = kept.repaint(root);
    std::string first;
    const int differing = kept.differences(root, first);
    // A failed comparison does not stop the case, so the remaining steps still run, on pixels that
    // may already be wrong.
    EXPECT_EQ(differing, 0) << what << ": " << first;
    return drawn;
}

// The nodes a case builds, by name.
using Named = std::map<std::string, Node*>;

// Steps run in order on one tree and one buffer, so each starts from what the step before it left.
struct Step {
    const char* what;
    std::function<void(Named&)> change;
    // Whether the change is small enough to be repainted in part.
    bool partial;
};

// build fills an empty scene and enters in the map the nodes that the steps look up later.
struct Case {
    const char* what;
    std::function<void(Node* root, Named&)> build;
    std::vector<Step> steps;
};

LayerColor* box(const Color4B& color, float w, float h, float x, float y)
{
    LayerColor* layer = LayerColor::create(color, w, h);
    layer->setPosition(x, y);
    return layer;
}

engine::Label* label(const std::string& text, float x, float y)
{
    // With the anchor at the left edge and half the height, a longer text grows to the right while
    // its start stays in place.
    engine::Label* l = engine::Label::createWithSystemFont(text, "Arial", 22);
    l->setTextColor(Color4B(250, 240, 200, 255));
    l->setAnchorPoint(Vec2(0, 0.5f));
    l->setPosition(x, y);
    return l;
}

// A backdrop of a few boxes and a picture, so that a repaint has something to get wrong around
// what it redraws.
void backdrop(Node* root)
{
    // The first box covers the whole design area and is opaque. The second is translucent: drawing
    // it again over its own old pixels, without first restoring what lies beneath, would make it
    // denser and show up in the comparison.
    root->addChild(box(Color4B(40, 60, 90, 255), 640, 400, 0, 0));
    root->addChild(box(Color4B(200, 120, 40, 160), 300, 120, 33.3f, 57.7f));
    engine::Sprite* picture = engine::Sprite::create("ddz/lord/alarm_btn.png");
    // Without the picture the cases still run, on the two boxes alone.
    if (picture != nullptr) {
        picture->setPosition(401.25f, 233.6f);
        picture->setScale(1.37f);
        root->addChild(picture);
    }
}

const std::vector<Case>& cases()
{
    // The table is built once, on the first call. Its functions capture nothing and reach their
    // nodes through the map, so no entry holds on to a tree.
    static const std::vector<Case> all = {
        {"a node moving by fractions of a pixel",
         [](Node* root, Named& n) {
             // Each move has to redraw the place left as well as the place taken. The first goes
             // from x 100.2 to 107.5, about 4.9 pixels, so the edges blend differently and
             // shifting the old pixels would not match. The step to (-20.4, 390.3) leaves part of
             // the box outside the frame.
             backdrop(root);
             n["m"] = box(Color4B(230, 30, 60, 200), 41.5f, 23.25f, 100.2f, 150.7f);
             root->addChild(n["m"]);
         },
         {{"right", [](Named& n) { n["m"]->setPosition(n["m"]->getPosition() + Vec2(7.3f, 0)); }, true},
          {"up and right", [](Named& n) { n["m"]->setPosition(n["m"]->getPosition() + Vec2(3.1f, 11.9f)); }, true},
          {"turned", [](Named& n) { n["m"]->setRotation(17.5f); }, true},
          {"scaled", [](Named& n) { n["m"]->setScale(1.7f); }, true},
          {"off the frame's edge", [](Named& n) { n["m"]->setPosition(-20.4f, 390.3f); }, true},
          // What a squashed node draws cannot be bounded: drawn whole, and so is the next frame.
          {"squashed to nothing", [](Named& n) { n["m"]->setScale(0); }, false},
          {"back", [](Named& n) { n["m"]->setScale(1); }, false},
          {"moved again", [](Named& n) { n["m"]->setPositionX(150); }, true}}},
        {"a node hidden and shown",
         [](Node* root, Named& n) {
             // Hiding clears the box at (250.5, 100.5). The move to (300.25, 200.75) then changes
             // no pixel, and showing the box again must draw it at the new place together with its
             // child label.
             backdrop(root);
             n["h"] = box(Color4B(30, 230, 60, 255), 80, 40, 250.5f, 100.5f);
             n["h"]->addChild(label("beneath", 4, 20));
             root->addChild(n["h"]);
         },
         {{"hidden", [](Named& n) { n["h"]->setVisible(false); }, true},
          {"moved while hidden", [](Named& n) { n["h"]->setPosition(300.25f, 200.75f); }, false},
          {"shown where it moved", [](Named& n) { n["h"]->setVisible(true); }, true}}},
        {"a node whose opacity changes",
         [](Node* root, Named& n) {
             backdrop(root);
             n["o"] = box(Color4B(250, 250, 250, 255), 120, 60, 80.5f, 280.25f);
             // With cascading on, the label fades along with the box, so a change made to the
             // parent alone also changes the pixels of its child.
             n["o"]->setCascadeOpacityEnabled(true);
             n["o"]->addChild(label("fading", 6, 30));
             root->addChild(n["o"]);
         },
         {{"half", [](Named& n) { n["o"]->setOpacity(128); }, true},
          {"gone", [](Named& n) { n["o"]->setOpacity(0); }, true},
          {"back", [](Named& n) { n["o"]->setOpacity(255); }, true}}},
        {"a node under another one",
         [](Node* root, Named& n) {
             // The boxes overlap from the start, between 170.5 and 210 on both axes, so redrawing
             // the lower one means drawing the translucent upper one over it again. The two order
             // changes move nothing, yet alter the pixels. At -1 the box lies beneath the opaque
             // backdrop and disappears.
             backdrop(root);
             n["under"] = box(Color4B(200, 30, 200, 255), 60, 60, 150, 150);
             root->addChild(n["under"]);
             root->addChild(box(Color4B(20, 200, 200, 230), 100, 100, 170.5f, 170.5f));
         },
         {{"moved half under the top one", [](Named& n) { n["under"]->setPosition(190.3f, 160.9f); }, true},
          {"tinted", [](Named& n) { n["under"]->setColor(engine::Color3B(90, 255, 10)); }, true},
          {"raised over it", [](Named& n) { n["under"]->setLocalZOrder(5); }, true},
          {"lowered under the backdrop", [](Named& n) { n["under"]->setLocalZOrder(-1); }, true}}},
        {"a label whose text changes length",
         [](Node* root, Named& n) {
             // The redrawn area must cover the old text as well as the new: going from the long
             // text to "9" has to wipe the long tail. The letters reaching below the line, the
             // accents and the second line test the height in the same way.
             backdrop(root);
             n["t"] = label("12", 200.4f, 320.6f);
             root->addChild(n["t"]);
         },
         {{"longer", [](Named& n) { static_cast<engine::Label*>(n["t"])->setString("12345678 gjpqy"); }, true},
          {"shorter", [](Named& n) { static_cast<engine::Label*>(n["t"])->setString("9"); }, true},
          {"empty", [](Named& n) { static_cast<engine::Label*>(n["t"])->setString(""); }, true},
          {"two lines", [](Named& n) { static_cast<engine::Label*>(n["t"])->setString("ab\nÅgç 中文"); }, true}}},
        {"a strip scrolling inside a clipping panel",
         [](Node* root, Named& n) {
             backdrop(root);
             engine::ui::Layout* panel = engine::ui::Layout::create();
             // The panel shows x from 190.5 to 450.5. The text starts at 250 inside a panel 260
             // wide, so at first just its head is visible, and each step must redraw the strip
             // without spilling over the panel's sides.
             panel->setClippingEnabled(true);
             panel->setContentSize(Size(260, 40));
             panel->setPosition(Vec2(190.5f, 20.25f));
             n["strip"] = label("a notice longer than the panel it scrolls through, on and on", 250, 20);
             panel->addChild(n["strip"]);
             root->addChild(panel);
         },
         {{"left", [](Named& n) { n["strip"]->setPositionX(n["strip"]->getPositionX() - 10); }, true},
          {"further left", [](Named& n) { n["strip"]->setPositionX(n["strip"]->getPositionX() - 10); }, true},
          {"far left", [](Named& n) { n["strip"]->setPositionX(-300); }, true}}},
        {"a child added and removed",
         [](Node* root, Named& n) {
             backdrop(root);
             // The holder draws nothing itself. Once a child is removed the tree no longer tells
             // where it was, so the area to clear must be known from the last frame. Tag 7 lets a
             // later step find the first box.
             n["holder"] = Node::create();
             n["holder"]->setPosition(320, 40);
             root->addChild(n["holder"]);
         },
         {{"added", [](Named& n) { n["holder"]->addChild(box(Color4B(255, 255, 0, 255), 30, 30, 0, 0), 0, 7); }, true},
          {"another added", [](Named& n) { n["holder"]->addChild(label("new", 40, 10)); }, true},
          {"the first removed", [](Named& n) { n["holder"]->removeChildByTag(7); }, true},
          {"the rest removed", [](Named& n) { n["holder"]->removeAllChildren(); }, true}}},
        {"a prompt over the scene that comes and goes",
         [](Node* root, Named& n) {
             backdrop(root);
             // The scene itself is entered because the prompt hangs directly on it. In the second
             // step the pixels to clear are those at (220, 170), where the prompt was last drawn;
             // it was never drawn at (250, 120).
             n["root"] = root;
         },
         {{"shown",
           [](Named& n) {
               LayerColor* prompt = box(Color4B(0, 0, 0, 180), 200, 60, 220, 170);
               prompt->addChild(label("connecting...", 10, 30));
               n["root"]->addChild(prompt, 100, 77);
           },
           true},
          {"moved, then taken away before the next repaint",
           [](Named& n) {
               n["root"]->getChildByTag(77)->setPosition(250, 120);
               n["root"]->removeChildByTag(77);
           },
           true}}},
        {"much changing at once",
         [](Node* root, Named& n) {
             backdrop(root);
             // The box takes 500 x 300 of 640 x 400, about 59 percent, which is already above the
             // half allowed for a partial step. The "nothing" step after it must not draw the
             // frame whole again.
             n["big"] = box(Color4B(90, 90, 90, 255), 500, 300, 20, 20);
             root->addChild(n["big"]);
         },
         {{"moved", [](Named& n) { n["big"]->setPosition(60, 60); }, false},
          {"nothing", [](Named&) {}, true}}},
    };
    return all;
}

TEST(PartialRepaint, EveryRepaintGivesThePixelsOfAWholeDrawing)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        engine::Scene* root = engine::Scene::create();
        // The scene is not handed to the director here, so this reference keeps it alive through
        // the steps until the release at the end of the case.
        root->retain();
        Named named;
        c.build(root, named);
        // A new buffer for each case also resets the renderer's record, so the tree of the
        // previous case cannot serve as a starting point.
        KeptPixels kept(smallFrame());
        const engine::Repaint first = repaintAndCompare(kept, root, "first frame");
        EXPECT_TRUE(first.full) << "the first frame is drawn whole";
        for (const Step& step : c.steps) {
            step.change(named);
            const engine::Repaint drawn = repaintAndCompare(kept, root, step.what);
            // A step marked false is checked for its pixels alone: it may be drawn whole, in part
            // or not at all, as when a hidden node moves.
            if (step.partial) {
                EXPECT_FALSE(drawn.full) << step.what << ": a small change is repainted in part";
                // Half the frame is 51240 pixels. The limit catches a repaint that calls itself
                // partial but covers nearly everything.
                EXPECT_LE(drawn.pixels(), kept.framePixels() / 2) << step.what;
            }
        }
        // Nothing has changed since the last comparison, so this also requires that the whole
        // drawing made there does not count as a change.
        const engine::Repaint still = kept.repaint(root);
        EXPECT_FALSE(still.drawn) << "a still tree draws nothing";
        root->release();
    }
}

TEST(PartialRepaint, WithTheSwitchOffEveryChangeIsDrawnWhole)
{
    engine::Scene* root = engine::Scene::create();
    root->retain();
    backdrop(root);
    LayerColor* moving = box(Color4B(255, 0, 0, 255), 20, 20, 10, 10);
    root->addChild(moving);
    KeptPixels kept(smallFrame());
    repaintAndCompare(kept, root, "first");
    // The switch is global and has to be on again before other tests run. The checks in between do
    // not leave the function, so the line that restores it is reached.
    engine::setPartialRepaint(false);
    // A 20 x 20 box moving by its own width is a change that would be repainted in part with the
    // switch on.
    moving->setPositionX(30);
    const engine::Repaint drawn = repaintAndCompare(kept, root, "moved");
    engine::setPartialRepaint(true);
    EXPECT_TRUE(drawn.full);
    // The frame drawn while the switch was off must count as the last frame, or the unchanged tree
    // would be drawn again here.
    EXPECT_FALSE(kept.repaint(root).drawn);
    root->release();
}

TEST(PartialRepaint, AnotherTreeOrALostFrameIsDrawnWhole)
{
    engine::Scene* one = engine::Scene::create();
    one->retain();
    backdrop(one);
    engine::Scene* two = engine::Scene::create();
    two->retain();
    // This tree covers just a 50 x 50 corner. If the change of tree went unnoticed, the backdrop
    // of the first one would remain around it.
    two->addChild(box(Color4B(0, 255, 0, 255), 50, 50, 5, 5));
    KeptPixels kept(smallFrame());
    repaintAndCompare(kept, one, "one");
    EXPECT_TRUE(repaintAndCompare(kept, two, "two").full);
    // The buffer is not touched; the renderer is just told not to rely on it. The tree is
    // unchanged, so without this call the next repaint would have nothing to draw.
    engine::forgetRepaintedFrame();
    EXPECT_TRUE(repaintAndCompare(kept, two, "two again").full) << "the kept pixels were lost";
    one->release();
    two->release();
}

// The running scene through the window's path, frame after frame of the director's loop.
class RunningScenePartialRepaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::openDesignScreen();
        // The record left by an earlier test belongs to another buffer.
        engine::forgetRepaintedFrame();
        m_argb.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    }

    // Runs frames, repainting after each and comparing with a whole drawing; returns the pixels
    // repainted in part and counts the whole repaints.
    long long runAndCompare(int frames, float dt, int& wholeRepaints)
    {
        long long pixels = 0;
        for (int i = 0; i < frames; ++i) {
            // The loop gets a fixed time step, so movement depends on the number of frames and not
            // on the speed of the machine. The repaint follows it, to pick up what the frame
            // changed.
            engine::Director::getInstance()->mainLoop(dt);
            const engine::Repaint drawn = engine::repaintRunningSceneInto(m_argb.data(), kWidth, kHeight, kWidth * 4);
            if (drawn.full)
                ++wholeRepaints;
            else
                pixels += drawn.pixels();
            engine::CairoCanvas view(m_argb.data(), kWidth, kHeight, kWidth * 4,
                                     engine::Director::getInstance()->getOpenGLView()->getDesignResolutionSize());
            const engine::Image kept = view.snapshot();
            const engine::Image whole = engine::renderRunningScene();
            EXPECT_TRUE(kept.rgba() == whole.rgba()) << "frame " << i;
            // Kept pixels carry over, so one wrong frame would make the following ones fail too.
            // After a break the returned sum covers just the frames run so far.
            if (kept.rgba() != whole.rgba())
                break;
        }
        return pixels;
    }

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 800;
    std::vector<unsigned char> m_argb;
};

TEST_F(RunningScenePartialRepaint, TheLobbysScrollingNoticeRepaintsOnlyItsStrip)
{
    UserInfo* user = UserInfo::instance();
    user->m_dwUserID = 4242;
    user->m_dwGameID = 104242;
    user->m_strNickName = "牌友甲";
    // The message list is shared by the whole process, so it is emptied before the test adds its
    // own notice and again at the end.
    DataManager::getInstance()->clearMessage();
    // The braces zero the struct. The copy below brings no terminator, so the zeros left after the
    // text end it.
    MSG_GP_SendMessage message{};
    const std::u16string text = u"欢迎来到牌桌，文明游戏，理性娱乐。";
    std::copy(text.begin(), text.end(), message.szContent);
    DataManager::getInstance()->insertMessage(message);
    engine::Director* director = engine::Director::getInstance();
    // Whether a scene is already running depends on the tests that ran earlier in the same
    // process.
    if (director->getRunningScene() == nullptr)
        director->runWithScene(MainLayer::createScene());
    else
        director->replaceScene(MainLayer::createScene());
    int whole = 0;
    // Half a second lets the new scene settle. Its pixels are compared too, but its repaint counts
    // are thrown away, since runAndCompare adds to the counter and does not reset it.
    runAndCompare(30, 1.0f / 60, whole);
    whole = 0;
    // Two seconds of the notice stepping along every fifth of a second.
    const long long pixels = runAndCompare(120, 1.0f / 60, whole);
    // The notice's refill asks the (absent) login server for more, and the lost-connection prompt
    // that comes up over the lobby is a new child of the scene: that one frame is drawn whole.
    EXPECT_LE(whole, 1) << "the notice alone never needs the whole frame";
    EXPECT_GT(pixels, 0) << "the notice moved";
    // 120 frames of 1/60 are two seconds, or ten steps of a fifth. The limit comes to 1024000
    // pixels, one whole frame, so a step may take a tenth of the frame on average.
    EXPECT_LT(pixels, 10LL * kWidth * kHeight / 10) << "ten steps of a strip, not ten frames";
    DataManager::getInstance()->clearMessage();
    user->m_dwUserID = 0;
}

TEST_F(RunningScenePartialRepaint, ATableClockTickRepaintsOnlyTheClock)
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 80, 40, 255), 1280, 800));
    scene->addChild(label("table", 500, 400));
    table::RelayClock* clock = table::RelayClock::create(table::mahjongSeatClockLook("zzmj/"), nullptr, nullptr);
    ASSERT_NE(clock, nullptr);
    clock->setPosition(Vec2(611.5f, 377.25f));
    scene->addChild(clock);
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr)
        director->runWithScene(scene);
    else
        director->replaceScene(scene);
    // The frames below last 1/16 of a second, which a float holds exactly, so sixteen of them add
    // up to one second with no rounding drift.
    clock->start(0, 15);
    int whole = 0;
    runAndCompare(2, 1.0f / 16, whole);
    whole = 0;
    // Four ticks of a second each.
    const long long pixels = runAndCompare(64, 1.0f / 16, whole);
    EXPECT_EQ(whole, 0);
    EXPECT_GT(pixels, 0) << "the clock ticked";
    // The limit is 204800 pixels, or 51200 for each tick, a twentieth of the frame.
    EXPECT_LT(pixels, 4LL * kWidth * kHeight / 20) << "four ticks of a small clock";
    clock->stop();
}

} // namespace
