// Armatures on screen: bones posed from their keys, in their tree, drawn in z order.
#include "engine/anim/Armature.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

std::string writable(const std::string& name)
{
    return FileUtils::getInstance()->getWritablePath() + name;
}

// One sheet of two solid pictures: "arm" 30 x 10 red at (0, 0), "hand" 10 x 10 green at (30, 0).
void writeSheet()
{
    const int w = 40;
    const int h = 10;
    std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
            p[x < 30 ? 0 : 1] = 255;
            p[3] = 255;
        }
    }
    ASSERT_TRUE(writePng(writable("twobone0.png"), w, h, rgba.data()));
    const char* plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>arm.png</key><dict><key>frame</key><string>{{0,0},{30,10}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{30,10}</string></dict>
<key>hand.png</key><dict><key>frame</key><string>{{30,0},{10,10}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{10,10}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer>
<key>textureFileName</key><string>twobone0.png</string></dict></dict></plist>)";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(plist, writable("twobone0.plist")));
}

// The arm turns a quarter clockwise over 20 frames; the hand on it slides from 10 to 0 along the
// arm, fades to a fifth and drops under the arm at the end. The file lists the child bone before
// its parent, as exports may.
const char* kTwoBones = R"({
 "armature_data": [{"name": "twobone", "bone_data": [
   {"name": "hand", "parent": "arm", "x": 10, "z": 1, "display_data": [{"name": "hand.png"}]},
   {"name": "arm", "display_data": [{"name": "arm.png"}]}]}],
 "animation_data": [{"name": "twobone", "mov_data": [{"name": "move", "dr": 20, "lp": false,
   "mov_bone_data": [
     {"name": "arm", "frame_data": [{"fi": 0}, {"fi": 20, "kX": 1.5707963, "kY": 1.5707963}]},
     {"name": "hand", "frame_data": [{"fi": 0, "x": 0, "color": {"a": 255}},
                                     {"fi": 20, "x": -10, "z": -2, "color": {"a": 51}}]}]}]}],
 "config_file_path": ["twobone0.plist"]
})";

struct Probe {
    float x, y;                 // design point (y up)
    unsigned char r, g, b;      // expected colour over the black background
};

class ArmatureDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::getInstance()->runWithScene(Scene::create());
        testsupport::runFrames(1);
        writeSheet();
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(kTwoBones, writable("twobone.ExportJson")));
        ArmatureDataManager::getInstance()->addArmatureFileInfo("twobone.ExportJson");
        m_root = RefPtr<Node>(Node::create());
        m_armature = Armature::create("twobone");
        ASSERT_NE(m_armature, nullptr);
        m_armature->setPosition(50, 50);
        m_root->addChild(m_armature);
    }

    void expectPixels(const char* moment, const std::vector<Probe>& probes)
    {
        SCOPED_TRACE(moment);
        RenderOptions options;
        options.pixelWidth = options.pixelHeight = 100;
        options.designSize = Size(100, 100);
        const Image image = renderNodeTree(m_root.get(), options);
        ASSERT_EQ(image.width(), 100);
        if (const char* dir = std::getenv("APPSHELL_SCREENSHOT_DIR")) {
            saveImage(image, std::string(dir) + "/anim-twobone-" + moment + ".png");
        }
        for (const Probe& p : probes) {
            const int col = static_cast<int>(p.x);
            const int row = 100 - 1 - static_cast<int>(p.y);
            const unsigned char* px = &image.rgba()[static_cast<size_t>((row * 100 + col) * 4)];
            EXPECT_NEAR(px[0], p.r, 3) << "red at " << p.x << "," << p.y;
            EXPECT_NEAR(px[1], p.g, 3) << "green at " << p.x << "," << p.y;
            EXPECT_NEAR(px[2], p.b, 3) << "blue at " << p.x << "," << p.y;
        }
    }

    RefPtr<Node> m_root;
    Armature* m_armature = nullptr;
};

} // namespace

