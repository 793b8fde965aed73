/*
 * Turns a parsed layout description into a live widget tree. Text goes through parseLayout first,
 * and createWidget runs only if that succeeds, so a refused file leaves no half-built tree. For
 * each description, createWidget makes the widget of its class, applies the properties shared by
 * all classes, then builds each child with its whole subtree before attaching it. Class settings
 * come first, so a shared property set afterwards has the last word. The text and file entry
 * points log a failure and return an empty Layout in its place.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// The cast keeps only the low eight bits, so components must already lie in 0..255: 256 would
// become 0, and -1 would become 255.
Color3B colour(const std::array<int, 3>& c)
{
    return Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
}

Size size2(const std::array<float, 2>& a)
{
    return Size(a[0], a[1]);
}

// The empty string, meaning the file gave no alignment, falls through to Left, as does an unlisted
// word.
TextHAlign hAlign(const std::string& s)
{
    return s == "center" ? TextHAlign::Center : s == "right" ? TextHAlign::Right : TextHAlign::Left;
}

TextVAlign vAlign(const std::string& s)
{
    return s == "center" ? TextVAlign::Center : s == "bottom" ? TextVAlign::Bottom : TextVAlign::Top;
}

// An absent capInsets becomes the zero rectangle, so the widget cannot tell it from four zeros
// written in the file.
Rect insets(const WidgetDesc& d)
{
    if (!d.capInsets) {
        return Rect::ZERO;
    }
    const auto& c = *d.capInsets;
    return Rect(c[0], c[1], c[2], c[3]);
}

// Vertical is the fallback for both an absent and an unlisted direction.
ScrollView::Direction direction(const std::string& s)
{
    if (s == "horizontal") {
        return ScrollView::Direction::HORIZONTAL;
    }
    if (s == "both") {
        return ScrollView::Direction::BOTH;
    }
    if (s == "none") {
        return ScrollView::Direction::NONE;
    }
    return ScrollView::Direction::VERTICAL;
}

// A gravity named in the file is passed on whatever the list's axis. Without one, items are
// centred across the scroll axis: a horizontal list gets CENTER_VERTICAL, any other direction
// CENTER_HORIZONTAL.
ListView::Gravity gravity(const std::string& s, bool horizontal)
{
    if (s == "left") return ListView::Gravity::LEFT;
    if (s == "right") return ListView::Gravity::RIGHT;
    if (s == "top") return ListView::Gravity::TOP;
    if (s == "bottom") return ListView::Gravity::BOTTOM;
    if (s == "centerVertical") return ListView::Gravity::CENTER_VERTICAL;
    if (s == "centerHorizontal") return ListView::Gravity::CENTER_HORIZONTAL;
    return horizontal ? ListView::Gravity::CENTER_VERTICAL : ListView::Gravity::CENTER_HORIZONTAL;
}

// Makes the widget for one description and sets only what is particular to its class. Shared
// properties and children are left to applyCommon and createWidget, so a new class needs just a
// branch here.
Widget* makeWidget(const WidgetDesc& d)
{
    const std::string& c = d.className;
    if (c == "Layout") {
        auto* l = Layout::create();
        if (d.backgroundType == "solid") {
            l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        }
        l->setBackGroundColor(colour(d.backgroundColor));
        l->setBackGroundColorOpacity(static_cast<uint8_t>(d.backgroundOpacity));
        if (!d.image("backgroundImage").empty()) {
            l->setBackGroundImage(d.image("backgroundImage"));
        }
        // A plain Layout does not clip unless the file asks for it; the scroll views below default
        // the other way.
        l->setClippingEnabled(d.clipping.value_or(false));
        return l;
    }
    if (c == "Button") {
        auto* b = Button::create();
        b->setScale9Enabled(d.scale9);
        b->setCapInsets(insets(d));
        b->loadTextures(d.image("normal"), d.image("pressed"), d.image("disabled"));
        // Each title property is set only if the file gave it, which leaves the button's own
        // defaults in force for the others.
        if (d.titleText) b->setTitleText(*d.titleText);
        if (d.titleFontName) b->setTitleFontName(*d.titleFontName);
        if (d.titleFontSize) b->setTitleFontSize(*d.titleFontSize);
        if (d.titleColor) b->setTitleColor(colour(*d.titleColor));
        return b;
    }
    if (c == "ImageView") {
        auto* v = ImageView::create();
        v->setScale9Enabled(d.scale9);
        v->setCapInsets(insets(d));
        v->loadTexture(d.image("image"));
        return v;
    }
    if (c == "Text") {
        auto* t = Text::create();
        if (d.fontName) t->setFontName(*d.fontName);
        if (d.fontSize) t->setFontSize(*d.fontSize);
        if (d.textAreaSize) t->setTextAreaSize(size2(*d.textAreaSize));
        t->setTextHorizontalAlignment(hAlign(d.hAlign));
        t->setTextVerticalAlignment(vAlign(d.vAlign));
        t->setString(d.text.value_or(""));
        return t;
    }
    if (c == "TextAtlas") {
        return TextAtlas::create(d.text.value_or(""), d.image("charMap"), d.itemWidth, d.itemHeight, d.startChar);
    }
    if (c == "TextBMFont") {
        return TextBMFont::create(d.text.value_or(""), d.image("fntFile"));
    }
    if (c == "CheckBox") {
        auto* cb = CheckBox::create(d.image("background"), d.image("backgroundSelected"), d.image("cross"),
                                    d.image("backgroundDisabled"), d.image("crossDisabled"));
        cb->setSelected(d.selected);
        return cb;
    }
    if (c == "Slider") {
        auto* s = Slider::create();
        s->loadBarTexture(d.image("bar"));
        s->loadProgressBarTexture(d.image("progressBar"));
        s->loadSlidBallTextures(d.image("ball"), d.image("ballPressed"), d.image("ballDisabled"));
        s->setPercent(d.percent);
        return s;
    }
    if (c == "LoadingBar") {
        auto* b = LoadingBar::create(d.image("image"), static_cast<float>(d.percent));
        b->setDirection(d.barDirection == "right" ? LoadingBar::Direction::RIGHT : LoadingBar::Direction::LEFT);
        return b;
    }
    if (c == "ScrollView" || c == "ListView" || c == "PageView") {
        // The casts give the conditional expression one type, since ListView* and PageView* do not
        // convert to each other.
        ScrollView* s = c == "ScrollView" ? ScrollView::create()
                      : c == "ListView"   ? static_cast<ScrollView*>(ListView::create())
                                          : static_cast<ScrollView*>(PageView::create());
        // direction() turns an absent value into VERTICAL, so calling it for a PageView would
        // force that axis on pages whose file names none.
        if (c != "PageView") {
            s->setDirection(direction(d.direction));
        }
        s->setBounceEnabled(d.bounce);
        s->setClippingEnabled(d.clipping.value_or(true));
        if (d.backgroundType == "solid") {
            s->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        }
        s->setBackGroundColor(colour(d.backgroundColor));
        s->setBackGroundColorOpacity(static_cast<uint8_t>(d.backgroundOpacity));
        if (auto* l = dynamic_cast<ListView*>(s)) {
            l->setDirection(direction(d.direction));
            // Gravity depends on the mapped direction: "horizontal" with no gravity gives
            // CENTER_VERTICAL.
            l->setGravity(gravity(d.gravity, direction(d.direction) == ScrollView::Direction::HORIZONTAL));
            l->setItemsMargin(d.itemMargin.value_or(0));
        }
        return s;
    }
    if (c == "TextField") {
        // The edit box takes its size at creation, so a file without one gets 200 by 40. A given
        // size is set again in applyCommon.
        auto* e = EditBox::create(d.size ? size2(*d.size) : Size(200, 40), "");
        if (d.fontName) e->setFontName(*d.fontName);
        if (d.fontSize) e->setFontSize(*d.fontSize);
        if (d.placeholder) e->setPlaceHolder(*d.placeholder);
        if (d.placeholderColor) e->setPlaceholderFontColor(colour(*d.placeholderColor));
        e->setMaxLength(d.maxLength);
        if (d.password) e->setInputFlag(EditBox::InputFlag::PASSWORD);
        e->setText(d.text.value_or(""));
        return e;
    }
    // A class name matched by no branch still yields a plain Widget, which takes the shared
    // properties and children like any other.
    return Widget::create();
}

// Optional members are applied only when present, so the class default survives. The others are
// written every time, which means the defaults in WidgetDesc override whatever makeWidget's class
// set up.
void applyCommon(Widget* w, const WidgetDesc& d)
{
    w->setTag(d.tag);
    w->setName(d.name);
    w->setActionTag(d.actionTag);
    if (d.anchor) {
        w->setAnchorPoint(Vec2((*d.anchor)[0], (*d.anchor)[1]));
    }
    if (d.size) {
        // Content adaptation is turned off before the size is set, so that the widget keeps the
        // file's size and not that of its content.
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize(size2(*d.size));
    }
    w->setPosition(Vec2(d.position[0], d.position[1]));
    w->setVisible(d.visible);
    if (d.touchEnabled) {
        w->setTouchEnabled(*d.touchEnabled);
    }
    w->setEnabled(d.enabled);
    w->setBright(d.bright);
    w->setLocalZOrder(d.zOrder);
    w->setScaleX(d.scale[0]);
    w->setScaleY(d.scale[1]);
    w->setRotation(d.rotation);
    // color defaults to white, so hasColor is what separates a white written in the file from no
    // colour at all.
    if (d.hasColor) {
        w->setColor(colour(d.color));
    }
    w->setOpacity(static_cast<uint8_t>(d.opacity));
}

} // namespace

// The local static is initialised once, on the first call, and the instance is never deleted, so
// it stays usable during shutdown.
LayoutReader* LayoutReader::getInstance()
{
    static LayoutReader* instance = new LayoutReader();
    return instance;
}

// Recursion goes as deep as the description is nested.
Widget* LayoutReader::createWidget(const WidgetDesc& desc)
{
    Widget* w = makeWidget(desc);
    applyCommon(w, desc);
    // Lists and page views are ScrollViews too, so innerSize applies to them as well. It is set
    // before the children are attached.
    if (auto* s = dynamic_cast<ScrollView*>(w); s != nullptr && desc.innerSize) {
        s->setInnerContainerSize(size2(*desc.innerSize));
    }
    for (const WidgetDesc& childDesc : desc.children) {
        Widget* child = createWidget(childDesc);
        // A list takes every child as an item. A page view takes only Layout children as pages;
        // any other child is attached as an ordinary node, as under the remaining classes.
        if (auto* list = dynamic_cast<ListView*>(w)) {
            list->pushBackCustomItem(child);
        } else if (auto* pages = dynamic_cast<PageView*>(w); pages != nullptr && dynamic_cast<Layout*>(child) != nullptr) {
            pages->addPage(static_cast<Layout*>(child));
        } else {
            w->addChild(child, childDesc.zOrder, childDesc.tag);
        }
    }
    // The jump comes last, when the inner size and children are in place. Lists and page views are
    // left out.
    if (auto* s = dynamic_cast<ScrollView*>(w); s != nullptr && dynamic_cast<ListView*>(w) == nullptr
        && dynamic_cast<PageView*>(w) == nullptr) {
        s->jumpToTop();
    }
    return w;
}

Widget* LayoutReader::widgetFromJsonText(const std::string& text, const std::string& fileName)
{
    LayoutDesc desc;
    std::string error;
    // After a failed parse the contents of desc are unspecified, so it must not reach
    // createWidget.
    if (!parseLayout(text, desc, error)) {
        log::write(log::Priority::Error, "LayoutReader", "[Error]LayoutReader " + fileName + ": " + error);
        return Layout::create();
    }
    return createWidget(desc.root);
}

Widget* LayoutReader::widgetFromJsonFile(const std::string& fileName)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(fileName);
    if (full.empty()) {
        log::write(log::Priority::Error, "LayoutReader", "[Error]LayoutReader " + fileName + ": file not found");
        return Layout::create();
    }
    // The size is checked before reading, so an oversized file is never loaded into memory.
    const long long bytes = files->getFileSize(full);
    // A negative size counts as unreadable. The limit itself is allowed: 4194304 bytes pass, one
    // more is refused.
    if (bytes < 0 || static_cast<unsigned long long>(bytes) > kMaxLayoutFileBytes) {
        log::write(log::Priority::Error, "LayoutReader", "[Error]LayoutReader " + fileName + ": unreadable or too large");
        return Layout::create();
    }
    // The name as the caller gave it, not the resolved path, goes on to the log line.
    return widgetFromJsonText(files->getStringFromFile(full), fileName);
}

} // namespace engine::ui
