#include "FrameSignature.h"

#include "engine/scene/Node.h"

namespace host {

std::uint64_t frameSignature(engine::Node* scene)
{
    // One count for every scene: a new scene starts marked, so its first fingerprint is new
    // even where it took the place of a freed one at the same address.
    static std::uint64_t revision = 0;
    if (scene == nullptr) {
        return 0;
    }
    if (scene->hasChanges()) {
        ++revision;
        scene->clearChanges();
    }
    return revision;
}

} // namespace host
