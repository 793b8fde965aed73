#pragma once
// The overlay shown while the game server chooses a seat for the player: one instance at most,
// over the running scene.

namespace ddz {

class WaitDistributeLayer {
public:
    static void createObject();
    static void hideModal();
};

} // namespace ddz
