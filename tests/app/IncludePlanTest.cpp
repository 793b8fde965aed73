// The direction of includes. The engine stands alone; the core builds on the engine; the table
// kit and the hall build on the core; a game builds on the core and the kit; only the application
// module (app/) names every game and the hall. An include against that plan is a dependency the
// static libraries would have to cycle for, so every quoted include under Classes/ and engine/ is
// read here and each one against the plan is named with its file and line.

#include "core/GameKinds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Layer { Engine, Core, Kit, Hall, Game, App, Unknown };

struct Module {
    std::string name;
    Layer layer;
};

// The module a folder name (the first part of an include, or of a path under Classes/) names. A
// game is a folder the game-kind table names; a folder that is none of these is no module, so a
// new one has to find its place in the plan before its files pass.
Module moduleNamed(const std::string& name)
{
    static const std::set<std::string> games = [] {
        std::set<std::string> names;
        for (const GameKind& game : gamekinds::all()) {
            names.insert(game.name);
        }
        return names;
    }();
    if (games.count(name) != 0) {
        return {name, Layer::Game};
    }
    if (name == "engine") {
        return {name, Layer::Engine};
    }
    if (name == "core") {
        return {name, Layer::Core};
    }
    if (name == "table") {
        return {name, Layer::Kit};
    }
    if (name == "hall") {
        return {name, Layer::Hall};
    }
    if (name == "app") {
        return {name, Layer::App};
    }
    return {name, Layer::Unknown};
}

// Why module `from` may not include `included` (the text between the quotes), or empty when the
// include keeps to the plan.
std::string against(const Module& from, const std::string& included)
{
    const std::size_t slash = included.find('/');
    if (slash == std::string::npos) {
        return "an include names its module's folder";
    }
    const Module to = moduleNamed(included.substr(0, slash));
    if (to.layer == Layer::Unknown) {
        return "no module of the library";
    }
    if (to.name == from.name) {
        return {};
    }
    if (from.layer == Layer::Engine) {
        return "the engine includes nothing above it";
    }
    if (to.layer == Layer::Engine || from.layer == Layer::App) {
        return {};
    }
    switch (from.layer) {
    case Layer::Core:
        return "the core includes no game, no hall, no kit and no app";
    case Layer::Kit:
        return to.layer == Layer::Core ? std::string() : "the kit includes no game, no hall and no app";
    case Layer::Game:
        if (to.layer == Layer::Game) {
            return "a game includes no other game";
        }
        return to.layer == Layer::Core || to.layer == Layer::Kit ? std::string()
                                                                 : "a game includes no hall and no app";
    case Layer::Hall:
        return to.layer == Layer::Core || to.layer == Layer::Kit ? std::string() : "the hall includes no game and no app";
    case Layer::Engine:
    case Layer::App:
    case Layer::Unknown:
        break;
    }
    return {};
}

TEST(IncludePlan, EachModuleIncludesOnlyWhatLiesBelowIt)
{
    struct Case {
        const char* from;
        const char* included;
        bool keeps;
    };
    const Case cases[] = {
        {"engine", "engine/scene/Node.h", true},
        {"engine", "core/ZTLog.h", false},
        {"core", "core/GameKinds.h", true},
        {"core", "engine/base/Ref.h", true},
        {"core", "table/ModalDialog.h", false},
        {"core", "hall/ui/MainLayer.h", false},
        {"core", "ddz/LordData.h", false},
        {"core", "app/GameRows.h", false},
        {"table", "core/RoomRecords.h", true},
        {"table", "hall/ui/RoomLayers.h", false},
        {"table", "zmz/ui/Emotion.h", false},
        {"hall", "table/LoadingScene.h", true},
        {"hall", "ddz/LordMessageController.h", false},
        {"hall", "app/FirstScene.h", false},
        {"zmz", "zmz/LordData.h", true},
        {"zmz", "table/PokerChatPanel.h", true},
        {"wrzjh", "zmz/ui/Emotion.h", false},
        {"zmz", "hall/ui/LoadingScene.h", false},
        {"hslzmj", "zzmj/GameRecords.h", false},
        {"app", "hall/ui/MainLayer.h", true},
        {"app", "hslzmj/PokerMessageController.h", true},
        {"ddz", "demo/DdzTable.h", false},
        {"ddz", "LordData.h", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(against(moduleNamed(c.from), c.included).empty(), c.keeps) << c.from << " -> " << c.included;
    }
}

TEST(IncludePlan, NoIncludeUnderClassesOrTheEngineGoesAgainstIt)
{
    const char* source = std::getenv("APPSHELL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path root(source);
    // Quoted includes, and bracketed ones that name a folder of ours.
    const std::regex include(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
    std::vector<std::string> edges;
    int read = 0;
    for (const fs::path& top : {root / "Classes", root / "engine"}) {
        ASSERT_TRUE(fs::is_directory(top)) << top;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
                continue;
            }
            const fs::path relative = fs::relative(entry.path(), root);
            // Under Classes/ the first folder is the module; the engine is one module.
            const Module from =
                moduleNamed(top.filename() == "engine" ? std::string("engine") : std::next(relative.begin())->string());
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (line.find("include") == std::string::npos || !std::regex_search(line, match, include)) {
                    continue;
                }
                const bool quoted = match[1].matched;
                const std::string included = quoted ? match[1].str() : match[2].str();
                if (!quoted && moduleNamed(included.substr(0, included.find('/'))).layer == Layer::Unknown) {
                    continue; // a system or library header
                }
                ++read;
                const std::string why = from.layer == Layer::Unknown ? "a file outside every module"
                                                                     : against(from, included);
                if (!why.empty()) {
                    edges.push_back(relative.string() + ":" + std::to_string(number) + ": " + from.name + " -> " +
                                    included + " (" + why + ")");
                }
            }
        }
    }
    // Far fewer would mean the reading missed the sources.
    EXPECT_GT(read, 1000);
    std::string list;
    for (const std::string& edge : edges) {
        list += "\n  " + edge;
    }
    EXPECT_TRUE(edges.empty()) << edges.size() << " includes against the plan:" << list;
}

} // namespace