TEST_F(ArmatureDrawing, TwoBonesFollowTheirKeysAtTheStartMiddleAndEnd)
{
    // The box of the pictures at rest is the content size, centred on the position by the anchor.
    EXPECT_EQ(m_armature->getContentSize(), Size(30, 10));
    m_armature->getAnimation()->play("move");

    // Frame 0: the arm lies flat across 35..65; the hand sits on its right end, over it.
    expectPixels("start", {{40.5f, 50.5f, 255, 0, 0}, {60.5f, 50.5f, 0, 255, 0}, {70.5f, 50.5f, 0, 0, 0}});

    // Frame 10: the arm has turned 45 degrees clockwise; the hand is half-way, 5 along it, still
    // on top, at 60 % alpha over the red. Along the arm's axis (cos 45, -sin 45) from the centre:
    // the arm at -10 is (42.9, 57.1), the hand's centre (53.5, 46.5), the arm alone at 12
    // (58.5, 41.5), and at 18, past the arm's end, (62.7, 37.3) is background.
    m_armature->getAnimation()->advance(10.0f / 60);
    EXPECT_FLOAT_EQ(m_armature->getAnimation()->getCurrentFrame(), 10.0f);
    expectPixels("middle", {{42.9f, 57.1f, 255, 0, 0},
                            {53.5f, 46.5f, 102, 153, 0},
                            {58.5f, 41.5f, 255, 0, 0},
                            {62.7f, 37.3f, 0, 0, 0}});

    // The end (and after it: a movement played once keeps its last frame): the arm points down
    // across y 35..65, the flat arm's old place is empty, and the faint hand at the centre is
    // now under the arm.
    m_armature->getAnimation()->advance(20.0f / 60);
    EXPECT_FALSE(m_armature->getAnimation()->isPlaying());
    expectPixels("end", {{50.5f, 50.5f, 255, 0, 0}, {50.5f, 38.5f, 255, 0, 0}, {62.5f, 50.5f, 0, 0, 0},
                         {50.5f, 62.5f, 255, 0, 0}});
}

TEST(ArmatureFileShapes, OddFilesStillGiveATreeAndKeysInOrder)
{
    struct Case {
        const char* name;
        const char* bones;      // the bone_data array
        const char* keys;       // the frame_data array of bone "a"
        const char* expected;   // per bone "name<parent" in order, then "|" and the key frames
    };
    const Case cases[] = {
        {"children before parents", R"([{"name":"c","parent":"b"},{"name":"b","parent":"a"},{"name":"a"}])",
         R"([{"fi":0}])", "a<-1 b<0 c<1|0"},
        {"a loop of parents and an unknown one", R"([{"name":"a"},{"name":"x","parent":"y"},{"name":"y","parent":"x"},
           {"name":"z","parent":"nobody"}])",
         R"([{"fi":0}])", "a<-1 z<-1 x<-1 y<-1|0"},
        {"keys out of order, one twice, one past the end",
         R"([{"name":"a"}])", R"([{"fi":20,"x":1},{"fi":5},{"fi":20,"x":2},{"fi":999}])", "a<-1|5 20 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string(R"({"armature_data":[{"name":"t","bone_data":)") + c.bones +
                                 R"(}],"animation_data":[{"name":"t","mov_data":[{"name":"m","dr":30,"sc":0,
                                 "mov_bone_data":[{"name":"a","frame_data":)" + c.keys + "}]}]}]}";
        std::vector<ArmatureDefinition> defs;
        std::string error;
        ASSERT_TRUE(parseArmatureFile(text, defs, error)) << error;
        ASSERT_EQ(defs.size(), 1u);
        std::string got;
        for (const BoneData& b : defs[0].bones) {
            got += (got.empty() ? "" : " ") + b.name + "<" + std::to_string(b.parent);
        }
        got += "|";
        const MovementData& m = defs[0].movements.at(0);
        ASSERT_EQ(m.tracks.size(), 1u);
        for (size_t i = 0; i < m.tracks[0].keys.size(); ++i) {
            got += (i ? " " : "") + std::to_string(m.tracks[0].keys[i].frame);
        }
        EXPECT_EQ(got, c.expected);
        // A speed of nothing would keep a movement played once from ever ending.
        EXPECT_FLOAT_EQ(m.framesPerSecond(), 60.0f);
    }
    // Where two keys share a frame the later one in the file wins.
    std::vector<ArmatureDefinition> defs;
    std::string error;
    ASSERT_TRUE(parseArmatureFile(R"({"armature_data":[{"name":"t","bone_data":[{"name":"a","x":1e300}]}],
        "animation_data":[{"name":"t","mov_data":[{"name":"m","dr":30,"mov_bone_data":[{"name":"a",
        "frame_data":[{"fi":20,"x":1},{"fi":20,"x":2}]}]}]}]})", defs, error));
    EXPECT_FLOAT_EQ(defs[0].movements[0].tracks[0].keys[0].offset.x, 2.0f);
    EXPECT_FLOAT_EQ(defs[0].bones[0].bind.x, 0.0f) << "a number beyond any art counts as absent";
}
