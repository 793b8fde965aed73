#pragma once
// A fingerprint of what a scene draws: it stays while no node under the scene changed anything
// that is drawn and moves as soon as one did, so the window repaints only when it moves. It
// reads the nodes' change marks (and clears them), so a still screen costs one look at the
// scene's own mark: no walk of the tree, no pixels, no text layout.

#include <cstdint>

namespace engine {
class Node;
}

namespace host {

std::uint64_t frameSignature(engine::Node* scene);

} // namespace host
