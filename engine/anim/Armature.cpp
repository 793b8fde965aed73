/*
 * Plays bone animations and draws the figure they move. ArmatureAnimation is the clock: play picks
 * a movement, advance moves the time on and reports loops and the end. Armature reads that time in
 * poseInto, which turns key frames into a matrix, depth, picture and alpha for each bone, for
 * measuring as well as drawing. Once the node is entered, its update drives the clock and marks
 * the node changed when the frame has moved. The definition is copied and the pictures are looked
 * up once, at construction.
 */
#include "engine/anim/Armature.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// A bone's matrix from its parts: the x axis turned by skewY and the y axis by skewX (clockwise,
// as the engine's rotation), each scaled, then moved to the position.
AffineTransform matrixOf(const BoneTransform& t)
{
    // The angles are in radians. Equal skews make a plain rotation: both at a quarter turn with
    // scale 1 give 0, -1, 1, 0, so the x axis points down and the y axis to the right.
    const float cx = std::cos(t.skewX);
    const float sx = std::sin(t.skewX);
    const float cy = std::cos(t.skewY);
    const float sy = std::sin(t.skewY);
    return {t.scaleX * cy, -t.scaleX * sy, t.scaleY * sx, t.scaleY * cx, t.x, t.y};
}

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// Places and angles add while scales multiply, so an offset of zeros with scale 1 leaves the bind
// pose as it is, and a bind scale of 0.5 with an offset of 2 gives 1.
BoneTransform combine(const BoneTransform& bind, const BoneTransform& offset)
{
    return {bind.x + offset.x,           bind.y + offset.y,           bind.skewX + offset.skewX,
            bind.skewY + offset.skewY,   bind.scaleX * offset.scaleX, bind.scaleY * offset.scaleY};
}

// The key values of a track at a frame: held before the first key and after the last, linear in
// between (or held, for a key that does not tween).
BoneKey sample(const std::vector<BoneKey>& keys, float frame)
{
    // The track must have at least one key and be sorted by frame. This finds the first key after
    // the frame: with keys at 0, 10 and 20, frame 10 gives 20, so the key before it is the one at
    // 10.
    const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                       [](float f, const BoneKey& k) { return f < static_cast<float>(k.frame); });
    if (next == keys.begin()) {
        return keys.front();
    }
    const BoneKey& from = *(next - 1);
    if (next == keys.end() || !from.tween) {
        return from;
    }
    const BoneKey& to = *next;
    // The later key lies past the frame and the earlier one does not, so the divisor is above
    // zero. Frame 14 between keys at 10 and 20 gives 0.4.
    const float t = (frame - static_cast<float>(from.frame)) / static_cast<float>(to.frame - from.frame);
    // Starting from a copy keeps the earlier key's picture and depth, which change at a key and
    // are not blended.
    BoneKey k = from;
    k.offset = {lerp(from.offset.x, to.offset.x, t),           lerp(from.offset.y, to.offset.y, t),
                lerp(from.offset.skewX, to.offset.skewX, t),   lerp(from.offset.skewY, to.offset.skewY, t),
                lerp(from.offset.scaleX, to.offset.scaleX, t), lerp(from.offset.scaleY, to.offset.scaleY, t)};
    k.alpha = lerp(from.alpha, to.alpha, t);
    return k;
}

} // namespace

// Starts from the beginning even if the same movement is running; an unknown name leaves the
// current one as it is. A negative loop takes the movement's own setting, 0 plays once and a
// positive number repeats without end.
void ArmatureAnimation::play(const std::string& movementName, int /*durationTo*/, int loop)
{
    const MovementData* m = m_owner->getDefinition().movement(movementName);
    if (m == nullptr) {
        log::write(log::Priority::Error, "Armature",
                   "[Error]Armature " + m_owner->getArmatureName() + " has no movement " + movementName);
        return;
    }
    m_movement = m->name;
    m_data = m;
    m_fps = m->framesPerSecond();
    m_length = static_cast<float>(m->durationFrames) / m_fps;
    m_loop = loop < 0 ? m->loop : loop > 0;
    m_elapsed = 0;
    m_completedLoops = 0;
    m_playing = true;
    m_paused = false;
    m_owner->markChanged();
    // Last, when the fields are all set, so a callback that calls play again is not overwritten by
    // this call.
    report(MovementEventType::START);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop)
{
    const auto& movements = m_owner->getDefinition().movements;
    if (index >= 0 && static_cast<size_t>(index) < movements.size()) {
        play(movements[static_cast<size_t>(index)].name, durationTo, loop);
    }
}

