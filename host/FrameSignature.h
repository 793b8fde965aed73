#pragma once
// A fingerprint of what a scene draws: the renderer's walk made on a canvas that draws nothing
// and hashes every call with its transform and opacity. Two frames with one fingerprint look
// the same, so the window repaints only when the fingerprint changes; taking one costs a walk
// of the tree, no pixels and no text layout.

#include <cstdint>

namespace engine {
class Node;
}

namespace host {

std::uint64_t frameSignature(engine::Node* scene);

} // namespace host
