/*
 * Implements three widgets that turn a stored value into a picture: a toggle, a draggable
 * percentage and a fill. Each takes its content size from one leading image (background, bar or
 * fill) while m_ignoreSize is set, and scales its drawing to that size. Touches reach the check
 * box through releaseUpEvent and the slider through onTouchBegan and onTouchMoved; both change the
 * value first and then call the listener. Listeners may run arbitrary code, so the widget holds a
 * reference to itself and calls a copy of the callback.
 */
#include "engine/ui/CheckBox.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// ---- CheckBox

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type)
{
    CheckBox* c = create();
    c->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
    return c;
}

bool CheckBox::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_ignoreSize = true;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type)
{
    markChanged();
    m_backgroundSelected = ImageSource{backgroundSelected, type};
    m_backgroundDisabled = ImageSource{backgroundDisabled, type};
    m_crossDisabled = ImageSource{crossDisabled, type};
    loadTextureFrontCross(cross, type);
    // Of the five images only the background can change the widget's size.
    loadTextureBackGround(background, type);
}

void CheckBox::loadTextureBackGround(const std::string& file, TextureResType type)
{
    markChanged();
    m_background = ImageSource{file, type};
    const Size s = m_background.size();
    // An image without a known size, or a widget with a size of its own, keeps the current content
    // size.
    if (m_ignoreSize && s != Size::ZERO) {
        setContentSize(s);
    }
}

void CheckBox::loadTextureFrontCross(const std::string& file, TextureResType type)
{
    markChanged();
    m_cross = ImageSource{file, type};
}

