/*
 * Plays a list of sprite frames on a sprite as a timed action and keeps animations by name for
 * reuse. Animation holds the frames and their timing; Animate retains it, fixes the total length
 * when built, and in update turns progress from 0 to 1 into a frame index. Frames are retained by
 * hand, so each stored pointer is paired with a release.
 */
#include "engine/anim/Animation.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation* Animation::create()
{
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    Animation* a = create();
    for (SpriteFrame* f : frames) {
        a->addSpriteFrame(f);
    }
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

Animation::~Animation()
{
    for (SpriteFrame* f : m_frames) {
        f->release();
    }
}

// Null is skipped, so a file that yields no frame makes the animation one frame shorter instead of
// leaving a hole for update to meet.
void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (frame != nullptr) {
        frame->retain();
        m_frames.push_back(frame);
    }
}

void Animation::addSpriteFrameWithFile(const std::string& filename)
{
    addSpriteFrame(SpriteFrame::create(filename));
}

void Animation::addSpriteFrameWithFileAndRect(const std::string& filename, const Rect& rect)
{
    addSpriteFrame(SpriteFrame::create(filename, rect));
}

Animate* Animate::create(Animation* animation)
{
    auto* a = new Animate(animation);
    a->autorelease();
    return a;
}

// The length is fixed here: 4 frames of 0.1 s in 2 loops give 0.8 s. Frames or loops changed later
// do not alter it, though update reads them afresh.
Animate::Animate(Animation* animation)
    : ActionInterval(animation != nullptr ? animation->getDuration() * static_cast<float>(animation->getLoops()) : 0)
    , m_animation(animation)
{
    if (m_animation != nullptr) {
        m_animation->retain();
    }
}

Animate::~Animate()
{
    if (m_animation != nullptr) {
        m_animation->release();
    }
    if (m_original != nullptr) {
        m_original->release();
    }
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_shown = -1;
    // An action started again lets go of the frame it kept from the earlier run.
    if (m_original != nullptr) {
        m_original->release();
        m_original = nullptr;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite != nullptr && sprite->getSpriteFrame() != nullptr) {
        m_original = sprite->getSpriteFrame();
        m_original->retain();
    }
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (sprite == nullptr || m_animation == nullptr || m_animation->getFrames().empty()) {
        return;
    }
    const auto& frames = m_animation->getFrames();
    const size_t count = frames.size();
    const unsigned loops = m_animation->getLoops();
    // Position in frames over all loops; the last frame holds at the very end.
    const double at = std::clamp(static_cast<double>(t), 0.0, 1.0) * static_cast<double>(count * loops);
    // With 4 frames and 2 loops, t = 0.7 gives 5.6, so index 5 and frame 5 % 4 = 1. At t = 1 the
    // index is 8, which the remainder would turn into frame 0, so frame 3 is taken instead.
    size_t index = static_cast<size_t>(std::floor(at));
    index = index >= count * loops ? count - 1 : index % count;
    if (static_cast<int>(index) != m_shown) {
        m_shown = static_cast<int>(index);
        sprite->setSpriteFrame(frames[index]);
    }
}

void Animate::stop()
{
    // Brings back the frame the sprite had at the start, which need not be the animation's first.
    // Done before the base stop, while the target is still at hand.
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget());
        sprite != nullptr && m_animation != nullptr && m_animation->getRestoreOriginalFrame() && m_original != nullptr) {
        sprite->setSpriteFrame(m_original);
    }
    ActionInterval::stop();
}

AnimationCache* AnimationCache::getInstance()
{
    static AnimationCache* instance = new AnimationCache();
    return instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (animation != nullptr) {
        m_animations[name] = RefPtr<Animation>(animation);
    }
}

// The pointer is borrowed: a caller that keeps it beyond the entry's removal or replacement has to
// retain it.
Animation* AnimationCache::getAnimation(const std::string& name) const
{
    const auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name)
{
    m_animations.erase(name);
}

} // namespace engine
