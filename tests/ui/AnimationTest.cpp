// Sprites from files and sheets, frame animations over virtual time, and the armature stand-in.
#include "engine/anim/Animation.h"
#include "engine/anim/Armature.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::string writable(const std::string& name)
{
    return FileUtils::getInstance()->getWritablePath() + name;
}

// ASSERT_TRUE needs a void function, and when it fails it leaves only this helper, not the calling
// test. The buffer holds four bytes a pixel, so a 30 by 40 image takes 4800.
void writeImage(const std::string& name, int w, int h)
{
    std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 200);
    ASSERT_TRUE(writePng(writable(name), w, h, rgba.data()));
}

class AnimationTest : public ::testing::Test {
protected:
    // Puts a fresh scene on the Director and runs one frame, so sprites added by a test join a
    // scene that is already being run.
    void SetUp() override
    {
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        testsupport::runFrames(1);
    }
    Scene* m_scene = nullptr;
};

} // namespace

TEST_F(AnimationTest, SpriteSizeComesFromItsImageOrFrame)
{
    writeImage("card.png", 30, 40);
    Sprite* s = Sprite::create("card.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 40));
    EXPECT_TRUE(s->hasLoadedImage());

    // With a rectangle the size is that of the part cut out, 10 by 12, and not of the 30 by 40
    // image.
    Sprite* part = Sprite::create("card.png", Rect(0, 0, 10, 12));
    EXPECT_EQ(part->getContentSize(), Size(10, 12));

    // A missing file still makes a sprite; it has no size of its own.
    Sprite* missing = Sprite::create("nowhere.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->hasLoadedImage());
    EXPECT_EQ(missing->getTextureFile(), "nowhere.png");

    // The same PNG read back as bytes must give the same size, so decoding from memory agrees with
    // loading by name.
    const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(writable("card.png"));
    Sprite* fromMemory = Sprite::createWithImageData(bytes.data(), bytes.size());
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(fromMemory->getContentSize(), Size(30, 40));
    // Data that cannot be decoded gives null, unlike a missing file name, which still gives a
    // sprite. Callers of the memory version have to check for it.
    const unsigned char junk[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(Sprite::createWithImageData(junk, sizeof junk), nullptr);
    EXPECT_EQ(Sprite::createWithImageData(nullptr, 0), nullptr);
}

TEST_F(AnimationTest, SheetFramesAreCachedByNameWithTheirUntrimmedSize)
{
    writeImage("cards.png", 64, 64);
    // a.png is a trimmed frame: 20 by 30 on the sheet, 24 by 32 before trimming. b.png has no
    // sourceSize, so its size falls back to that of its frame.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(
        "<plist><dict><key>frames</key><dict>"
        "<key>a.png</key><dict><key>frame</key><string>{{0,0},{20,30}}</string>"
        "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{24,32}</string></dict>"
        "<key>b.png</key><dict><key>frame</key><string>{{20,0},{20,30}}</string></dict>"
        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>cards.png</string></dict></dict></plist>",
        writable("cards.plist")));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("cards.plist");
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("cards.plist"));
    SpriteFrame* a = cache->getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getTextureFile(), "cards.png");
    // The frame's rectangle stays the trimmed area on the sheet; the untrimmed size shows only in
    // the content size of a sprite made from it.
    EXPECT_EQ(a->getRect(), Rect(0, 0, 20, 30));
    Sprite* s = Sprite::createWithSpriteFrameName("b.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(20, 30));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("a.png")->getContentSize(), Size(24, 32));

    // Captures the log from here on. An unknown frame name gives null, and a missing sheet leaves
    // an error line and is not marked as loaded.
    testsupport::LogCapture log;
    EXPECT_EQ(cache->getSpriteFrameByName("none.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("none.png"), nullptr);
    cache->addSpriteFramesWithFile("missing.plist");
    EXPECT_TRUE(log.contains("[Error]SpriteFrameCache missing.plist"));
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("missing.plist"));

    // Frames are removed by the name of the sheet they came from, after which their own names find
    // nothing.
    cache->removeSpriteFramesFromFile("cards.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr);
}

// Three frames of 0.1 s make a pass of 0.3 s. The animation reports one pass, while the action
// made from it covers both loops, 0.6 s.
TEST_F(AnimationTest, AnimateShowsEachFrameInTurnForEveryLoop)
{
    Animation* anim = Animation::create();
    // Each frame starts at its own x, 0, 10 or 20, so the x alone tells which frame is showing.
    for (int i = 0; i < 3; ++i) {
        anim->addSpriteFrameWithFileAndRect("sheet.png", Rect(static_cast<float>(i) * 10, 0, 10, 10));
    }
    anim->setDelayPerUnit(0.1f);
    anim->setLoops(2);
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);

    Sprite* s = Sprite::create();
    m_scene->addChild(s);
    auto* animate = Animate::create(anim);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    s->runAction(animate);

    std::vector<float> shownX;
    // The 0.2 s beyond the action's 0.6 s leave time for it to end and be taken off the sprite.
    for (int frame = 0; frame < 48; ++frame) {   // 0.8 s at 60 frames per second
        testsupport::runFrames(1);
        // Notes a frame only when it differs from the last one noted, since each stays up for
        // several steps. The sprite starts with no frame, hence the null check. The jump from 20
        // back to 0 marks the second loop.
        if (s->getSpriteFrame() != nullptr && (shownX.empty() || shownX.back() != s->getSpriteFrame()->getRect().origin.x)) {
            shownX.push_back(s->getSpriteFrame()->getRect().origin.x);
        }
    }
    EXPECT_EQ(shownX, (std::vector<float>{0, 10, 20, 0, 10, 20}));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

// None of the three images is written here; the check rests on the file name, which a sprite keeps
// even when its image is missing.
TEST_F(AnimationTest, AnimateRestoresTheOriginalFrameWhenAsked)
{
    Animation* anim = Animation::create();
    anim->addSpriteFrameWithFile("one.png");
    anim->addSpriteFrameWithFile("two.png");
    anim->setDelayPerUnit(0.05f);
    anim->setRestoreOriginalFrame(true);
    Sprite* s = Sprite::create("start.png");
    m_scene->addChild(s);
    s->runAction(Animate::create(anim));
    // The two frames take 0.1 s together, so the action is long over and the sprite should be back
    // at its first image.
    testsupport::runSeconds(0.5);
    EXPECT_EQ(s->getTextureFile(), "start.png");
}

// The cache is a singleton that outlives the test, so the name is removed again at the end. The
// lookup gives back the same object that was added, not a copy.
TEST(AnimationCacheTest, NamesAnimationsAndGivesNullWhenAbsent)
{
    AnimationCache* cache = AnimationCache::getInstance();
    EXPECT_EQ(cache->getAnimation("bomb"), nullptr);
    Animation* a = Animation::create();
    cache->addAnimation(a, "bomb");
    EXPECT_EQ(cache->getAnimation("bomb"), a);
    cache->removeAnimation("bomb");
    EXPECT_EQ(cache->getAnimation("bomb"), nullptr);
}

TEST_F(AnimationTest, ArmaturePlaysMovementsOnceOrLoopingAndStops)
{
    // dr is the length in frames and lp whether the movement loops: play lasts 0.5 s once, and
    // idle repeats every second.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(
        R"({"armature_data":[{"name":"win"}],
            "animation_data":[{"name":"win","mov_data":[{"name":"play","dr":30,"lp":false},
                                                        {"name":"idle","dr":60,"lp":true}]}]})",
        writable("win.ExportJson")));
    testsupport::LogCapture log;
    EXPECT_EQ(Armature::create("win"), nullptr);   // not added yet
    ArmatureDataManager::getInstance()->addArmatureFileInfo("win.ExportJson");
    // A missing file is logged, and the armature added just before it stays usable.
    ArmatureDataManager::getInstance()->addArmatureFileInfo("missing.ExportJson");
    EXPECT_TRUE(log.contains("[Error]Armature missing.ExportJson"));

    Armature* arm = Armature::create("win");
    ASSERT_NE(arm, nullptr);
    m_scene->addChild(arm);
    std::vector<MovementEventType> events;
    arm->getAnimation()->setMovementEventCallFunc(
        [&](Armature*, MovementEventType t, const std::string&) { events.push_back(t); });

    // Once: 30 frames at 60 per second.
    arm->getAnimation()->play("play");
    EXPECT_TRUE(arm->getAnimation()->isPlaying());
    EXPECT_EQ(arm->getAnimation()->getCurrentMovementID(), "play");
    // 0.4 s is inside the half-second movement; 0.2 s more goes past its end.
    testsupport::runSeconds(0.4);
    EXPECT_TRUE(arm->getAnimation()->isPlaying());
    testsupport::runSeconds(0.2);
    EXPECT_FALSE(arm->getAnimation()->isPlaying());
    // A movement played once reports its start and its completion, with no loop event between
    // them.
    EXPECT_EQ(events, (std::vector<MovementEventType>{MovementEventType::START, MovementEventType::COMPLETE}));

    // Looping by the movement's own setting: still playing after several passes.
    events.clear();
    arm->getAnimation()->play("idle");
    // Two full passes of one second and half of a third, so two loops count as completed.
    testsupport::runSeconds(2.5);
    EXPECT_TRUE(arm->getAnimation()->isPlaying());
    EXPECT_EQ(arm->getAnimation()->getCompletedLoops(), 2);
    // Forced once.
    arm->getAnimation()->play("idle", -1, 0);
    // The last argument of 0 overrides the movement's own looping, so it is over after one second.
    testsupport::runSeconds(1.2);
    EXPECT_FALSE(arm->getAnimation()->isPlaying());

    arm->getAnimation()->play("idle");
    arm->getAnimation()->stop();
    EXPECT_FALSE(arm->getAnimation()->isPlaying());

    log.clear();
    // An unknown movement is only logged; the current movement stays the one played before.
    arm->getAnimation()->play("dance");
    EXPECT_TRUE(log.contains("has no movement dance"));
    EXPECT_EQ(arm->getAnimation()->getCurrentMovementID(), "idle");
}

