/*
 * Turns the JSON text of a layout into a tree of WidgetDesc values. parseLayout has the text
 * parsed under a byte limit, checks the top-level object, then hands the root to
 * Converter::widget, which reads one widget and calls itself for each child. The readers share one
 * contract: an absent optional member leaves its target as it was, while a wrong one sets the
 * error text and returns false. That false goes straight up to the caller, so the first mistake
 * found ends the parse.
 */
#include "engine/ui/LayoutDesc.h"

#include "engine/platform/JsonGuard.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::ui {

namespace {

using Value = rapidjson::Value;

// The names must match exactly, including case. A class left out here is refused by the parser
// before its other members are read.
constexpr std::string_view kClasses[] = {
    "Layout", "Button", "ImageView", "Text", "TextAtlas", "TextBMFont", "CheckBox", "Slider",
    "LoadingBar", "ScrollView", "ListView", "PageView", "TextField", "Widget",
};

// Each role is at once the JSON member read by images() and the key that WidgetDesc::image looks
// up, so renaming one changes the file format and its users together.
constexpr std::string_view kImageRoles[] = {
    "image", "normal", "pressed", "disabled", "background", "backgroundSelected", "cross",
    "backgroundDisabled", "crossDisabled", "bar", "progressBar", "ball", "ballPressed",
    "ballDisabled", "charMap", "fntFile", "backgroundImage",
};

// Reads widgets from a parsed document and reports through one error string. It has no other
// state, so the same instance serves the whole recursion.
class Converter {
public:
    explicit Converter(std::string& error) : m_error(error) {}

