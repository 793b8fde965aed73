// Every armature the client plays is art a player can see: defined by a file of the resources,
// with bones whose pictures are in its sheets, and with every movement the code plays, keyed.
// The names come from the code: the armature of each `Armature::create` (a literal, a constant
// of the file, or the name beside an ".ExportJson" file in a table) and each movement played
// after it.

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode, so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string and no error, which the callers see as text without matches or as a failed parse.
std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One movement played by the code, with the names of the armatures it may run on. There can be
// several names when the source picks one from a table.
struct Play {
    std::set<std::string> armatures;   // what the nearest armature made before it may be
    std::string movement;              // empty: played by index
    fs::path where;
};

// Where the code makes armatures and what it plays on them, file by file.
std::vector<Play> playsIn(const fs::path& file, std::set<std::string>& made)
{
    // Works on the raw text in two steps: first the places that make armatures, then the plays,
    // which are tied to those places by their offset in the text. Names found on the way are added
    // to `made`, which the caller shares between files.
    const std::string text = readAll(file);
    static const std::regex create(R"(Armature::create\(\s*([^)]*)\))");
    // Matches a movement given as a literal only; playWithIndex and names held in variables yield
    // no Play.
    static const std::regex play(R"re(getAnimation\(\)\s*->\s*play\(\s*"([^"]+)")re");
    // Takes the name from a pair such as "jinruyouxi", "dengluloading/jinruyouxi.ExportJson",
    // which gives jinruyouxi.
    static const std::regex tableEntry(R"re("(\w+)"\s*,\s*"[^"]+\.ExportJson")re");
    // Offset of each create call with its possible names. The iterator runs from the start of the
    // text to its end, so the offsets ascend, and the search for the nearest call below relies on
    // that.
    std::vector<std::pair<std::size_t, std::set<std::string>>> sites;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), create); it != std::sregex_iterator(); ++it) {
        std::string arg = (*it)[1].str();
        std::set<std::string> names;
        std::smatch m;
        if (std::regex_match(arg, m, std::regex(R"re(\s*"(\w+)"\s*)re"))) {
            names.insert(m[1].str());
        } else if (std::regex_match(arg, m, std::regex(R"re(\s*(k\w+)\s*)re"))) {
            // The pattern is built from the constant's name before the next search overwrites `m`.
            // It needs the form kName = "value" somewhere in the same file.
            const std::regex constant(m[1].str() + R"re(\s*=\s*"(\w+)")re");
            if (std::regex_search(text, m, constant)) {
                names.insert(m[1].str());
            }
        } else if (std::regex_match(arg, std::regex(R"re(\s*[a-z]\w*\s*)re")) &&
                   std::regex_search(text, std::regex(R"re(playArmature\([^)]*\b)re" + arg + R"re(\b)re"))) {
            // A helper that makes whatever its caller names: its callers are read below.
            continue;
        } else {
            // For an argument of another form, such as a field of a table row, the scan cannot
            // tell which row is meant, so every table name in the file becomes a candidate.
            for (auto e = std::sregex_iterator(text.begin(), text.end(), tableEntry); e != std::sregex_iterator(); ++e) {
                names.insert((*e)[1].str());
            }
        }
        // A failure here does not stop the scan; the site is still recorded, with an empty set.
        EXPECT_FALSE(names.empty()) << file.string() << ": no name found for Armature::create(" << arg << ")";
        made.insert(names.begin(), names.end());
        sites.emplace_back(static_cast<std::size_t>(it->position()), names);
    }
    std::vector<Play> plays;
    // The helper that makes and plays an armature in one call: playArmature(parent, name, movement, ...).
    static const std::regex helperCall(R"re(playArmature\(\s*[^,()]+,\s*"(\w+)"\s*,\s*"([^"]+)")re");
    // A helper call names both armature and movement, so it makes a complete Play without a look
    // at the create sites. The quotes in the pattern keep the helper's own declaration from
    // matching.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), helperCall); it != std::sregex_iterator(); ++it) {
        made.insert((*it)[1].str());
        plays.push_back(Play{{(*it)[1].str()}, (*it)[2].str(), file});
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), play); it != std::sregex_iterator(); ++it) {
        const auto at = static_cast<std::size_t>(it->position());
        Play p{{}, (*it)[1].str(), file};
        // Each earlier site overwrites the one before, so the last create ahead of the play wins.
        // With creates at 100 and 500, a play at 300 gets the names from 100 and a play at 700
        // those from 500.
        for (const auto& [pos, names] : sites) {
            if (pos < at) {
                p.armatures = names;
            }
        }
        // A play above the first create, as in a method written before the one that makes the
        // armature, may run on anything the file makes. Without any site the set stays empty, and
        // the test that uses it fails.
        if (p.armatures.empty()) {
            for (const auto& site : sites) {
                p.armatures.insert(site.second.begin(), site.second.end());
            }
        }
        plays.push_back(std::move(p));
    }
    return plays;
}

class ArmatureResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* source = std::getenv("APPSHELL_SOURCE_DIR");
        // A fatal failure in SetUp keeps the test body from running, and the path below must not
        // be built from a null pointer.
        ASSERT_NE(source, nullptr);
        root = fs::path(source);
        for (const auto& entry : fs::recursive_directory_iterator(root / "resources")) {
            if (entry.is_regular_file() && entry.path().extension() == ".ExportJson") {
                // Kept relative to resources/ with forward slashes, since the tests join it to
                // that folder again when they read the file.
                const std::string name = fs::relative(entry.path(), root / "resources").generic_string();
                // Registers the file with the shared manager, which the tests later ask for
                // armatures by name.
                engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(name);
                files.push_back(name);
            }
        }
        // With an empty list the loops over the files would pass without checking anything.
        ASSERT_FALSE(files.empty());
    }

    fs::path root;
    std::vector<std::string> files;
};

} // namespace

TEST_F(ArmatureResources, EveryArmatureFileHasBonesWithPicturesAndKeyedMovements)
{
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::vector<engine::ArmatureDefinition> defs;
        std::string error;
        // Parsed again here, apart from the manager, to reach every definition the file holds.
        ASSERT_TRUE(engine::parseArmatureFile(readAll(root / "resources" / file), defs, error)) << error;
        ASSERT_FALSE(defs.empty());
        for (const engine::ArmatureDefinition& def : defs) {
            SCOPED_TRACE(def.name);
            EXPECT_FALSE(def.bones.empty()) << "an armature without bones shows nothing";
            std::size_t pictures = 0;
            for (const engine::BoneData& bone : def.bones) {
                for (const engine::DisplayData& display : bone.displays) {
                    ++pictures;
                    // The tests load no sheets themselves, so the frames must be in the cache
                    // through the registration in SetUp.
                    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(display.frameName), nullptr)
                        << "bone " << bone.name << " shows " << display.frameName << ", which no sheet of it has";
                }
            }
            // Counted over the whole armature: a single bone may have no display as long as
            // another has one.
            EXPECT_GT(pictures, 0u);
            EXPECT_FALSE(def.movements.empty());
            for (const engine::MovementData& m : def.movements) {
                EXPECT_GT(m.durationFrames, 0) << m.name;
                EXPECT_FALSE(m.tracks.empty()) << "movement " << m.name << " moves no bone";
            }
            // At rest the pictures have a box, which the anchor point places.
            engine::Armature* armature = engine::Armature::create(def.name);
            ASSERT_NE(armature, nullptr);
            EXPECT_GT(armature->getContentSize().width, 0);
            EXPECT_GT(armature->getContentSize().height, 0);
        }
    }
}