TEST(ArmatureFileTest, FilesGetTheGuardsOfUntrustedJson)
{
    // reason is a part of the expected error text. It shows that the intended guard refused the
    // file, and not some other check.
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // A file that is fine in itself. Padded with spaces, which JSON allows after the value, it can
    // be refused for its size alone.
    const std::string valid = R"({"armature_data":[{"name":"guarded"}]})";
    const Case cases[] = {
        {"exponent the parser mishandles", R"({"armature_data":[{"name":"x","n":0.0000001e-2147483647}]})",
         "exponent of more than three digits"},
        {"over the size cap", valid + std::string(kMaxArmatureFileBytes, ' '), "larger than 16 MiB"},
        {"nesting too deep for a recursive parser", std::string(100000, '[') + std::string(100000, ']'),
         "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list starts empty for each case and must still be empty afterwards, so a refused
        // file leaves no half-read definitions.
        std::vector<ArmatureDefinition> defs;
        std::string error;
        EXPECT_FALSE(parseArmatureFile(c.text, defs, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(defs.empty());
    }
    // A file over the cap is refused by its size, before it is read.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(cases[1].text, writable("huge.ExportJson")));
    // The file written above is the second case, picked by its index, so the size case has to keep
    // that place in the table.
    testsupport::LogCapture log;
    ArmatureDataManager::getInstance()->addArmatureFileInfo("huge.ExportJson");
    EXPECT_TRUE(log.contains("[Error]Armature huge.ExportJson: file larger than 16 MiB"));
    // The name comes from the valid text at the front of the oversized file; finding it would mean
    // the file had been parsed after all.
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("guarded"), nullptr);
}
