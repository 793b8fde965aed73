#pragma once
// Whole hands against the stand-in game server, played with taps: the fixture of the end-to-end
// tests of the table and its dialogs.

#include "TableFixture.h"
#include "support/RoomRequests.h"

#include "ddz/LordFixture.h"

#include "ddz/ui/CallScore.h"
#include "ddz/ui/CardsCount.h"
#include "ddz/ui/PlayerInfo.h"
#include "ddz/ui/Takeout.h"
#include "ddz/ui/TakeoutCards.h"
#include "ddz/ui/TopMenu.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ddzui {

using ddz::LordScene;
using ddz::Takeout;
using testsupport::LordScript;
using testsupport::TableStep;

class EndToEnd : public ddztest::LordFixture {
protected:
    void SetUp() override
    {
        // Texts measured as they are drawn, so that the screenshots show them as a player would;
        // the fonts load before the game connection opens.
        engine::installPangoTextMeasure();
        engine::pangoTextExtent("0 你好", "微软雅黑", 24, 0);
        ddztest::LordFixture::SetUp();
        VisibleRect::lazyInit_1280();
    }

    LordScene* table() const { return controller->getPlayScene(); }

    // The player (chair 0) at private table 654321 with the two others, all playing; the room
    // holds the table between hands.
    void atPrivateTable()
    {
        UserInfo::instance()->setEnterGameType(ENTER_GAME_CREATE_TABLE);
        UserInfo::instance()->setNewTableId(654321);
        deliver(testsupport::GameServerStandIn::reply(ROOM_CONFIG_SERVER,
                                                      testsupport::GameServerStandIn::config(1, ROOM_RULE_HOLD_TABLE)));
        seatedAtTable(0, USER_STATUS_SEATED);
        for (const testsupport::TablePlayer& p : players(0)) {
            deliver(testsupport::TableScript::userStatus(p.userID, ddztest::kTable, p.chair, USER_STATUS_PLAYING));
        }
    }

    static std::string textOf(engine::Node* parent, int tag)
    {
        auto* text = parent != nullptr ? parent->getChildByTag<engine::ui::TextBase*>(tag) : nullptr;
        return text != nullptr ? text->getString() : "<none>";
    }

    // What a player does at the step, with his fingers.
    void act(const TableStep& step)
    {
        // The player looks before he touches: the table's delayed steps (after the deal, after
        // the bottom cards) have run by then.
        advance(1.2);
        LordScene* scene = table();
        ASSERT_NE(scene, nullptr);
        ++actions;
        if (step.request.subId == ddz::SUB_C_CALL_SCORE.subId) {
            ddz::CallScore* bid = scene->getCallScoreWidget();
            ASSERT_TRUE(bid->isVisible()) << step.description;
            ASSERT_TRUE(testsupport::tapWidget(bid->button(step.expected.at(0)))) << step.description;
        } else if (step.request.subId == ddz::SUB_C_OUT_CARD.subId) {
            pick(scene->getHandCardsWidget(), ddz::CardList(step.expected.begin() + 1, step.expected.end()));
            ASSERT_TRUE(testsupport::tapWidget(scene->getTakeoutWidget()->button(Takeout::kPlayTag))) << step.description;
        } else if (step.request.subId == ddz::SUB_C_PASS_CARD.subId) {
            Takeout* buttons = scene->getTakeoutWidget();
            const int tag = buttons->button(Takeout::kNotBigTag)->isVisible() ? Takeout::kNotBigTag : Takeout::kPassTag;
            ASSERT_TRUE(testsupport::tapWidget(buttons->button(tag))) << step.description;
        }
    }

    // Taps cards until exactly `wanted` are raised.
    static void pick(ddz::HandCards* hand, const ddz::CardList& wanted)
    {
        testsupport::TouchDriver finger;
        const ddz::CardList& list = hand->getLeftHandCards();
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            const bool want = std::find(wanted.begin(), wanted.end(), list[static_cast<std::size_t>(i)]) != wanted.end();
            if (want != hand->isRaised(i)) {
                finger.tap(cardPoint(hand, i));
            }
        }
        ddz::CardList raised = hand->getUpperCards();
        ddz::CardList expected = wanted;
        ddz::sortCards(raised);
        ddz::sortCards(expected);
        ASSERT_EQ(raised, expected);
    }

    void play(LordScript& lord, const std::vector<TableStep>& steps)
    {
        std::string failure;
        ASSERT_TRUE(lord.run(steps, pump(), [this](const TableStep& step) { act(step); }, &failure)) << failure;
    }

    int actions = 0;
};

} // namespace ddzui
