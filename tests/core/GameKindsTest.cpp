// The one table of game kinds: every kind the client plays, its controller, its creation panel.
#include "core/DataManager.h"
#include "core/GameKinds.h"

#include "ddz/LordMessageController.h"
#include "hslzmj/PokerMessageController.h"
#include "wrzjh/GameMessageController.h"
#include "zmz/LordMessageController.h"
#include "zzmj/PokerMessageController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(GameKinds, EachKindHasOneRowWithItsControllerAndPanel)
{
    // A second copy of the table's facts, so a change to a row has to be made here as well before
    // the test passes.
    struct Expected {
        std::int32_t kind;
        const char* name;
        CreatePanel panel;
        bool tab;
        int seats;
        bool playsBack;
    };
    const Expected expected[] = {
        {zmz::LordMessageController::kKindID, "zmz", kCreateCardPanel, true, 3, true},
        {zzmj::PokerMessageController::kKindID, "zzmj", kCreateMahjongPanel, true, 4, true},
        {ddz::LordMessageController::kKindID, "ddz", kCreateDdzPanel, true, 3, true},
        {wrzjh::GameMessageController::kKindID, "wrzjh", kCreateDdzPanel, true, 5, false},
        {hslzmj::PokerMessageController::kKindID, "hslzmj", kCreateMahjongPanel, false, 4, true},
    };
    // Equal sizes, together with a distinct row found for each expected kind, leave no room for an
    // extra row in the table.
    ASSERT_EQ(gamekinds::all().size(), std::size(expected));
    std::set<std::int32_t> seen;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const GameKind* row = gamekinds::find(e.kind);
        // Fatal, because the lines below dereference the row.
        ASSERT_NE(row, nullptr);
        // Wrapped in a std::string so that the characters are compared and not two addresses.
        EXPECT_EQ(row->name, std::string(e.name));
        EXPECT_EQ(row->panel, e.panel);
        EXPECT_EQ(row->hasCreateTab, e.tab);
        EXPECT_EQ(row->seats, e.seats);
        EXPECT_EQ(row->playsBack, e.playsBack);
        // Inserts the kind stored in the row, not the one searched for, so a lookup that gave the
        // same row twice would show.
        EXPECT_TRUE(seen.insert(row->kind).second) << "kind listed twice";
        EXPECT_TRUE(DataManager::isKnownKind(e.kind));
        // Out of a room, every controller says so.
        EXPECT_FALSE(row->controller()->tableOpen());
        // The row and its controller speak of one game.
        EXPECT_EQ(row->controller()->gameKind(), e.kind);
        EXPECT_EQ(row->controller()->seatCount(), row->seats);
    }
    // The order counts as well as the content. Four of the five kinds appear, as hslzmj has no
    // tab.
    EXPECT_EQ(gamekinds::createTabs(), (std::vector<std::int32_t>{151, 628, 200, 5}));
    // 6 and 199 lie right beside the listed 5 and 200, so a lookup has to match exactly; an
    // unknown kind gives null and no substitute row.
    for (std::int32_t unknown : {0, -1, 6, 199, 802}) {
        EXPECT_EQ(gamekinds::find(unknown), nullptr) << unknown;
        EXPECT_FALSE(DataManager::isKnownKind(unknown)) << unknown;
    }
}
