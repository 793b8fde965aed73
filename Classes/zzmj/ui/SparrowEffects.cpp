/*
 * Loads and plays the table's armatures and builds frame animations from sheets already in the
 * sprite frame cache. loadEffectArmatures() has to run before playArmature() can find a name from
 * its files, and a sheet has to be cached before sheetAnimation() is asked for its frames.
 */
#include "zzmj/ui/SparrowEffects.h"

#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
#include "engine/scene/SpriteFrameCache.h"

namespace zzmj {

void loadEffectArmatures()
{
    for (const char* file : kEffectArmatureFiles) {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    }
}

engine::Armature* playArmature(engine::Node* parent, const std::string& name, const std::string& movement,
                               const engine::Vec2& at, int z, float lifetime)
{
    engine::Armature* armature = engine::Armature::create(name);
    if (armature == nullptr) {
        ZTErr("SparrowEffects", "no armature %s", name.c_str());
        return nullptr;
    }
    armature->setAnchorPoint({0.5f, 0.5f});
    armature->setPosition(at);
    armature->getAnimation()->setSpeedScale(1.0f);
    armature->getAnimation()->play(movement);
    parent->addChild(armature, z);
    // A lifetime of 2.0 removes the armature after two seconds; zero or less leaves removal to the
    // caller or the parent.
    if (lifetime > 0) {
        armature->runAction(engine::Sequence::create(engine::DelayTime::create(lifetime), engine::RemoveSelf::create(), nullptr));
    }
    return armature;
}

engine::Animation* sheetAnimation(const std::vector<std::string>& frames, float delay)
{
    engine::Animation* animation = engine::Animation::create();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& name : frames) {
        // Unknown names are skipped, so the result may hold fewer frames than asked for, or none;
        // callers check for that before playing.
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
            animation->addSpriteFrame(frame);
        }
    }
    animation->setDelayPerUnit(delay);
    return animation;
}

} // namespace zzmj
