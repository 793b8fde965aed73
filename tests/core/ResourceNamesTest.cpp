// Every resource file the client names exists in resources/: the names in the code's string
// literals, in the layout files, and the pictures and pages those files name in turn; and each
// name a formatted one ("ddz/lord/card/%s_%d.png") takes, with the values the code gives it.
//
// A game moves its resources in with its folder: a name whose first part is a game's short name
// (the game-kind table's, such as "ddz/audio/GAME_START.mp3") is checked once resources/<game>/
// exists, and from then on every name of that game must be there.

#include "core/GameKinds.h"

#include <gtest/gtest.h>

#include <cctype>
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

const char* const kExtensions = "png|jpg|json|ExportJson|fnt|plist|mp3|ogg|wav|xml";

std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last character before `at` that is not a blank, or 0.
char lastMark(const std::string& text, std::size_t at)
{
    while (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1])) != 0) {
        --at;
    }
    return at > 0 ? text[at - 1] : '\0';
}

// A literal that ends a name put together in the code: `base + "d.png"`, or an arm of a choice
// that is added on, `+ (boy ? "_boy.mp3" : "_girl.mp3")`. Such a piece is no file of its own.
bool endsAJoinedName(const std::string& text, std::size_t quote)
{
    const char mark = lastMark(text, quote);
    if (mark == '+') {
        return true;
    }
    if (mark != '?' && mark != ':') {
        return false;
    }
    int depth = 0;
    for (std::size_t i = quote; i > 0 && text[i - 1] != '\n' && text[i - 1] != ';'; --i) {
        const char c = text[i - 1];
        depth += c == ')' ? 1 : c == '(' ? -1 : 0;
        if (depth < 0) {
            return lastMark(text, i - 1) == '+';
        }
    }
    return false;
}

// Names in double quotes (code literals, JSON strings, .fnt fields) and in a property list's
// <string> elements. Formats ("head/head_%d.png", expanded apart), placeholders and the ends of
// joined names are not names of one file.
std::vector<std::string> namesIn(const std::string& text)
{
    static const std::regex quoted(std::string("\"([^\"\\s%<>]+\\.(") + kExtensions + "))\"");
    static const std::regex element(std::string("<string>([^<\\s%]+\\.(") + kExtensions + "))</string>");
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
        if (!endsAJoinedName(text, static_cast<std::size_t>(it->position(0)))) {
            out.push_back((*it)[1].str());
        }
    }
    for (std::sregex_iterator it(text.begin(), text.end(), element), end; it != end; ++it) {
        out.push_back((*it)[1].str());
    }
    return out;
}

// Formatted names in double quotes: "ddz/lord/card/%s_%d.png".
std::vector<std::string> formatsIn(const std::string& text)
{
    static const std::regex quoted(std::string("\"([^\"\\s<>]*%[ds][^\"\\s<>]*\\.(") + kExtensions + "))\"");
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
        out.push_back((*it)[1].str());
    }
    return out;
}

// The values of each formatted name (scripts/resource-formats.txt): each line a format and one
// field per conversion, a range "1-6" or a list "a,b". Gives each format its expanded names.
std::map<std::string, std::vector<std::string>> readFormats(const fs::path& file)
{
    std::map<std::string, std::vector<std::string>> out;
    std::istringstream lines(readAll(file));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string format;
        if (!(fields >> format) || format[0] == '#') {
            continue;
        }
        std::vector<std::string> names{format};
        for (std::string field; fields >> field;) {
            std::vector<std::string> values;
            const std::size_t dash = field.find('-');
            if (dash != std::string::npos && field.find(',') == std::string::npos) {
                for (int v = std::stoi(field.substr(0, dash)); v <= std::stoi(field.substr(dash + 1)); ++v) {
                    values.push_back(std::to_string(v));
                }
            } else {
                std::istringstream list(field);
                for (std::string v; std::getline(list, v, ',');) {
                    values.push_back(v);
                }
            }
            std::vector<std::string> next;
            for (const std::string& name : names) {
                const std::size_t at = name.find('%');
                for (const std::string& v : values) {
                    next.push_back(name.substr(0, at) + v + name.substr(at + 2));
                }
            }
            names = std::move(next);
        }
        out[format] = std::move(names);
    }
    return out;
}

struct Use {
    std::string name;
    fs::path where;
};

class ResourceNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* source = std::getenv("APPSHELL_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        root = fs::path(source);
        resources = root / "resources";
        ASSERT_TRUE(fs::is_directory(resources));
        formats = readFormats(root / "scripts" / "resource-formats.txt");
        ASSERT_FALSE(formats.empty());
    }

    std::vector<Use> uses() const
    {
        std::vector<Use> out;
        auto scan = [&](const fs::path& dir, const std::set<std::string>& extensions) {
            for (const auto& entry : fs::recursive_directory_iterator(dir)) {
                if (entry.is_regular_file() && extensions.count(entry.path().extension().string()) != 0) {
                    const std::string text = readAll(entry.path());
                    for (std::string& name : namesIn(text)) {
                        out.push_back({std::move(name), entry.path()});
                    }
                    for (const std::string& format : formatsIn(text)) {
                        const auto known = formats.find(format);
                        if (known == formats.end()) {
                            ADD_FAILURE() << "the values of " << format << " (named in " << entry.path().string()
                                          << ") are not in scripts/resource-formats.txt";
                            continue;
                        }
                        for (const std::string& name : known->second) {
                            out.push_back({name, entry.path()});
                        }
                    }
                }
            }
        };
        scan(root / "Classes", {".cpp", ".h"});
        scan(resources, {".json", ".ExportJson", ".fnt", ".plist"});
        return out;
    }

    // A resource file names others relative to the search root, or to its own folder.
    bool exists(const Use& use) const
    {
        if (fs::exists(resources / use.name)) {
            return true;
        }
        const fs::path relative = fs::relative(use.where, resources);
        return !relative.empty() && *relative.begin() != ".." && fs::exists(use.where.parent_path() / use.name);
    }

    // A name of a game that has not moved its resources in yet.
    bool ofAGameStillMovingIn(const std::string& name) const
    {
        const std::string first = name.substr(0, name.find('/'));
        if (first == name) {
            return false;
        }
        for (const GameKind& game : gamekinds::all()) {
            if (first == game.name) {
                return !fs::is_directory(resources / first);
            }
        }
        return false;
    }

    fs::path root;
    fs::path resources;
    std::map<std::string, std::vector<std::string>> formats;
};

} // namespace

TEST_F(ResourceNames, EveryNameTheClientUsesIsAFileOfTheResources)
{
    std::map<std::string, std::set<std::string>> missing;
    std::set<std::string> checked;
    std::size_t waiting = 0;
    // Files the client writes into its writable folder, named like resources but none of them.
    const std::set<std::string> written = {"ScreenShot.png", "ScreenShot.jpg", "loginLog.xml"};
    for (const Use& use : uses()) {
        if (written.count(use.name) != 0) {
            continue;
        }
        if (ofAGameStillMovingIn(use.name)) {
            ++waiting;
            continue;
        }
        checked.insert(use.name);
        if (!exists(use)) {
            missing[use.name].insert(fs::relative(use.where, root).string());
        }
    }
    for (const auto& [name, where] : missing) {
        std::string files;
        for (const std::string& w : where) {
            files += " " + w;
        }
        ADD_FAILURE() << "missing resource " << name << ", named in" << files;
    }
    // The scan itself works: the names the lobby cannot do without are among those checked.
    for (const char* known : {"hall.json", "fonts/font_coin.fnt", "font_coin.png", "hallbg.mp3",
                              "dengluloading/jinruyouxi.ExportJson", "jinruyouxi0.png", "commonresource/com_midbg.png",
                              "ddz/lord/card/spade_13.png", "ddz/audio/man/Audio_Card_Single_B_M.mp3"}) {
        EXPECT_EQ(checked.count(known), 1u) << known;
    }
    RecordProperty("names_of_games_moving_in", static_cast<int>(waiting));
}

TEST_F(ResourceNames, TheScanFindsNamesInEachKindOfFile)
{
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"Sprite::create(\"hall/zy_zsk.png\"); play(\"hallbg.mp3\");", {"hall/zy_zsk.png", "hallbg.mp3"}},
        {"{\"image\": \"prompt/prompt_bg.png\", \"text\": \"a.png is not quoted alone\"}", {"prompt/prompt_bg.png"}},
        {"page id=0 file=\"font_coin.png\"", {"font_coin.png"}},
        {"<key>textureFileName</key><string>KRVLoading0.png</string>", {"KRVLoading0.png"}},
        {"snprintf(face, n, \"head/head_%d.png\", id); \"<faceKey>.png\"; \"a b.png\"", {}},
        // The ends of joined names are no names; whole names chosen between, or after a joined
        // one, still are.
        {"base + \"d.png\", base +\n \"n.png\"; path + (boy ? \"_boy.mp3\" : \"_girl.mp3\");",  {}},
        {"p = female ? \"head/50.png\" : \"head/0.png\"; f(a + b, \"x.png\"); g((c), \"y.png\")",
         {"head/50.png", "head/0.png", "x.png", "y.png"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(namesIn(c.text), c.names) << c.text;
    }
}
