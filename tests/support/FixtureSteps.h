#pragma once
// Steps the network fixtures share: the receiver a connection is opened for, the handshake a
// connected slot gets, the end of every test (all slots closed, no worker left), the overlay art
// the main controller loads, and a little-endian reader over received payloads.

#include "core/NetworkManager.h"
#include "core/SendMsg.h"
#include "core/Socket.h"
#include "support/FrameDriver.h"

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The object a test connection is opened for.
class Receiver : public engine::Ref {
public:
    Receiver() = default;
};

// As the main controller does on a connected slot: the verification message goes out and the slot
// counts as logically connected. True when msg was a state message (handled here).
inline bool openWhenConnected(NetworkManager* net, MsgBase* msg)
{
    if (msg->getType() != MsgBase::TYPE_STATE) {
        return false;
    }
    if (static_cast<NetworkStateMsg*>(msg)->getState() == NET_STATE_CONNECTED) {
        SendMsg::sendVerifyReq(msg->getSlot());
        net->m_bConnected[msg->getSlot()] = true;
    }
    return true;
}

// A data message as the test's handler saw it; `result` is what a routed handler returned
// (-1 when none was routed).
struct Delivered {
    std::uint16_t mainId = 0;
    std::uint16_t subId = 0;
    std::vector<std::uint8_t> payload;
    int result = -1;
};

// The commands and payload of a data message (no bytes for a message without a buffer).
inline Delivered deliveredOf(NetworkMsg* data)
{
    Delivered seen;
    seen.mainId = data->getMainId();
    seen.subId = data->getSubId();
    if (data->getBuffer() != nullptr) {
        seen.payload.assign(data->getBuffer(), data->getBuffer() + data->getLen());
    }
    return seen;
}

// Every slot closed and every worker gone, then `frames` more frames of `dt` so that what the
// closing posted is handled before the test's singletons go.
inline void closeAllConnections(NetworkManager* net, int frames, float dt = 1.0f / 60)
{
    for (int slot = 0; slot < NetworkManager::kSlotCount; ++slot) {
        net->disconnect(slot);
    }
    EXPECT_TRUE(runFramesUntil([] { return Socket::liveWorkers() == 0; }, 5.0, dt)) << "a worker outlived its test";
    runFrames(frames, dt);
}

// The two armatures the main controller's overlays play, written below the writable path.
inline void writeOverlayArmatures()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string root = files->getWritablePath();
    const std::pair<const char*, const char*> armatures[] = {
        {"dengluloading", "jinruyouxi"},
        {"duankailoading", "wangluozhongduan"},
    };
    for (const auto& [folder, name] : armatures) {
        files->createDirectory(root + folder);
        const std::string json = std::string("{\"armature_data\": [{\"name\": \"") + name +
                                 "\"}], \"animation_data\": [{\"name\": \"" + name +
                                 "\", \"mov_data\": [{\"name\": \"Animation1\", \"dr\": 30, \"lp\": true}]}]}";
        ASSERT_TRUE(files->writeStringToFile(json, root + folder + "/" + name + ".ExportJson"));
    }
}

// The same armatures, where the overlays look for them: the writable path is searched too.
inline void writeFoundOverlayArmatures()
{
    writeOverlayArmatures();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(files->getWritablePath());
}

// Little-endian reader over a received payload; bytes past its end read as zero.
inline std::uint64_t readLE(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width && offset + i < bytes.size(); ++i) {
        value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    }
    return value;
}

} // namespace testsupport
