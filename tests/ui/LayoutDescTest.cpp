// Parsing layout files: what a well-formed file yields, and that every kind of malformed file is
// refused as a whole.
#include "engine/ui/LayoutDesc.h"

#include <gtest/gtest.h>

#include <string>

using engine::ui::LayoutDesc;
using engine::ui::parseLayout;

namespace {

// Wraps parseLayout so that a test which only wants the result can leave out the error text. When
// why is given it is written on success as well.
bool parse(const std::string& text, LayoutDesc& out, std::string* why = nullptr)
{
    std::string error;
    const bool ok = parseLayout(text, out, error);
    if (why != nullptr) {
        *why = error;
    }
    return ok;
}

} // namespace

TEST(LayoutDesc, ReadsCommonMembersAndChildrenInOrder)
{
    // The members differ from what a bare widget would have, such as visible false and opacity
    // 128, so a member the parser skipped would show. The comment member checks that unknown names
    // are let through.
    const std::string text = R"({
      "version": 1,
      "root": { "class": "Layout", "name": "root", "size": [1280, 800], "anchor": [0, 0],
        "backgroundType": "solid", "backgroundColor": [0, 0, 0], "backgroundOpacity": 150,
        "children": [
          { "class": "Button", "tag": 7, "name": "ok", "actionTag": 33, "position": [10.5, 20],
            "normal": "a.png", "pressed": "b.png", "disabled": "c.png", "titleText": "确定",
            "titleFontSize": 28, "visible": false, "zOrder": 3, "scale": 2, "rotation": 90,
            "color": [1, 2, 3], "opacity": 128, "touchEnabled": false, "enabled": false },
          { "class": "Text", "tag": 8, "text": "你好", "fontName": "微软雅黑", "fontSize": 30,
            "hAlign": "center", "vAlign": "top", "textAreaSize": [200, 0], "scale": [1, 0.5],
            "comment": "unknown members are ignored" }
        ] } })";
    LayoutDesc d;
    ASSERT_TRUE(parse(text, d));
    EXPECT_EQ(d.root.className, "Layout");
    EXPECT_EQ(d.root.backgroundType, "solid");
    EXPECT_EQ(d.root.backgroundOpacity, 150);
    // An ASSERT, because the children are indexed below and a short list would be read past its
    // end.
    ASSERT_EQ(d.root.children.size(), 2u);

    const auto& b = d.root.children[0];
    EXPECT_EQ(b.className, "Button");
    EXPECT_EQ(b.tag, 7);
    EXPECT_EQ(b.name, "ok");
    EXPECT_EQ(b.actionTag, 33);
    EXPECT_FLOAT_EQ(b.position[0], 10.5f);
    EXPECT_EQ(b.image("normal"), "a.png");
    EXPECT_EQ(b.image("pressed"), "b.png");
    EXPECT_EQ(b.image("disabled"), "c.png");
    // A picture the file does not name reads as an empty string, so asking for it is no error.
    EXPECT_EQ(b.image("cross"), "");
    EXPECT_EQ(b.titleText.value_or(""), "确定");
    EXPECT_FALSE(b.visible);
    EXPECT_EQ(b.zOrder, 3);
    // A single scale number goes to both axes; the Text below gives a pair, and each axis keeps
    // its own.
    EXPECT_FLOAT_EQ(b.scale[0], 2.f);
    EXPECT_FLOAT_EQ(b.scale[1], 2.f);
    EXPECT_TRUE(b.hasColor);
    EXPECT_EQ(b.color[2], 3);
    EXPECT_EQ(b.opacity, 128);
    // Optional, so a file that says false can be told from one that says nothing. An unset value
    // would not equal this one.
    EXPECT_EQ(b.touchEnabled, std::optional<bool>(false));
    EXPECT_FALSE(b.enabled);

    const auto& t = d.root.children[1];
    EXPECT_EQ(t.text.value_or(""), "你好");
    EXPECT_EQ(t.hAlign, "center");
    EXPECT_FLOAT_EQ(t.scale[1], 0.5f);
    EXPECT_FALSE(t.hasColor);
    // textAreaSize is given for this Text but size is not, and the one must not fill in the other.
    EXPECT_FALSE(t.size.has_value());
}

// One JSON name feeds two fields, chosen by class. On a LoadingBar it goes to barDirection and
// direction stays empty; on the ScrollView it goes to direction.
TEST(LayoutDesc, DirectionMeansFillSideForLoadingBarAndAxisElsewhere)
{
    LayoutDesc d;
    ASSERT_TRUE(parse(R"({"root":{"class":"ScrollView","direction":"horizontal","children":[
        {"class":"LoadingBar","direction":"right","percent":40}]}})", d));
    EXPECT_EQ(d.root.direction, "horizontal");
    EXPECT_EQ(d.root.children[0].barDirection, "right");
    EXPECT_EQ(d.root.children[0].direction, "");
    EXPECT_EQ(d.root.children[0].percent, 40);
}