TEST_F(ArmatureResources, EveryArmatureTheCodePlaysHasBonesAndItsMovements)
{
    std::set<std::string> made;
    std::vector<Play> plays;
    // All sources are scanned before anything is checked, so `made` holds the names of every file.
    for (const auto& entry : fs::recursive_directory_iterator(root / "Classes")) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
            std::vector<Play> more = playsIn(entry.path(), made);
            plays.insert(plays.end(), more.begin(), more.end());
        }
    }
    // Guards the scan itself: if the patterns stopped matching, the loops below would have nothing
    // to check and would pass.
    EXPECT_GE(made.size(), 8u) << "the scan finds the client's armatures";
    for (const std::string& name : made) {
        const engine::ArmatureDefinition* def = engine::ArmatureDataManager::getInstance()->getArmatureData(name);
        ASSERT_NE(def, nullptr) << "no file of the resources defines the armature " << name;
        EXPECT_FALSE(def->bones.empty()) << name << " has no bones";
    }
    for (const Play& play : plays) {
        ASSERT_FALSE(play.armatures.empty()) << play.where.string() << " plays " << play.movement << " on nothing";
        for (const std::string& name : play.armatures) {
            const engine::ArmatureDefinition* def = engine::ArmatureDataManager::getInstance()->getArmatureData(name);
            // Names in a Play were also put into `made`, so a missing definition has already ended
            // the test above; this only guards the dereference.
            if (def != nullptr) {
                // Where a play has several candidates, each of them must have the movement,
                // because any may be the one chosen at run time.
                EXPECT_NE(def->movement(play.movement), nullptr)
                    << play.where.string() << " plays " << play.movement << ", which " << name << " lacks";
            }
        }
    }
}

// Every armature of the resources a third of the way into its first movement, side by side, for
// people to look at (written when APPSHELL_SCREENSHOT_DIR is set).
TEST_F(ArmatureResources, TheGalleryOfArmaturesDrawsEachOneMidMovement)
{
    engine::RefPtr<engine::Node> board(engine::LayerColor::create(engine::Color4B(30, 70, 50, 255), 1280, 800));
    std::set<std::string> shown;
    int slot = 0;
    for (const std::string& file : files) {
        std::vector<engine::ArmatureDefinition> defs;
        std::string error;
        ASSERT_TRUE(engine::parseArmatureFile(readAll(root / "resources" / file), defs, error));
        for (const engine::ArmatureDefinition& def : defs) {
            // A name defined in more than one file is drawn once and takes one slot.
            if (!shown.insert(def.name).second) {
                continue;
            }
            engine::Armature* armature = engine::Armature::create(def.name);
            ASSERT_NE(armature, nullptr);
            // Large ones are shown at the size the client shows them at, about.
            const float fit = std::min(1.0f, 250.0f / std::max(armature->getContentSize().width,
                                                                armature->getContentSize().height));
            // The longer side is brought down to 250: a side of 500 gives 0.5, while one of 125
            // stays at 1 and is not enlarged.
            armature->setScale(fit);
            // Four columns, 320 apart, with rows going down by 260. Slot 5 is column 1 of row 1,
            // at (480, 400). Slots 0 to 11 have their positions on the board.
            armature->setPosition(160.0f + 320.0f * static_cast<float>(slot % 4), 660.0f - 260.0f * static_cast<float>(slot / 4));
            armature->getAnimation()->playWithIndex(0);
            const engine::MovementData& first = def.movements.front();
            // Frames divided by frames per second give seconds: 60 frames at 30 per second last 2
            // s, so the pose is taken at 0.67 s. The movement must be started first, or there is
            // nothing to advance.
            armature->getAnimation()->advance(static_cast<float>(first.durationFrames) / 3 / first.framesPerSecond());
            board->addChild(armature);
            ++slot;
        }
    }
    engine::RenderOptions options;
    const engine::Image image = engine::renderNodeTree(board.get(), options);
    // The drawing runs and is checked even when no picture is to be saved.
    ASSERT_EQ(image.width(), 1280);
    if (const char* dir = std::getenv("APPSHELL_SCREENSHOT_DIR")) {
        EXPECT_TRUE(engine::saveImage(image, std::string(dir) + "/anim-gallery.png"));
    }
}
