#pragma once
// Frame animations: a list of sprite frames shown one after another with a delay per frame,
// played a number of loops by the Animate action; and the cache of animations by name.

#include "engine/scene/Actions.h"
#include "engine/scene/SpriteFrame.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class Sprite;

class Animation : public Ref {
public:
    static Animation* create();
    // Frames with one delay each; loops = how many times Animate plays them (at least 1).
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& filename);
    // A rectangle cut from a sheet image (pixels, origin top-left).
    void addSpriteFrameWithFileAndRect(const std::string& filename, const Rect& rect);

    const std::vector<SpriteFrame*>& getFrames() const { return m_frames; }
    void setDelayPerUnit(float delay) { m_delay = delay < 0 ? 0 : delay; }
    float getDelayPerUnit() const { return m_delay; }
    void setLoops(unsigned loops) { m_loops = loops == 0 ? 1 : loops; }
    unsigned getLoops() const { return m_loops; }
    // Shows the first frame again when the animation ends.
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    bool getRestoreOriginalFrame() const { return m_restore; }
    // One pass over the frames.
    float getDuration() const { return m_delay * static_cast<float>(m_frames.size()); }

private:
    Animation() = default;
    std::vector<SpriteFrame*> m_frames;   // retained
    float m_delay = 0;
    unsigned m_loops = 1;
    bool m_restore = false;
};

// Shows the animation's frames on the sprite it runs on.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* getAnimation() const { return m_animation; }
    // The index of the frame last shown, -1 before the first.
    int getCurrentFrameIndex() const { return m_shown; }

private:
    explicit Animate(Animation* animation);
    Animation* m_animation;   // retained
    SpriteFrame* m_original = nullptr;   // retained while running
    int m_shown = -1;
};

class AnimationCache {
public:
    static AnimationCache* getInstance();
    void addAnimation(Animation* animation, const std::string& name);
    // Null when absent.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);

private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> m_animations;
};

} // namespace engine