void CheckBox::releaseUpEvent()
{
    // A handler may drop the last outside reference to this box; `keep` holds it alive until the
    // method returns.
    RefPtr<CheckBox> keep(this);
    // Flipped before the base call, so handlers run from there already see the new state.
    m_selected = !m_selected;
    Widget::releaseUpEvent();
    if (m_callback) {
        // The handler may replace m_callback while it runs; the copy keeps the running function
        // intact.
        auto callback = m_callback;
        callback(this, m_selected ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

void CheckBox::drawInto(Canvas& canvas) const
{
    const Rect box(Vec2::ZERO, getContentSize());
    const Color3B tint = getDisplayedColor();
    const bool disabled = !isEnabled() || !isBright();
    const ImageSource* bg = &m_background;
    // The "selected" background stands for being pressed, not for being checked: it follows the
    // highlight, while m_selected only decides whether the cross is drawn. The disabled background
    // comes first if there is one.
    if (disabled && !m_backgroundDisabled.empty()) {
        bg = &m_backgroundDisabled;
    } else if (isHighlighted() && !m_backgroundSelected.empty()) {
        bg = &m_backgroundSelected;
    }
    bg->draw(canvas, box, tint);
    if (m_selected) {
        // A disabled box without a disabled cross still shows the ordinary cross, so its state
        // stays visible.
        const ImageSource* cross = disabled && !m_crossDisabled.empty() ? &m_crossDisabled : &m_cross;
        cross->draw(canvas, box, tint);
    }
}

void CheckBox::copySpecialProperties(const Widget* model)
{
    if (const auto* c = dynamic_cast<const CheckBox*>(model)) {
        m_background = c->m_background;
        m_backgroundSelected = c->m_backgroundSelected;
        m_cross = c->m_cross;
        m_backgroundDisabled = c->m_backgroundDisabled;
        m_crossDisabled = c->m_crossDisabled;
        m_selected = c->m_selected;
        // The clone shares the listener's function but passes itself as the sender.
        m_callback = c->m_callback;
    }
}

// ---- Slider

bool Slider::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_ignoreSize = true;
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& file, TextureResType type)
{
    markChanged();
    m_bar = ImageSource{file, type};
    const Size s = m_bar.size();
    if (m_ignoreSize && s != Size::ZERO) {
        setContentSize(s);
    }
}

void Slider::loadProgressBarTexture(const std::string& file, TextureResType type)
{
    markChanged();
    m_progress = ImageSource{file, type};
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type)
{
    markChanged();
    m_ball = ImageSource{normal, type};
    m_ballPressed = ImageSource{pressed, type};
    m_ballDisabled = ImageSource{disabled, type};
}

void Slider::setMaxPercent(int maxPercent)
{
    markChanged();
    // A maximum of at least 1 keeps the division in drawInto defined.
    m_maxPercent = std::max(1, maxPercent);
    // Brings the percent back into the new range: 80 becomes 50 when the maximum drops to 50.
    setPercent(m_percent);
}

void Slider::setPercent(int percent)
{
    markChanged();
    m_percent = std::clamp(percent, 0, m_maxPercent);
}

bool Slider::hitTest(const Vec2& worldPoint) const
{
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    const float ballHeight = std::max(s.height, m_ball.size().height);
    // The overhang on each side: a bar 10 high with a ball 30 high gives 10, so touches count from
    // y = -10 to 20. A ball lower than the bar gives 0. The width is not extended, and the normal
    // ball image is the one measured.
    const float extra = (ballHeight - s.height) / 2;
    return Rect(0, -extra, s.width, s.height + 2 * extra).containsPoint(p);
}

void Slider::followTouch(const Vec2& worldPoint)
{
    const float width = getContentSize().width;
    // Without a width the position has no meaning, and the division below would fail.
    if (width <= 0) {
        return;
    }
    const float x = convertToNodeSpace(worldPoint).x;
    // Positions beyond either end are clamped, so the result is within 0..m_maxPercent. With width
    // 200 and maximum 10, x = 50 gives 0.25 * 10 = 2.5, which lround takes to 3.
    const int percent = static_cast<int>(std::lround(std::clamp(x / width, 0.f, 1.f) * static_cast<float>(m_maxPercent)));
    // Movement within the same percent is not reported.
    if (percent != m_percent) {
        m_percent = percent;
        report(EventType::ON_PERCENTAGE_CHANGED);
    }
}

void Slider::report(EventType type)
{
    if (m_callback) {
        auto callback = m_callback;
        callback(this, type);
    }
}

bool Slider::onTouchBegan(Touch* touch, Event* event)
{
    // When the base refuses the touch, nothing is reported and the percent stays.
    if (!Widget::onTouchBegan(touch, event)) {
        return false;
    }
    // Two reports may follow, and the first handler could release the slider before followTouch
    // uses it.
    RefPtr<Slider> keep(this);
    // Sent before the jump to the touched position, so this handler still reads the old percent.
    report(EventType::ON_SLIDEBALL_DOWN);
    followTouch(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event)
{
    RefPtr<Slider> keep(this);
    Widget::onTouchMoved(touch, event);
    // A slider keeps following a touch that wanders off its bar.
    setHighlighted(true);
    followTouch(touch->getLocation());
}

void Slider::drawInto(Canvas& canvas) const
{
    const Size& s = getContentSize();
    const Color3B tint = getDisplayedColor();
    m_bar.draw(canvas, Rect(0, 0, s.width, s.height), tint);
    const float fraction = static_cast<float>(m_percent) / static_cast<float>(m_maxPercent);
    if (!m_progress.empty() && fraction > 0) {
        const Size img = m_progress.size();
        // Source and target are cut by the same fraction, so the progress image is uncovered from
        // the left rather than squeezed.
        m_progress.drawPart(canvas, Rect(0, 0, img.width * fraction, img.height), Rect(0, 0, s.width * fraction, s.height),
                            tint);
    }
    const ImageSource* ball = &m_ball;
    if ((!isEnabled() || !isBright()) && !m_ballDisabled.empty()) {
        ball = &m_ballDisabled;
    } else if (isHighlighted() && !m_ballPressed.empty()) {
        ball = &m_ballPressed;
    }
    Size b = ball->size();
    // A ball image without a size is drawn in a square as high as the bar.
    if (b == Size::ZERO) {
        b = Size(s.height, s.height);
    }
    // The ball's centre marks the value: at 25 of 100 on a bar 200 wide, a ball 20 wide starts at
    // x = 40. At either end half of it sticks out.
    ball->draw(canvas, Rect(s.width * fraction - b.width / 2, (s.height - b.height) / 2, b.width, b.height), tint);
}

void Slider::copySpecialProperties(const Widget* model)
{
    if (const auto* sl = dynamic_cast<const Slider*>(model)) {
        m_bar = sl->m_bar;
        m_progress = sl->m_progress;
        m_ball = sl->m_ball;
        m_ballPressed = sl->m_ballPressed;
        m_ballDisabled = sl->m_ballDisabled;
        // Copied straight across, since the model's pair already obeys the range.
        m_maxPercent = sl->m_maxPercent;
        m_percent = sl->m_percent;
        m_callback = sl->m_callback;
    }
}

// ---- LoadingBar

LoadingBar* LoadingBar::create(const std::string& file, float percent)
{
    LoadingBar* b = create();
    b->loadTexture(file);
    b->setPercent(percent);
    return b;
}

bool LoadingBar::init()
{
    if (!Widget::init()) {
        return false;
    }
    // Unlike the other two widgets, init does not enable touch here.
    m_ignoreSize = true;
    return true;
}

void LoadingBar::loadTexture(const std::string& file, TextureResType type)
{
    markChanged();
    m_image = ImageSource{file, type};
    const Size s = m_image.size();
    if (m_ignoreSize && s != Size::ZERO) {
        setContentSize(s);
    }
}

void LoadingBar::setPercent(float percent)
{
    markChanged();
    // NaN would pass through clamp unchanged, so every non-finite value becomes 0, positive
    // infinity included.
    m_percent = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) : 0.f;
}

void LoadingBar::drawInto(Canvas& canvas) const
{
    const float fraction = m_percent / 100.f;
    if (fraction <= 0) {
        return;
    }
    const Size& s = getContentSize();
    Size img = m_image.size();
    // Without an image size, the crop is computed from the widget's own size.
    if (img == Size::ZERO) {
        img = s;
    }
    const float w = s.width * fraction;
    const float iw = img.width * fraction;
    if (m_direction == Direction::LEFT) {
        m_image.drawPart(canvas, Rect(0, 0, iw, img.height), Rect(0, 0, w, s.height), getDisplayedColor());
    } else {
        // Keeps the right end of both image and box: at 25 percent, a 100 wide image in a 200 wide
        // box is cut from x = 75, width 25, and drawn at x = 150, width 50.
        m_image.drawPart(canvas, Rect(img.width - iw, 0, iw, img.height), Rect(s.width - w, 0, w, s.height),
                         getDisplayedColor());
    }
}

void LoadingBar::copySpecialProperties(const Widget* model)
{
    if (const auto* b = dynamic_cast<const LoadingBar*>(model)) {
        m_image = b->m_image;
        m_percent = b->m_percent;
        m_direction = b->m_direction;
    }
}

} // namespace engine::ui