TEST(LayoutDesc, RefusesMalformedFiles)
{
    // Most cases differ from an accepted layout in one point. They leave out the version, which
    // the direction test above shows is allowed, so its absence is not what refuses them.
    // Out-of-range values sit just past a limit, such as 256 for a colour, 101 for a percentage
    // and -1 for opacity.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "<xml/>"},
        {"truncated", R"({"root":{"class":"Layout")"},
        {"trailing garbage", R"({"root":{"class":"Layout"}} x)"},
        {"top level array", R"([{"class":"Layout"}])"},
        {"no root", R"({"version":1})"},
        {"unknown version", R"({"version":2,"root":{"class":"Layout"}})"},
        {"root not object", R"({"root":5})"},
        {"no class", R"({"root":{"tag":1}})"},
        {"unknown class", R"({"root":{"class":"Sprite3D"}})"},
        {"tag as string", R"({"root":{"class":"Layout","tag":"1"}})"},
        {"tag fraction", R"({"root":{"class":"Layout","tag":1.5}})"},
        {"position one number", R"({"root":{"class":"Layout","position":[1]}})"},
        {"position strings", R"({"root":{"class":"Layout","position":["1","2"]}})"},
        {"colour out of range", R"({"root":{"class":"Layout","color":[0,0,256]}})"},
        {"opacity out of range", R"({"root":{"class":"Layout","opacity":-1}})"},
        {"percent out of range", R"({"root":{"class":"Slider","percent":101}})"},
        {"negative max length", R"({"root":{"class":"TextField","maxLength":-3}})"},
        {"unknown alignment", R"({"root":{"class":"Text","hAlign":"middle"}})"},
        {"bar direction on a scroll view", R"({"root":{"class":"ScrollView","direction":"left"}})"},
        {"axis on a loading bar", R"({"root":{"class":"LoadingBar","direction":"vertical"}})"},
        {"children not array", R"({"root":{"class":"Layout","children":{}}})"},
        {"bad child deep down", R"({"root":{"class":"Layout","children":[{"class":"Layout","children":[{"class":7}]}]}})"},
        {"image not string", R"({"root":{"class":"ImageView","image":3}})"},
        {"start char too long", R"({"root":{"class":"TextAtlas","startChar":"01"}})"},
        {"huge exponent", R"({"root":{"class":"Layout","rotation":0.0000001e-2147483647}})"},
    };
    for (const auto& c : cases) {
        LayoutDesc d;
        std::string why;
        EXPECT_FALSE(parse(c.text, d, &why)) << c.what;
        // A refusal has to give a reason, though its wording is not fixed here.
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(LayoutDesc, NestingLimitHoldsWithoutExhaustingTheStack)
{
    // Builds a chain of Layouts, each the only child of the one before. The root counts: a depth
    // of 1 is a root with an empty children list.
    auto nested = [](int depth) {
        std::string s = R"({"root":)";
        for (int i = 0; i < depth; ++i) {
            s += R"({"class":"Layout","children":[)";
        }
        for (int i = 0; i < depth; ++i) {
            s += "]}";
        }
        return s + "}";
    };
    LayoutDesc d;
    // The limit itself is still accepted and one level more is refused, which pins the boundary
    // from both sides.
    EXPECT_TRUE(parse(nested(engine::ui::kMaxLayoutDepth), d));
    EXPECT_FALSE(parse(nested(engine::ui::kMaxLayoutDepth + 1), d));

    // Deep arrays in an ignored member must not recurse either.
    std::string deepArray = R"({"root":{"class":"Layout","note":)" + std::string(100000, '[')
        + std::string(100000, ']') + "}}";
    // Accepted, because the limit is on widgets nested through children and not on brackets inside
    // a member that is skipped.
    EXPECT_TRUE(parse(deepArray, d));
}

// The guard against huge exponents has to tell numbers from text: 1e99999 inside quotes is an
// ordinary string and comes through unchanged, and 1.5e2 is read as 150.
TEST(LayoutDesc, ExponentGuardLeavesStringsAndSmallExponentsAlone)
{
    LayoutDesc d;
    ASSERT_TRUE(parse(R"({"root":{"class":"Text","text":"1e99999","rotation":1.5e2}})", d));
    EXPECT_EQ(d.root.text.value_or(""), "1e99999");
    EXPECT_FLOAT_EQ(d.root.rotation, 150.f);
}

TEST(LayoutDesc, NumbersFarOutsideAnyScreenAreClamped)
{
    // A text box some billion points wide once overflowed the renderer's conversion to pango
    // units; doubles beyond the float range do not even convert to float.
    LayoutDesc d;
    // Covers both signs and both kinds of excess: 1e10 still fits a float, while 1e39 and -1e300
    // do not. Each pair also holds an ordinary number, to show that clamping works on one element
    // and leaves its neighbour alone.
    ASSERT_TRUE(parse(R"({"root":{"class":"Text","text":"hello","textAreaSize":[1e10,10],
                          "position":[-1e300,5.5],"scale":[1e39,-2],"rotation":-7e5,"fontSize":1e20}})",
                      d));
    // The clamp gives exactly this value, or its negative, so the checks can use plain equality.
    const float max = engine::ui::kMaxLayoutValue;
    ASSERT_TRUE(d.root.textAreaSize.has_value());
    EXPECT_EQ((*d.root.textAreaSize)[0], max);
    EXPECT_EQ((*d.root.textAreaSize)[1], 10.f);
    EXPECT_EQ(d.root.position[0], -max);
    EXPECT_EQ(d.root.position[1], 5.5f);
    EXPECT_EQ(d.root.scale[0], max);
    EXPECT_EQ(d.root.scale[1], -2.f);
    // A rotation is held to the same limit as a position, and is not wrapped round to an angle
    // within one turn.
    EXPECT_EQ(d.root.rotation, -max);
    EXPECT_EQ(d.root.fontSize.value_or(0), max);
}
