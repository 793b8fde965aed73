#pragma once
// The Pao De Kuai table as the player meets it: the controller pushes the real table scene at the
// game's 854 x 480 when the player sits down (drawn into the window's 1280 x 800), the stand-in
// game server's messages reach the controller over the real transport, and the player acts with
// touches on the table's widgets. What the touches send is read back from the wire. Time is
// virtual.

#include "zmz/ControllerFixture.h"

#include "support/FrameDriver.h"
#include "support/ScreenFixture.h"
#include "support/TouchDriver.h"
#include "support/UiHelpers.h"

#include "zmz/ui/LordScene.h"

#include "core/VisibleRect.h"
#include "zmz/ui/CardsCount.h"
#include "zmz/ui/Clock.h"
#include "zmz/ui/HandCards.h"
#include "zmz/ui/PlayerInfo.h"
#include "zmz/ui/Takeout.h"
#include "zmz/ui/TakeoutCards.h"
#include "engine/ui/Button.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/GLView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zmzui {

using testsupport::lordscript::Hand;
using testsupport::lordscript::Hands;
namespace script = testsupport::lordscript;
namespace steps = testsupport::roomsteps;

inline constexpr std::uint16_t kOwnChair = 1;

class TableFixture : public zmztest::ControllerFixture {
protected:
    void SetUp() override
    {
        // the desktop window's frame: the table's 854 x 480 is stretched into it, as a player
        // sees it there
        engine::GLView* view = engine::GLView::create("zmz");
        view->setFrameSize(1280, 800);
        engine::Director::getInstance()->setOpenGLView(view);
        engine::clock::setNow(1700000000.0);
        // texts measured as the device draws them, so that the pictures show what a player sees
        engine::installPangoTextMeasure();
        ControllerFixture::SetUp();
    }

    void TearDown() override
    {
        engine::Director::getInstance()->popToRootScene();
        testsupport::runFrames(2, 0.0f);
        ControllerFixture::TearDown();
        VisibleRect::lazyInit_1280();
        engine::clock::useSystemClock();
    }

    // The three players at the table and the table pushed by the controller.
    void sitDown(std::uint8_t ownStatus = USER_STATUS_READY, enterGameType entry = ENTER_GAME_TABLE_LIST)
    {
        UserInfo::instance()->setEnterGameType(entry);
        ASSERT_EQ(deliver(steps::enter(steps::Player{zmztest::kOwnUserID, kOwnChair, 1, "我自己"}, zmztest::kTable, ownStatus)),
                  1);
        for (const steps::Player& p : others()) {
            ASSERT_EQ(deliver(steps::enter(p, zmztest::kTable, USER_STATUS_READY)), 1);
        }
        ASSERT_EQ(deliver(testsupport::GameServerStandIn::reply(ROOM_LOGIN_FINISH)), 1);
        testsupport::runFrames(1, 0.0f);
        // the server answers the table's question for the players already seated
        for (const steps::Player& p : others()) {
            ASSERT_EQ(deliver(steps::enter(p, zmztest::kTable, USER_STATUS_READY)), 1);
        }
        ASSERT_NE(table(), nullptr);
        ASSERT_FLOAT_EQ(VisibleRect::getVisibleRect().size.width, 854.0f);
    }

    // The left player (chair 0, a woman) and the right one (chair 2, a man).
    static std::vector<steps::Player> others()
    {
        return {steps::Player{2000, 0, 0, "上家小美"}, steps::Player{2002, 2, 1, "下家老王"}};
    }

    zmz::LordScene* table() const { return lord->m_Scene; }

    // The hand dealt and played out at once: the result arrives with these score changes.
    void playHandTo(const std::array<std::int32_t, 3>& scores)
    {
        ASSERT_EQ(deliver(script::sendCard(kOwnChair, script::deal(7, 0), false)), 1);
        advance(2.0);
        ASSERT_EQ(deliver(script::gameOver(scores, Hands{Hand{0x13}, Hand{0x05, 0x06}, Hand{}})), 1);
    }

    // The requests of one kind that reached the server after `before` of them had.
    std::vector<testsupport::PeerFrame> requestsAfter(RoomCommand command, std::size_t before)
    {
        server.waitForRequests(command, before + 1, 1.0);
        std::vector<testsupport::PeerFrame> all = server.requests(command);
        return std::vector<testsupport::PeerFrame>(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())),
                                                   all.end());
    }

    static bool sentOne(const std::vector<testsupport::PeerFrame>& frames, RoomCommand command)
    {
        return std::count_if(frames.begin(), frames.end(), [command](const testsupport::PeerFrame& f) {
                   return f.mainId == command.mainId && f.subId == command.subId;
               }) == 1;
    }
    zmz::HandCards* hand() const { return table()->getHandCardsWidget(); }
    zmz::Takeout* bar() const { return table()->getTakeoutWidget(); }

    static void advance(double seconds) { testsupport::advanceClock(seconds); }

    // The middle of the visible part of hand card i.
    engine::Vec2 cardPoint(int index) const
    {
        const zmz::HandCards* h = hand();
        return {h->getStartX() + static_cast<float>(index) * h->getMargin() + h->getMargin() / 2, h->getCardY() + 100};
    }

    int indexOf(std::uint8_t card) const
    {
        const auto& cards = hand()->getLeftHandCards();
        return static_cast<int>(std::find(cards.begin(), cards.end(), card) - cards.begin());
    }

    // Taps cards until exactly `wanted` are raised.
    void pick(const Hand& wanted)
    {
        testsupport::TouchDriver finger;
        const auto& cards = hand()->getLeftHandCards();
        for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
            const bool want = std::find(wanted.begin(), wanted.end(), cards[static_cast<std::size_t>(i)]) != wanted.end();
            if (want != hand()->isRaised(i)) {
                finger.tap(cardPoint(i));
            }
        }
    }

    void slide(std::uint8_t from, std::uint8_t to)
    {
        ASSERT_TRUE(testsupport::dragFromTo(cardPoint(indexOf(from)), cardPoint(indexOf(to))));
    }

    static bool tap(const engine::Node* button) { return testsupport::tapWidget(button); }

    // The game requests the client sent while `act` ran (plays and passes), as sub and payload.
    std::vector<testsupport::PeerFrame> gameRequests(const std::function<void()>& act)
    {
        std::vector<testsupport::PeerFrame> sent = sentWhile(act);
        sent.erase(std::remove_if(sent.begin(), sent.end(),
                                  [](const testsupport::PeerFrame& f) { return f.mainId != ROOM_MAIN_GAME; }),
                   sent.end());
        return sent;
    }

    static std::vector<std::uint8_t> playPayload(const Hand& cards)
    {
        std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(cards.size())};
        payload.insert(payload.end(), cards.begin(), cards.end());
        return payload;
    }

    static Hand sorted(Hand cards)
    {
        zmz::sortCards(cards);
        return cards;
    }

    static void shoot(const std::string& name)
    {
        testsupport::shoot("zmz", name);
    }
};

} // namespace zmzui
