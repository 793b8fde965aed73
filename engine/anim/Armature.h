#pragma once
// The skeletal-animation stand-in. An armature is a node made from a registered definition
// (ArmatureDataManager); its animation plays one movement at a time, looping or once, and says
// which one and whether it is playing. A movement played once ends after its length (frames at
// the movement's rate, 60 per second unless the file speeds it up) and reports COMPLETE, keeping
// its last frame on screen; a looping one reports LOOP_COMPLETE at the end of every pass.
//
// The armature draws its bones' pictures posed at the current frame, keys interpolated, in the
// order of their z (then of the bones). Its content size is the box of its pictures at rest, so
// its anchor point places that box; before any movement plays it shows its bones at rest.

#include "engine/anim/ArmatureData.h"
#include "engine/platform/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class ArmatureAnimation {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string& movementID)>;

    // loop: -1 = the movement's own setting, 0 = once, 1 = looping. An unknown name does nothing
    // (and logs).
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    void stop();
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isLooping() const { return m_loop; }
    const std::string& getCurrentMovementID() const { return m_movement; }
    int getMovementCount() const;
    // Passes completed by the current movement.
    int getCompletedLoops() const { return m_completedLoops; }
    // Where the current movement is, in its frames (0 .. its length); 0 before any plays.
    float getCurrentFrame() const;
    void setSpeedScale(float scale) { m_speed = scale > 0 ? scale : 0; }
    float getSpeedScale() const { return m_speed; }
    void setMovementEventCallFunc(MovementCallback callback) { m_callback = std::move(callback); }

    void advance(float dt);

private:
    friend class Armature;
    explicit ArmatureAnimation(Armature* owner) : m_owner(owner) {}
    void report(MovementEventType type);

    Armature* m_owner;
    std::string m_movement;
    const MovementData* m_data = nullptr;   // in the owner's definition
    float m_fps = 60;
    float m_length = 0;
    float m_elapsed = 0;
    bool m_playing = false;
    bool m_paused = false;
    bool m_loop = false;
    int m_completedLoops = 0;
    float m_speed = 1;
    MovementCallback m_callback;
};

// A bone's place at one moment, in the armature's own space (before the content offset).
struct BonePose {
    AffineTransform world;
    float alpha = 1;
    int z = 0;
    int displayIndex = 0;   // -1: no picture
};

class Armature : public Node, public Drawable {
public:
    // Null when no added file defines the name.
    static Armature* create(const std::string& name);
    ~Armature() override;

    const std::string& getArmatureName() const { return m_definition.name; }
    const ArmatureDefinition& getDefinition() const { return m_definition; }
    ArmatureAnimation* getAnimation() { return &m_animation; }

    void onEnter() override;
    void update(float dt) override;

    // Every bone's pose at the animation's current frame, in the definition's bone order.
    std::vector<BonePose> currentPose() const;
    void drawInto(Canvas& canvas) const override;
    void drawWithTransform(Canvas& canvas, const AffineTransform& world, float opacity) const override;

private:
    explicit Armature(ArmatureDefinition definition);
    void poseInto(std::vector<BonePose>& out) const;
    // The bind-pose box of the pictures: the content size and the offset of the armature's
    // origin inside it.
    void measure();

    ArmatureDefinition m_definition;
    ArmatureAnimation m_animation;
    std::vector<SpriteFrame*> m_frames;   // per bone and display, retained; null when missing
    std::vector<size_t> m_firstFrame;     // per bone, its first entry in m_frames
    Vec2 m_origin;                        // where armature space (0, 0) sits in the node
};

} // namespace engine
