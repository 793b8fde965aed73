#pragma once
// The red-dragon-wild table itself against the scripted game server: the controller opens the
// real table scene on a 1280 x 800 screen when the own player sits down, and the player's
// discards and choices are taps on its tiles and buttons through the touch driver.

#include "hslzmj/MjFixture.h"

#include "support/ScreenFixture.h"
#include "support/TouchDriver.h"
#include "support/UiHelpers.h"

#include "hslzmj/ui/Result.h"
#include "hslzmj/ui/PlayerInfo.h"
#include "hslzmj/ui/SparrowCard.h"
#include "hslzmj/ui/SparrowScene.h"

#include "core/VisibleRect.h"
#include "engine/platform/PangoTextMeasure.h"

#include <cstdio>
#include <string>
#include <vector>

namespace hslui {

using mjtest::kOwnChair;
using mjtest::kOwnID;
using mjtest::kTable;
namespace mj = testsupport::mj;

inline constexpr RoomCommand kOutCard{ROOM_MAIN_GAME, hslzmj::SUB_C_OUT_CARD};
inline constexpr RoomCommand kOperate{ROOM_MAIN_GAME, hslzmj::SUB_C_OPERATE_CARD};
inline constexpr RoomCommand kTrustee{ROOM_MAIN_GAME, hslzmj::SUB_C_TRUSTEE};

class TableFixture : public mjtest::MjFixture {
protected:
    void SetUp() override
    {
        MjFixture::SetUp();
        VisibleRect::lazyInit_1280();
        // Texts measured as the screenshots draw them.
        engine::installPangoTextMeasure();
    }

    // The own player and three others sit down; the controller opens the table.
    void openTable(enterGameType type)
    {
        user->setEnterGameType(type);
        connectRouted();
        seatEveryone();
        ASSERT_NE(scene(), nullptr);
        advance(0.2);
    }

    hslzmj::SparrowScene* scene() const { return mj->m_Scene; }
    hslzmj::PlayerInfo* seat(int view) const { return scene()->getPlayerInfo(view); }

    // The own hand tile showing `t`, the drawn tile first.
    hslzmj::SparrowCard* handTile(std::uint8_t t) const
    {
        const std::vector<hslzmj::SparrowCard*>& hand = seat(1)->handCards();
        for (auto it = hand.rbegin(); it != hand.rend(); ++it) {
            if ((*it)->getValue() == t && (*it)->getParent() != nullptr) {
                return *it;
            }
        }
        return nullptr;
    }

    engine::ui::Button* offerButton(int tag) const
    {
        table::OperationBar* bar = seat(1)->getOperationBar();
        return bar != nullptr ? bar->button(tag) : nullptr;
    }

    // Waits for the next request of that command and gives its payload.
    std::vector<std::uint8_t> nextRequest(RoomCommand command, std::size_t before)
    {
        EXPECT_TRUE(server.waitForRequests(command, before + 1)) << "request " << command.mainId << "/" << command.subId;
        const std::vector<testsupport::PeerFrame> sent = server.requests(command);
        return sent.size() > before ? sent[before].payload : std::vector<std::uint8_t>{};
    }

    // A tap raises the tile, a second one discards it.
    void discard(std::uint8_t t)
    {
        hslzmj::SparrowCard* card = handTile(t);
        ASSERT_NE(card, nullptr) << "no own tile " << static_cast<int>(t);
        const std::size_t before = server.requests(kOutCard).size();
        testsupport::TouchDriver finger;
        ASSERT_TRUE(finger.tap(testsupport::worldCentre(card)));
        advance(0.2);
        ASSERT_TRUE(finger.tap(testsupport::worldCentre(card)));
        EXPECT_EQ(nextRequest(kOutCard, before), (std::vector<std::uint8_t>{t}));
    }

    // Presses an offer button and gives what it sent (empty when nothing).
    std::vector<std::uint8_t> press(engine::ui::Button* button, bool sends = true)
    {
        EXPECT_NE(button, nullptr);
        if (button == nullptr) {
            return {};
        }
        const std::size_t before = server.requests(kOperate).size();
        EXPECT_TRUE(testsupport::tapWidget(button));
        if (!sends) {
            advance(0.2);
            EXPECT_EQ(server.requests(kOperate).size(), before);
            return {};
        }
        return nextRequest(kOperate, before);
    }

    static void shoot(const std::string& name)
    {
        testsupport::shoot("hslzmj", name);
    }

    hslzmj::Account* account() const
    {
        return dynamic_cast<hslzmj::Account*>(scene()->getChildByTag(hslzmj::SparrowScene::kAccountTag));
    }
};

} // namespace hslui
