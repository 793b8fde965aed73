// Armature export files: read through the data manager as a screen adds them, then every
// armature they define is made and each of its movements played for a few frames and drawn.

#include "support/FuzzSupport.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Renderer.h"

#include <string>
#include <vector>

using fuzzsupport::require;

// The fuzzing engine calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built with an explicit size, so zero bytes in the input do not cut the text short.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ArmatureDefinition> defs;
    std::string error;
    // Parsed here as well as by the manager, to learn which names to ask for and whether the text
    // is valid.
    const bool parsed = engine::parseArmatureFile(text, defs, error);

    const std::string path = fuzzsupport::writablePath() + "fuzz.ExportJson";
    engine::FileUtils::getInstance()->writeStringToFile(text, path);
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    // Runs for rejected text too, so the manager's own handling of bad files is exercised.
    manager->addArmatureFileInfo(path);
    if (parsed) {
        std::size_t made = 0;
        for (const engine::ArmatureDefinition& def : defs) {
            // Handles at most four definitions: made is 0 to 3 for those, and the fifth stops the
            // loop.
            if (made++ == 4) {
                break;
            }
            engine::Armature* armature = engine::Armature::create(def.name);
            require(armature != nullptr, "a parsed armature can be made");
            engine::ArmatureAnimation* animation = armature->getAnimation();
            for (int i = 0; i < animation->getMovementCount() && i < 8; ++i) {
                animation->playWithIndex(i);
                for (int frame = 0; frame < 3; ++frame) {
                    // Three steps of 1/60 second play 0.05 seconds of each movement.
                    animation->advance(1.0f / 60);
                }
                engine::RenderOptions small;
                // A 16 by 16 picture keeps drawing cheap, as one input can draw 4 × 8 = 32 times.
                small.pixelWidth = small.pixelHeight = 16;
                small.designSize = engine::Size(16, 16);
                engine::renderNodeTree(armature, small);
            }
        }
    }
    // Every input uses the same path, so its entry is removed before the next one.
    manager->removeArmatureFileInfo(path);
    fuzzsupport::runFrames(1);
    return 0;
}
