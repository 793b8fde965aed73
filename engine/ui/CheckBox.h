/*
 * Declares three Widget subclasses that share one pattern: ImageSource members describe the
 * pictures, a small value member holds the state, and drawInto combines them on each draw without
 * changing either. Setters store the value and mark the widget changed; listeners hear only of
 * changes that come from touches. For cloning, createCloneInstance makes a blank widget of the
 * same class and copySpecialProperties fills in the images, value and any listener.
 */
#pragma once
// Check box, slider and loading bar: the widgets that hold a value.
//
// A check box toggles when a touch ends on it and reports SELECTED or UNSELECTED. A slider
// follows the touch along its bar from the touch's start and reports every change of percent.
// A loading bar only shows a percent.

#include "engine/scene/Actions.h"
#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// The checked state and the pressed look are independent: m_selected adds the cross, while the
// highlight swaps the background.
class CheckBox : public Widget {
public:
    // Names the state after the toggle.
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_UI_CREATE_FUNC(CheckBox)
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);
    // Resizes the box to the image unless the widget has a size of its own.
    void loadTextureBackGround(const std::string& file, TextureResType type = TextureResType::LOCAL);
    // Never affects the size; the cross is stretched over the whole box.
    void loadTextureFrontCross(const std::string& file, TextureResType type = TextureResType::LOCAL);

    // Setting the state by code reports nothing.
    void setSelected(bool selected) { m_selected = selected; markChanged(); }
    bool isSelected() const { return m_selected; }
    // There is one listener: a new one replaces the last, and an empty function turns reporting
    // off.
    void addEventListener(ccCheckBoxCallback callback) { m_callback = std::move(callback); }

    void drawInto(Canvas& canvas) const override;
    std::string getDescription() const override { return "CheckBox"; }

protected:
    CheckBox() = default;
    Widget* createCloneInstance() const override { return CheckBox::create(); }
    void copySpecialProperties(const Widget* model) override;
    // The place where a touch toggles the box; the base handling runs between the toggle and the
    // listener call.
    void releaseUpEvent() override;

private:
    // Empty pressed or disabled images are allowed, and drawing then falls back to the plain ones.
    ImageSource m_background, m_backgroundSelected, m_cross, m_backgroundDisabled, m_crossDisabled;
    bool m_selected = false;
    ccCheckBoxCallback m_callback;
};

// Holds a whole-number percent from 0 to a maximum that can be changed, so a larger maximum gives
// finer steps along the same bar.
class Slider : public Widget {
public:
    // ON_SLIDEBALL_DOWN precedes any ON_PERCENTAGE_CHANGED caused by the same touch start.
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using ccSliderCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_UI_CREATE_FUNC(Slider)
    bool init() override;

    // The bar sets the slider's size, and with it the distance a touch is measured against.
    void loadBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    // Shown only as far as the current percent; with no image that part is left out.
    void loadProgressBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);

    // Clamped to 0..max percent. Setting it by code reports nothing.
    void setPercent(int percent);
    int getPercent() const { return m_percent; }
    // Values below 1 are raised to 1, and the current percent is clamped again without a report.
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return m_maxPercent; }
    void addEventListener(ccSliderCallback callback) { m_callback = std::move(callback); }

    // The ball may stick out of the bar: touches within its height count.
    bool hitTest(const Vec2& worldPoint) const override;
    // Moves the ball to the touch at once, with no need to grab the ball itself.
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;

    void drawInto(Canvas& canvas) const override;
    std::string getDescription() const override { return "Slider"; }

protected:
    Slider() = default;
    Widget* createCloneInstance() const override { return Slider::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    // Converts a touch position to a percent and reports it only if it differs from the stored
    // one.
    void followTouch(const Vec2& worldPoint);
    // Does nothing without a listener. The handler may release the slider, so callers that go on
    // using it must hold a reference.
    void report(EventType type);

    ImageSource m_bar, m_progress, m_ball, m_ballPressed, m_ballDisabled;
    // Stays within 0..m_maxPercent, which drawInto relies on to keep the ball and progress on the
    // bar.
    int m_percent = 0;
    int m_maxPercent = 100;
    ccSliderCallback m_callback;
};

// Being a ProgressTarget as well lets progress actions drive the fill; their values go through the
// same clamping as setPercent.
class LoadingBar : public Widget, public ProgressTarget {
public:
    enum class Direction { LEFT, RIGHT };

    ENGINE_UI_CREATE_FUNC(LoadingBar)
    static LoadingBar* create(const std::string& file, float percent = 0);
    bool init() override;

    // Also sizes the bar to the image while automatic sizing is on.
    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return m_image.name; }
    // Limited to 0..100; NaN and infinities count as 0.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    // For ProgressTo and ProgressFromTo.
    void setPercentage(float percentage) override { setPercent(percentage); }
    float getPercentage() const override { return m_percent; }
    // LEFT fills from the left edge.
    void setDirection(Direction d) { m_direction = d; markChanged(); }
    Direction getDirection() const { return m_direction; }

    // Draws nothing at 0 percent, as there is no separate background image.
    void drawInto(Canvas& canvas) const override;
    std::string getDescription() const override { return "LoadingBar"; }

protected:
    LoadingBar() = default;
    Widget* createCloneInstance() const override { return LoadingBar::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    ImageSource m_image;
    // A float, unlike the slider's percent, so an animated fill can advance by fractions.
    float m_percent = 0;
    Direction m_direction = Direction::LEFT;
};

} // namespace engine::ui
