#pragma once
// The skeletal-animation stand-in. An armature is a node made from a registered definition
// (ArmatureDataManager); its animation plays one movement at a time, looping or once, and says
// which one and whether it is playing. Nothing is drawn. A movement played once ends after its
// length (frames at 60 per second) and reports COMPLETE; a looping one reports LOOP_COMPLETE at
// the end of every pass.

#include "engine/anim/ArmatureData.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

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
    float m_length = 0;
    float m_elapsed = 0;
    bool m_playing = false;
    bool m_paused = false;
    bool m_loop = false;
    int m_completedLoops = 0;
    float m_speed = 1;
    MovementCallback m_callback;
};

class Armature : public Node {
public:
    // Null when no added file defines the name.
    static Armature* create(const std::string& name);
    ~Armature() override;

    const std::string& getArmatureName() const { return m_definition.name; }
    const ArmatureDefinition& getDefinition() const { return m_definition; }
    ArmatureAnimation* getAnimation() { return &m_animation; }

    void onEnter() override;
    void update(float dt) override;

private:
    explicit Armature(ArmatureDefinition definition);
    ArmatureDefinition m_definition;
    ArmatureAnimation m_animation;
};

} // namespace engine
