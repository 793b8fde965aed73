/*
 * Builds the nested frame that a dialog's widgets sit in, with small factories for the buttons,
 * labels and pictures placed on it. A derived dialog sets its own scale and position, calls
 * buildFrame, and adds its widgets after that, because building clears all children and reads the
 * placement once. Touches on the panel stop there, while those beside it reach the full layout and
 * end in the onTouchOutside hook.
 */
#include "table/TableDialog.h"

#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace table {

namespace {

// Touches are swallowed whether or not onEnd is given, so an empty callback makes a plain barrier.
// The line is kept as a bare pointer and read at touch time, so it must outlive the layout, as
// buildFrame's string literals do.
engine::ui::Layout* swallowingLayout(const engine::Size& size, const std::string& logTag, const char* line,
                                     std::function<void()> onEnd)
{
    engine::ui::Layout* layout = engine::ui::Layout::create();
    layout->setContentSize(size);
    layout->setTouchEnabled(true);
    layout->setSwallowTouches(true);
    layout->addTouchEventListener([logTag, line, onEnd = std::move(onEnd)](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::ENDED) {
            return;
        }
        ZTInfo(logTag.c_str(), "%s", line);
        if (onEnd) {
            onEnd();
        }
    });
    return layout;
}

} // namespace

// Gives a zero size before the first buildFrame.
engine::Size TableDialog::panelSize() const
{
    return m_pPanel != nullptr ? m_pPanel->getContentSize() : engine::Size{};
}

void TableDialog::buildFrame(const std::string& logTag, const std::string& background, engine::Size size, float scale)
{
    removeAllChildren();
    m_logTag = logTag;
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    setContentSize(visible);
    // A table may place the dialog and shrink it; the layer that swallows touches still covers
    // the whole screen, and the panel sits in the middle of the screen.
    const float shrink = getScale() > 0 ? getScale() : 1.0f;
    const engine::Vec2 place = getPosition();
    // Dividing by the scale cancels it on screen: with a visible width of 1280 and a scale of 0.8
    // the layout is 1600 wide and shows as 1280. A dialog placed at x = 100 likewise puts it at
    // -125, which scales back to -100.
    m_pFull = swallowingLayout({visible.width / shrink, visible.height / shrink}, logTag, "click full layout",
                               [this] { onTouchOutside(); });
    m_pFull->setPosition(-place.x / shrink, -place.y / shrink);
    addChild(m_pFull, 0, kFullTag);

    engine::Sprite* bg = engine::Sprite::create(background);
    bg->setScale(scale);
    const engine::Size image{bg->getContentSize().width * scale, bg->getContentSize().height * scale};
    // Both sides must be positive for the given size to count; otherwise a 600 by 400 image at
    // scale 1.5 makes a 900 by 600 panel.
    const bool sized = size.width > 0 && size.height > 0;
    const engine::Size panel = sized ? size : image;
    m_pPanel = swallowingLayout(panel, logTag, "click bg layout", nullptr);
    m_pPanel->setAnchorPoint({0.5f, 0.5f});
    const engine::Vec2 centre = VisibleRect::center();
    // Divided by the scale too, since the panel's parent is the enlarged layout.
    m_pPanel->setPosition((centre.x - VisibleRect::leftBottom().x) / shrink, (centre.y - VisibleRect::leftBottom().y) / shrink);
    m_pFull->addChild(m_pPanel, 0, kPanelTag);
    if (sized) {
        bg->setAnchorPoint({0, 0});
        bg->setPosition(0, 0);
    } else {
        bg->setAnchorPoint({0.5f, 0.5f});
        bg->setPosition(panel.width / 2, panel.height / 2);
    }
    m_pPanel->addChild(bg, 0, kBackgroundTag);
    m_pBackground = bg;
}

void TableDialog::removeSoon()
{
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::RemoveSelf::create()));
}

engine::ui::Button* addDialogButton(engine::Node* parent, const std::string& normal, const std::string& pressed,
                                    const engine::Vec2& at, int tag, std::function<void()> onEnd, int z)
{
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed, pressed);
    button->setPosition(at);
    button->setTouchEnabled(true);
    // An empty onEnd is allowed and leaves a button that does nothing.
    button->addTouchEventListener([onEnd = std::move(onEnd)](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED && onEnd) {
            onEnd();
        }
    });
    parent->addChild(button, z, tag);
    return button;
}

engine::ui::Text* addDialogText(engine::Node* parent, const std::string& text, float size, const engine::Vec2& at,
                                const engine::Vec2& anchor, int tag, const engine::Color4B& colour, const std::string& font)
{
    engine::ui::Text* label = engine::ui::Text::create(text, font, size);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setTextColor(colour);
    parent->addChild(label, 1, tag);
    return label;
}

engine::Sprite* addDialogImage(engine::Node* parent, const std::string& file, const engine::Vec2& at,
                               const engine::Vec2& anchor, int z, int tag)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, z, tag);
    return sprite;
}

} // namespace table