    // Fills `out` member by member; after a false return it may be partly filled and should not be
    // used.
    bool widget(const Value& v, WidgetDesc& out, int depth)
    {
        // The root is at depth 1, so a widget exactly at kMaxLayoutDepth still passes. The check
        // also bounds this function's own recursion. The message spells the limit out as text and
        // has to change along with the constant.
        if (depth > kMaxLayoutDepth) {
            return fail("widgets nested deeper than 64");
        }
        if (!v.IsObject()) {
            return fail("a widget is not an object");
        }
        if (!str(v, "class", out.className, true)) {
            return false;
        }
        if (!isKnownWidgetClass(out.className)) {
            return fail("unknown class \"" + out.className + "\"");
        }
        // The && chain stops at the first reader that fails. This matters because a second failure
        // would overwrite the message of the first; when several members are wrong, the one
        // earliest in this chain is reported, whatever their order in the file.
        bool ok = integer(v, "tag", out.tag) && str(v, "name", out.name) && integer(v, "actionTag", out.actionTag)
            && pair(v, "position", out.position) && optPair(v, "anchor", out.anchor) && optPair(v, "size", out.size)
            && boolean(v, "visible", out.visible) && optBoolean(v, "touchEnabled", out.touchEnabled)
            && boolean(v, "enabled", out.enabled) && boolean(v, "bright", out.bright)
            && integer(v, "zOrder", out.zOrder) && scale(v, out.scale) && number(v, "rotation", out.rotation)
            && colour(v, "color", out.color, &out.hasColor) && byteValue(v, "opacity", out.opacity);
        // Starting with ok keeps the chain going across statements: after an earlier failure none
        // of these readers runs.
        ok = ok && optStr(v, "text", out.text) && optStr(v, "fontName", out.fontName)
            && optNumber(v, "fontSize", out.fontSize) && optPair(v, "textAreaSize", out.textAreaSize)
            && choice(v, "hAlign", out.hAlign, {"left", "center", "right"})
            && choice(v, "vAlign", out.vAlign, {"top", "center", "bottom"})
            && optStr(v, "placeholder", out.placeholder) && optColour(v, "placeholderColor", out.placeholderColor)
            && nonNegative(v, "maxLength", out.maxLength) && boolean(v, "password", out.password);
        ok = ok && images(v, out) && boolean(v, "scale9", out.scale9) && optQuad(v, "capInsets", out.capInsets)
            && optStr(v, "titleText", out.titleText) && optStr(v, "titleFontName", out.titleFontName)
            && optNumber(v, "titleFontSize", out.titleFontSize) && optColour(v, "titleColor", out.titleColor);
        ok = ok && choice(v, "backgroundType", out.backgroundType, {"none", "solid"})
            && colour(v, "backgroundColor", out.backgroundColor, nullptr)
            && byteValue(v, "backgroundOpacity", out.backgroundOpacity) && optBoolean(v, "clipping", out.clipping)
            && nonNegative(v, "itemWidth", out.itemWidth) && nonNegative(v, "itemHeight", out.itemHeight)
            && startChar(v, out.startChar) && boolean(v, "selected", out.selected) && percent(v, out.percent)
            && choice(v, "direction", out.barDirection, {"left", "right", "vertical", "horizontal", "both", "none"});
        if (!ok) {
            return false;
        }
        // One member name serves two classes: a loading bar fills left or right, a scroll view
        // scrolls along an axis.
        if (out.className == "LoadingBar") {
            if (out.barDirection != "" && out.barDirection != "left" && out.barDirection != "right") {
                return fail("LoadingBar direction must be \"left\" or \"right\"");
            }
        } else {
            // A ScrollView with "direction": "vertical" ends up with direction "vertical" and an
            // empty barDirection. The value was already checked against the combined list, so just
            // the two LoadingBar words are left to refuse.
            out.direction = out.barDirection;
            out.barDirection.clear();
            if (out.direction == "left" || out.direction == "right") {
                return fail("direction \"" + out.direction + "\" is only for LoadingBar");
            }
        }
        ok = optPair(v, "innerSize", out.innerSize) && boolean(v, "bounce", out.bounce)
            && optNumber(v, "itemMargin", out.itemMargin)
            && choice(v, "gravity", out.gravity,
                      {"left", "right", "centerHorizontal", "top", "bottom", "centerVertical"});
        if (!ok) {
            return false;
        }
        const auto it = v.FindMember("children");
        if (it != v.MemberEnd()) {
            if (!it->value.IsArray()) {
                return fail("\"children\" is not an array");
            }
            out.children.reserve(it->value.Size());
            for (const Value& child : it->value.GetArray()) {
                // The child is built in place and filled through back(). The recursive call
                // appends only to the child's own list, so this reference stays valid while it
                // runs.
                out.children.emplace_back();
                if (!widget(child, out.children.back(), depth + 1)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Returns false so that callers can record the reason and leave in one statement.
    bool fail(const std::string& why)
    {
        m_error = why;
        return false;
    }

private:
    static const Value* find(const Value& v, const char* key)
    {
        const auto it = v.FindMember(key);
        // The pointer refers into the parsed document and is good only as long as that lives. Null
        // means absent; a member present with a JSON null is found, and then fails the reader's
        // type check.
        return it == v.MemberEnd() ? nullptr : &it->value;
    }

    bool wrongType(const char* key, const char* expected)
    {
        return fail(std::string("\"") + key + "\" is not " + expected);
    }

    static bool finiteNumber(const Value& v) { return v.IsNumber() && std::isfinite(v.GetDouble()); }

    // A finite number as the float the widgets take, clamped first: a double beyond the float
    // range does not convert at all, and a huge size would overflow later integer conversions.
    static float clamped(const Value& v)
    {
        return static_cast<float>(std::clamp(v.GetDouble(), -static_cast<double>(kMaxLayoutValue),
                                             static_cast<double>(kMaxLayoutValue)));
    }

    // An absent member is an error only when `required` is set; otherwise `out` keeps the value it
    // came with.
    bool str(const Value& v, const char* key, std::string& out, bool required = false)
    {
        const Value* m = find(v, key);
        if (m == nullptr) {
            return required ? fail(std::string("missing \"") + key + "\"") : true;
        }
        if (!m->IsString()) {
            return wrongType(key, "a string");
        }
        // The length is passed along because a JSON string may hold a zero character, at which a
        // plain C string would end.
        out.assign(m->GetString(), m->GetStringLength());
        return true;
    }

    // An optional member: absent leaves `out` empty, present must pass `read`.
    template <typename T, typename Read>
    bool optionalMember(const Value& v, const char* key, std::optional<T>& out, Read read)
    {
        if (find(v, key) == nullptr) {
            return true;
        }
        // Read into a local first, so that a refused value leaves `out` unchanged. `read` looks
        // the key up again, and by now it is known to be there.
        T value{};
        if (!read(value)) {
            return false;
        }
        out = std::move(value);
        return true;
    }

    bool optStr(const Value& v, const char* key, std::optional<std::string>& out)
    {
        return optionalMember(v, key, out, [&](std::string& s) { return str(v, key, s); });
    }

    bool integer(const Value& v, const char* key, int& out)
    {
        const Value* m = find(v, key);
        if (m == nullptr) {
            return true;
        }
        // IsInt refuses a number written as 5.0 as well as one too large for an int, such as
        // 3000000000; nothing is rounded or cut.
        if (!m->IsInt()) {
            return wrongType(key, "an int");
        }
        out = m->GetInt();
        return true;
    }

    bool nonNegative(const Value& v, const char* key, int& out)
    {
        if (!integer(v, key, out)) {
            return false;
        }
        // Tests `out` whether or not the key was present, so the preset value must not be negative
        // either.
        return out >= 0 ? true : fail(std::string("\"") + key + "\" is negative");
    }

    // Both ends are allowed: with 0 and 255, the value 255 passes and 256 fails. As the test also
    // runs for an absent key, the preset in `out` has to lie within the range.
    bool ranged(const Value& v, const char* key, int& out, int low, int high)
    {
        if (!integer(v, key, out)) {
            return false;
        }
        return (out >= low && out <= high)
            ? true
            : fail(std::string("\"") + key + "\" is outside " + std::to_string(low) + ".." + std::to_string(high));
    }

    bool byteValue(const Value& v, const char* key, int& out) { return ranged(v, key, out, 0, 255); }

    bool percent(const Value& v, int& out) { return ranged(v, "percent", out, 0, 100); }

    bool number(const Value& v, const char* key, float& out)
    {
        const Value* m = find(v, key);
        if (m == nullptr) {
            return true;
        }
        // Has to come before clamped(), because std::clamp gives no useful result for a NaN.
        if (!finiteNumber(*m)) {
            return wrongType(key, "a number");
        }
        out = clamped(*m);
        return true;
    }

    bool optNumber(const Value& v, const char* key, std::optional<float>& out)
    {
        return optionalMember(v, key, out, [&](float& f) { return number(v, key, f); });
    }

    bool boolean(const Value& v, const char* key, bool& out)
    {
        const Value* m = find(v, key);
        if (m == nullptr) {
            return true;
        }
        if (!m->IsBool()) {
            return wrongType(key, "a bool");
        }
        out = m->GetBool();
        return true;
    }

    bool optBoolean(const Value& v, const char* key, std::optional<bool>& out)
    {
        return optionalMember(v, key, out, [&](bool& b) { return boolean(v, key, b); });
    }

    template <size_t N>
    bool numbers(const Value& v, const char* key, std::array<float, N>& out)
    {
        const Value* m = find(v, key);
        if (m == nullptr) {
            return true;
        }
        // The length must match exactly; a pair with three entries is refused rather than cut. The
        // two messages cover the sizes in use, 2 and 4, so another N needs its own wording.
        if (!m->IsArray() || m->Size() != N) {
            return wrongType(key, N == 2 ? "an array of two numbers" : "an array of four numbers");
        }
        for (size_t i = 0; i < N; ++i) {
            const Value& e = (*m)[static_cast<rapidjson::SizeType>(i)];
            if (!finiteNumber(e)) {
                return wrongType(key, "an array of numbers");
            }
            // Entries are stored as they are read, so a bad second entry leaves the first already
            // written.
            out[i] = clamped(e);
        }
        return true;
    }

    bool pair(const Value& v, const char* key, std::array<float, 2>& out) { return numbers(v, key, out); }

    bool optPair(const Value& v, const char* key, std::optional<std::array<float, 2>>& out)
    {
        return optionalMember(v, key, out, [&](std::array<float, 2>& a) { return numbers(v, key, a); });
    }

    bool optQuad(const Value& v, const char* key, std::optional<std::array<float, 4>>& out)
    {
        return optionalMember(v, key, out, [&](std::array<float, 4>& a) { return numbers(v, key, a); });
    }

    // Accepts one number for both axes or a pair: 2 gives (2, 2), and [2, 3] gives (2, 3).
    // Anything else goes on to pair(), which supplies the error.
    bool scale(const Value& v, std::array<float, 2>& out)
    {
        const Value* m = find(v, "scale");
        if (m != nullptr && finiteNumber(*m)) {
            out[0] = out[1] = clamped(*m);
            return true;
        }
        return pair(v, "scale", out);
    }

    bool colour(const Value& v, const char* key, std::array<int, 3>& out, bool* present)
    {
        const Value* m = find(v, key);
        if (m == nullptr) {
            return true;
        }
        if (!m->IsArray() || m->Size() != 3) {
            return wrongType(key, "an array of three ints");
        }
        for (rapidjson::SizeType i = 0; i < 3; ++i) {
            const Value& e = (*m)[i];
            // Colour parts out of range are refused, not clamped as sizes are: 256 is an error.
            if (!e.IsInt() || e.GetInt() < 0 || e.GetInt() > 255) {
                return wrongType(key, "an array of three ints 0..255");
            }
            out[i] = e.GetInt();
        }
        // Set only after all three parts have passed, so the flag never goes with a half-read
        // colour. Callers that don't need to tell absent from present pass null.
        if (present != nullptr) {
            *present = true;
        }
        return true;
    }

    bool optColour(const Value& v, const char* key, std::optional<std::array<int, 3>>& out)
    {
        std::array<int, 3> c{};
        bool present = false;
        if (!colour(v, key, c, &present)) {
            return false;
        }
        if (present) {
            // Absent and valid both return true from colour(); the flag tells them apart, so an
            // absent colour leaves the optional as it was instead of setting it to black.
            out = c;
        }
        return true;
    }

    bool choice(const Value& v, const char* key, std::string& out, std::initializer_list<std::string_view> allowed)
    {
        if (!str(v, key, out)) {
            return false;
        }
        // An empty string passes although it is not in the list, and stands for no choice made. An
        // absent key leaves the preset, which goes through the same test.
        if (out.empty() || std::find(allowed.begin(), allowed.end(), out) != allowed.end()) {
            return true;
        }
        return fail(std::string("\"") + key + "\" has the unknown value \"" + out + "\"");
    }

    bool images(const Value& v, WidgetDesc& out)
    {
        // Entries follow the order of kImageRoles, not that of the file, and each role is added at
        // most once.
        for (std::string_view role : kImageRoles) {
            const std::string key(role);
            std::string file;
            if (!str(v, key.c_str(), file)) {
                return false;
            }
            // An empty file name is treated like an absent one, so the list holds only roles with
            // a file.
            if (!file.empty()) {
                out.images.emplace_back(key, std::move(file));
            }
        }
        return true;
    }

    bool startChar(const Value& v, std::string& out)
    {
        if (!str(v, "startChar", out)) {
            return false;
        }
        // size() counts bytes, so "0" passes and "é", two bytes in UTF-8, does not. When the key
        // is absent the preset is tested, and must be one byte long too.
        return out.size() == 1 ? true : fail("\"startChar\" is not one character");
    }

    // The string belongs to the caller of parseLayout and must outlive the Converter. It is
    // written only on failure, so after a success it still holds whatever was there before.
    std::string& m_error;
};

} // namespace

// Returns a reference into `images`, which a change to that list can invalidate. A role without a
// file yields the shared empty string, so callers can test empty() and need no null check.
const std::string& WidgetDesc::image(std::string_view role) const
{
    static const std::string none;
    for (const auto& [r, file] : images) {
        if (r == role) {
            return file;
        }
    }
    return none;
}

bool isKnownWidgetClass(std::string_view className)
{
    return std::find(std::begin(kClasses), std::end(kClasses), className) != std::end(kClasses);
}

// `error` has meaning only when this returns false, and `out` only when it returns true.
bool parseLayout(std::string_view text, LayoutDesc& out, std::string& error)
{
    rapidjson::Document doc;
    const json::Refusal refusal = json::parseUntrusted(text, kMaxLayoutFileBytes, doc);
    if (refusal != json::Refusal::None) {
        // The document is passed along with the refusal, so the description has to be made while
        // doc still exists.
        error = json::describeRefusal(refusal, doc, kMaxLayoutFileBytes);
        return false;
    }
    Converter conv(error);
    if (!doc.IsObject()) {
        return conv.fail("the top level is not an object");
    }
    const rapidjson::Value& top = doc;
    const auto version = top.FindMember("version");
    // A layout without a version is accepted; one that gives it must have the integer 1, so "1" as
    // a string fails.
    if (version != top.MemberEnd()) {
        if (!version->value.IsInt() || version->value.GetInt() != 1) {
            return conv.fail("unsupported \"version\"");
        }
    }
    const auto root = top.FindMember("root");
    if (root == top.MemberEnd()) {
        return conv.fail("missing \"root\"");
    }
    // Clears what an earlier use left in `out`, since absent members keep the target's value. The
    // failures above return before this and leave the caller's layout untouched.
    out = LayoutDesc{};
    return conv.widget(root->value, out.root, 1);
}

} // namespace engine::ui
