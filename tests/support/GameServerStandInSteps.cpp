// The stand-in's steps that check what they wait for with the test framework; the rest of the
// stand-in is free of it, so that the local demo links it too.
#include "support/GameServerStandIn.h"

#include "core/NetworkManager.h"
#include "core/SendMsg.h"

#include <gtest/gtest.h>

namespace testsupport {

std::vector<PeerFrame> GameServerStandIn::requestsDuring(const std::function<void()>& send) const
{
    auto sendMarker = [] {
        NetworkManager::getInstance()->sendData(SendMsg::kGameSlot, kRequestMarker.mainId, kRequestMarker.subId,
                                                nullptr, 0);
    };
    // A marker first, so that what the client sent before (the verification at connect, say) has
    // arrived and is not taken for part of the answer, however late this side reads it.
    std::size_t markers = requests(kRequestMarker).size();
    if (NetworkManager::getInstance()->m_bConnected[SendMsg::kGameSlot].load()) {
        sendMarker();
        EXPECT_TRUE(waitForRequests(kRequestMarker, ++markers));
    }
    const std::size_t before = requests().size();
    send();
    sendMarker();
    EXPECT_TRUE(waitForRequests(kRequestMarker, markers + 1));
    std::vector<PeerFrame> all = requests();
    std::vector<PeerFrame> out;
    for (std::size_t i = before; i < all.size(); ++i) {
        if (all[i].mainId != kRequestMarker.mainId || all[i].subId != kRequestMarker.subId) {
            out.push_back(all[i]);
        }
    }
    return out;
}

} // namespace testsupport
