#pragma once
// The parsed form of a layout file (docs/layout-format.md), before any widget exists. Parsing is
// kept apart from building so that a malformed file is refused as a whole, before a single node is
// made, and so that the parser can be exercised without a scene.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct WidgetDesc {
    std::string className;

    int tag = -1;
    std::string name;
    int actionTag = 0;
    std::array<float, 2> position{0, 0};
    std::optional<std::array<float, 2>> anchor;
    std::optional<std::array<float, 2>> size;
    bool visible = true;
    std::optional<bool> touchEnabled;
    bool enabled = true;
    bool bright = true;
    int zOrder = 0;
    std::array<float, 2> scale{1, 1};
    float rotation = 0;
    std::array<int, 3> color{255, 255, 255};
    bool hasColor = false;
    int opacity = 255;

    // Texts.
    std::optional<std::string> text;
    std::optional<std::string> fontName;
    std::optional<float> fontSize;
    std::optional<std::array<float, 2>> textAreaSize;
    std::string hAlign;   // "", "left", "center", "right"
    std::string vAlign;   // "", "top", "center", "bottom"
    std::optional<std::string> placeholder;
    std::optional<std::array<int, 3>> placeholderColor;
    int maxLength = 0;
    bool password = false;

    // Images by role: "image", "normal", "pressed", "disabled", "background", "cross", ...
    std::vector<std::pair<std::string, std::string>> images;
    bool scale9 = false;
    std::optional<std::array<float, 4>> capInsets;

    // Button title.
    std::optional<std::string> titleText;
    std::optional<std::string> titleFontName;
    std::optional<float> titleFontSize;
    std::optional<std::array<int, 3>> titleColor;

    // Layout background.
    std::string backgroundType;   // "", "none", "solid"
    std::array<int, 3> backgroundColor{0, 0, 0};
    int backgroundOpacity = 255;
    std::optional<bool> clipping;

    // TextAtlas.
    int itemWidth = 0;
    int itemHeight = 0;
    std::string startChar = "0";

    // CheckBox, Slider, LoadingBar.
    bool selected = false;
    int percent = 0;
    std::string barDirection;   // LoadingBar: "", "left", "right"

    // ScrollView, ListView.
    std::string direction;   // "", "vertical", "horizontal", "both", "none"
    std::optional<std::array<float, 2>> innerSize;
    bool bounce = false;
    std::optional<float> itemMargin;
    std::string gravity;

    std::vector<WidgetDesc> children;

    // The image file for a role, or "" when the file names none.
    const std::string& image(std::string_view role) const;
};

struct LayoutDesc {
    int version = 1;
    WidgetDesc root;
};

// Parses the text of a layout file. On failure returns false and says why in `error`; `out` is
// then unspecified. Never reads past `text`.
bool parseLayout(std::string_view text, LayoutDesc& out, std::string& error);

// The classes the reader knows (docs/layout-format.md).
bool isKnownWidgetClass(std::string_view className);

inline constexpr int kMaxLayoutDepth = 64;
// Decimal members are clamped to +-this: far beyond any screen, and small enough that the
// renderer's and the measurer's integer conversions (pango units) can never overflow.
inline constexpr float kMaxLayoutValue = 100000.0f;
inline constexpr size_t kMaxLayoutFileBytes = 4u * 1024u * 1024u;

} // namespace engine::ui
