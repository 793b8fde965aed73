#include "engine/anim/Armature.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr float kFramesPerSecond = 60;
} // namespace

void ArmatureAnimation::play(const std::string& movementName, int /*durationTo*/, int loop)
{
    const MovementData* m = m_owner->getDefinition().movement(movementName);
    if (m == nullptr) {
        log::write(log::Priority::Error, "Armature",
                   "[Error]Armature " + m_owner->getArmatureName() + " has no movement " + movementName);
        return;
    }
    m_movement = m->name;
    m_length = static_cast<float>(m->durationFrames) / kFramesPerSecond;
    m_loop = loop < 0 ? m->loop : loop > 0;
    m_elapsed = 0;
    m_completedLoops = 0;
    m_playing = true;
    m_paused = false;
    report(MovementEventType::START);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop)
{
    const auto& movements = m_owner->getDefinition().movements;
    if (index >= 0 && static_cast<size_t>(index) < movements.size()) {
        play(movements[static_cast<size_t>(index)].name, durationTo, loop);
    }
}

void ArmatureAnimation::stop()
{
    m_playing = false;
    m_paused = false;
}

int ArmatureAnimation::getMovementCount() const
{
    return static_cast<int>(m_owner->getDefinition().movements.size());
}

void ArmatureAnimation::report(MovementEventType type)
{
    if (m_callback) {
        auto callback = m_callback;
        callback(m_owner, type, m_movement);
    }
}

void ArmatureAnimation::advance(float dt)
{
    if (!isPlaying()) {
        return;
    }
    m_elapsed += dt * m_speed;
    if (m_length <= 0) {
        // A movement of no length ends at the first frame.
        if (!m_loop) {
            m_playing = false;
            report(MovementEventType::COMPLETE);
        }
        return;
    }
    while (m_playing && m_elapsed >= m_length) {
        m_elapsed -= m_length;
        ++m_completedLoops;
        if (m_loop) {
            report(MovementEventType::LOOP_COMPLETE);
        } else {
            m_playing = false;
            m_elapsed = m_length;
            report(MovementEventType::COMPLETE);
        }
    }
}

Armature* Armature::create(const std::string& name)
{
    const ArmatureDefinition* def = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (def == nullptr) {
        log::write(log::Priority::Error, "Armature", "[Error]Armature no armature named " + name);
        return nullptr;
    }
    auto* a = new Armature(*def);
    if (!a->init()) {
        a->release();
        return nullptr;
    }
    a->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    a->autorelease();
    return a;
}

Armature::Armature(ArmatureDefinition definition) : m_definition(std::move(definition)), m_animation(this) {}

Armature::~Armature() = default;

void Armature::onEnter()
{
    Node::onEnter();
    // The animation runs on the node's own per-frame update, so it ends with the node.
    scheduleUpdate();
}

void Armature::update(float dt)
{
    RefPtr<Armature> keep(this);
    m_animation.advance(dt);
}

} // namespace engine