// The elapsed time stays, so the figure holds the pose it had; no event is reported.
void ArmatureAnimation::stop()
{
    m_playing = false;
    m_paused = false;
}

int ArmatureAnimation::getMovementCount() const
{
    return static_cast<int>(m_owner->getDefinition().movements.size());
}

float ArmatureAnimation::getCurrentFrame() const
{
    if (m_data == nullptr) {
        return 0;
    }
    return std::clamp(m_elapsed * m_fps, 0.0f, static_cast<float>(m_data->durationFrames));
}

void ArmatureAnimation::report(MovementEventType type)
{
    if (m_callback) {
        // A copy is called, because the callback may set another one and so destroy the function
        // while it runs.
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
    // Handled before the loop below, where taking away 0 would make no headway.
    if (m_length <= 0) {
        // A movement of no length ends at the first frame.
        if (!m_loop) {
            m_playing = false;
            report(MovementEventType::COMPLETE);
        }
        return;
    }
    // One tick may span several loops: a length of 0.5 and 1.2 elapsed report two and leave 0.2.
    // The state is read again each time, since a callback may have called stop or play.
    while (m_playing && m_elapsed >= m_length) {
        m_elapsed -= m_length;
        ++m_completedLoops;
        if (m_loop) {
            report(MovementEventType::LOOP_COMPLETE);
        } else {
            m_playing = false;
            // Put back to the full length before the report, so that the figure holds its last
            // frame and not the remainder.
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

// The pictures of all bones lie in one flat list, and m_firstFrame tells where each bone's begin:
// bones with 2, 0 and 3 pictures start at 0, 2 and 2. measure comes last because it reads both
// lists.
Armature::Armature(ArmatureDefinition definition) : m_definition(std::move(definition)), m_animation(this)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const BoneData& bone : m_definition.bones) {
        m_firstFrame.push_back(m_frames.size());
        for (const DisplayData& display : bone.displays) {
            SpriteFrame* frame = cache->getSpriteFrameByName(display.frameName);
            if (frame == nullptr) {
                log::write(log::Priority::Error, "Armature",
                           "[Error]Armature " + m_definition.name + " has no picture " + display.frameName);
            } else {
                frame->retain();
            }
            // A missing picture is stored as null, which keeps the later indices in step with the
            // displays.
            m_frames.push_back(frame);
        }
    }
    measure();
}

Armature::~Armature()
{
    for (SpriteFrame* frame : m_frames) {
        if (frame != nullptr) {
            frame->release();
        }
    }
}

void Armature::onEnter()
{
    Node::onEnter();
    // The animation runs on the node's own per-frame update, so it ends with the node.
    scheduleUpdate();
}

void Armature::update(float dt)
{
    // A callback run by advance may drop the last other reference to this node; this one keeps it
    // alive to the end of the method.
    RefPtr<Armature> keep(this);
    const MovementData* movement = m_animation.m_data;
    const float frame = m_animation.getCurrentFrame();
    m_animation.advance(dt);
    // A movement that holds its last frame, or is paused, draws the same pose again.
    if (m_animation.m_data != movement || m_animation.getCurrentFrame() != frame) {
        markChanged();
    }
}

void Armature::poseInto(std::vector<BonePose>& out) const
{
    const std::vector<BoneData>& bones = m_definition.bones;
    out.assign(bones.size(), BonePose{});
    std::vector<const BoneKey*> keyOf(bones.size(), nullptr);
    std::vector<BoneKey> keys;
    const MovementData* movement = m_animation.m_data;
    if (movement != nullptr) {
        keys.reserve(movement->tracks.size());
        const float frame = m_animation.getCurrentFrame();
        for (const BoneTrack& track : movement->tracks) {
            keys.push_back(sample(track.keys, frame));
        }
        // The pointers are taken in a second pass, once keys has stopped growing, so that no
        // reallocation can leave them dangling.
        for (size_t i = 0; i < movement->tracks.size(); ++i) {
            keyOf[static_cast<size_t>(movement->tracks[i].bone)] = &keys[i];
        }
    }
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneData& bone = bones[i];
        BonePose& pose = out[i];
        BoneTransform local = bone.bind;
        pose.z = bone.z;
        // A bone without a track in this movement keeps its bind pose and the default picture and
        // alpha.
        if (const BoneKey* key = keyOf[i]) {
            local = combine(bone.bind, key->offset);
            pose.z += key->z;
            pose.displayIndex = key->displayIndex;
            pose.alpha = key->alpha;
        }
        const AffineTransform m = matrixOf(local);
        // The parent's matrix is read from out, so the definition has to list a parent before its
        // children.
        pose.world = bone.parent >= 0 ? out[static_cast<size_t>(bone.parent)].world.concat(m) : m;
    }
}

std::vector<BonePose> Armature::currentPose() const
{
    std::vector<BonePose> pose;
    poseInto(pose);
    return pose;
}

void Armature::measure()
{
    // At rest: no movement chosen yet, so every bone shows its first picture in its bind pose.
    std::vector<BonePose> pose;
    poseInto(pose);
    // The box starts inside out. If no bone has a picture, x0 stays above x1 and the method
    // returns without touching the size.
    float x0 = std::numeric_limits<float>::max();
    float y0 = x0;
    float x1 = -x0;
    float y1 = -x0;
    for (size_t i = 0; i < pose.size(); ++i) {
        const BoneData& bone = m_definition.bones[i];
        if (bone.displays.empty() || m_frames[m_firstFrame[i]] == nullptr) {
            continue;
        }
        const Size size = m_frames[m_firstFrame[i]]->getOriginalSize();
        const AffineTransform at = pose[i].world.concat(matrixOf(bone.displays.front().skin));
        const Rect box = at.apply(Rect(-size.width / 2, -size.height / 2, size.width, size.height));
        x0 = std::min(x0, box.origin.x);
        y0 = std::min(y0, box.origin.y);
        x1 = std::max(x1, box.origin.x + box.size.width);
        y1 = std::max(y1, box.origin.y + box.size.height);
    }
    if (x0 > x1 || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
        return;
    }
    // Shifts the rest pose so that its lowest corner is at 0, 0: a box from -30 to 50 across gives
    // an origin of 30 and a width of 80. The size is not measured again as a movement plays.
    m_origin = Vec2(-x0, -y0);
    setContentSize(Size(x1 - x0, y1 - y0));
}

// Left empty because each bone needs its own matrix, which drawWithTransform sets from the world
// transform.
void Armature::drawInto(Canvas& /*canvas*/) const {}

void Armature::drawWithTransform(Canvas& canvas, const AffineTransform& world, float opacity) const
{
    std::vector<BonePose> pose;
    poseInto(pose);
    std::vector<size_t> order;
    order.reserve(pose.size());
    for (size_t i = 0; i < pose.size(); ++i) {
        const size_t displays = m_definition.bones[i].displays.size();
        // An index outside the bone's pictures, such as a negative one, hides the bone for this
        // pose, as does an alpha of 0.
        if (pose[i].displayIndex >= 0 && static_cast<size_t>(pose[i].displayIndex) < displays && pose[i].alpha > 0) {
            order.push_back(i);
        }
    }
    // Low z is drawn first and ends up behind. The sort is stable, so bones of equal z keep the
    // definition's order from frame to frame.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pose[a].z < pose[b].z; });
    const AffineTransform base = world.concat(AffineTransform::translation(m_origin.x, m_origin.y));
    for (size_t i : order) {
        const size_t display = static_cast<size_t>(pose[i].displayIndex);
        const SpriteFrame* frame = m_frames[m_firstFrame[i] + display];
        if (frame == nullptr) {
            continue;
        }
        const Size size = frame->getOriginalSize();
        // For a point of the picture the steps apply from last to first: a 40 by 20 picture is
        // moved by -20, -10 to centre it, then placed by its skin, its bone and the node.
        const AffineTransform at = base.concat(pose[i].world)
                                       .concat(matrixOf(m_definition.bones[i].displays[display].skin))
                                       .concat(AffineTransform::translation(-size.width / 2, -size.height / 2));
        canvas.setTransform(at, opacity * pose[i].alpha);
        Sprite::drawFrame(canvas, frame, Rect(Vec2::ZERO, size), getDisplayedColor());
    }
}

} // namespace engine
