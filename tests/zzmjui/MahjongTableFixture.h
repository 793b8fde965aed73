#pragma once
// The Hua Shui mahjong table itself against the scripted game server: the controller builds the
// real table scene on a 1280 x 800 screen, and the player's discards and choices are taps and
// drags on its tiles and buttons through the touch driver.

#include "zzmj/ZzmjFixture.h"

#include "support/ScreenFixture.h"
#include "support/TouchDriver.h"
#include "support/UiHelpers.h"

#include "zzmj/ui/PlayerInfo.h"
#include "zzmj/ui/SparrowCard.h"
#include "zzmj/ui/SparrowScene.h"

#include "core/VisibleRect.h"

#include <cstdio>
#include <string>
#include <vector>

namespace zzmjui {

using zzmj::Tile;
namespace mj = testsupport::mahjong;

inline constexpr std::uint16_t kOwnChair = 2;

class MahjongTable : public zzmjtest::ZzmjFixture {
protected:
    void SetUp() override
    {
        zzmjtest::ZzmjFixture::SetUp();
        zzmj::SparrowScene::setCreator(nullptr);
        VisibleRect::lazyInit_1280();
    }

    zzmj::SparrowScene* scene() const { return controller->m_Scene; }
    zzmj::PlayerInfo* panel(int view) const { return scene()->panelAt(view); }

    // The own hand tile showing `t`, the drawn tile first.
    zzmj::SparrowCard* handTile(Tile t) const
    {
        const std::vector<zzmj::SparrowCard*>& hand = panel(1)->handCards();
        for (auto it = hand.rbegin(); it != hand.rend(); ++it) {
            if ((*it)->getValue() == t && (*it)->getParent() != nullptr) {
                return *it;
            }
        }
        return nullptr;
    }

    engine::ui::Button* operationButton(int tag) const
    {
        table::OperationBar* bar = panel(1)->getOperationBar();
        return bar != nullptr ? bar->button(tag) : nullptr;
    }

    // A tap on the tile raises it, a second one discards it.
    static void tapTwice(zzmj::SparrowCard* card)
    {
        testsupport::TouchDriver finger;
        const engine::Vec2 at = testsupport::worldCentre(card);
        ASSERT_TRUE(finger.tap(at));
        advance(0.2);
        ASSERT_TRUE(finger.tap(testsupport::worldCentre(card)));
    }

    // Dragged up off the hand and let go.
    static void dragAway(zzmj::SparrowCard* card)
    {
        testsupport::TouchDriver finger;
        const engine::Vec2 at = testsupport::worldCentre(card);
        ASSERT_TRUE(finger.drag(at, {at.x, at.y + 200}, 6));
    }

    static void tapButton(engine::ui::Button* button, const std::string& what)
    {
        ASSERT_NE(button, nullptr) << what;
        ASSERT_TRUE(button->isVisible()) << what;
        ASSERT_TRUE(testsupport::tapWidget(button)) << what;
    }

    // What the player does at an awaited step: discards with his fingers (a drag when the step
    // says so) or presses the operation button of the code.
    void act(const testsupport::TableStep& step)
    {
        advance(0.3);
        ++actions;
        if (step.request.subId == zzmj::MJ_OUT_CARD_REQUEST) {
            zzmj::SparrowCard* card = handTile(step.expected.at(0));
            ASSERT_NE(card, nullptr) << step.description;
            if (step.description.find("drag") != std::string::npos) {
                dragAway(card);
            } else {
                tapTwice(card);
            }
            return;
        }
        switch (step.expected.at(0)) {
        case 0: tapButton(operationButton(zzmj::PlayerInfo::kCancelTag), step.description); break;
        case zzmj::WIK_PENG: tapButton(operationButton(zzmj::PlayerInfo::kPengTag), step.description); break;
        case zzmj::WIK_GANG: tapButton(operationButton(zzmj::PlayerInfo::kGangTag), step.description); break;
        case zzmj::WIK_CHI_HU: tapButton(operationButton(zzmj::PlayerInfo::kHuTag), step.description); break;
        default: FAIL() << step.description;
        }
    }

    void play(const std::vector<testsupport::TableStep>& steps)
    {
        std::string failure;
        const testsupport::TableScript::Pump pump = [](const std::function<bool()>& done) { return deliverUntil(done); };
        ASSERT_TRUE(table.run(steps, pump, [this](const testsupport::TableStep& step) { act(step); }, &failure)) << failure;
    }

    static void shoot(const std::string& name)
    {
        testsupport::shoot("zzmj", name);
    }

    static testsupport::TableStep push(testsupport::StandInReply message, std::string what = {})
    {
        return testsupport::TableScript::pushStep(std::move(message), std::move(what));
    }

    int actions = 0;
};

} // namespace zzmjui
