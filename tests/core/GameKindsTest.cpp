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
    struct Expected {
        std::int32_t kind;
        const char* name;
        CreatePanel panel;
        bool tab;
    };
    const Expected expected[] = {
        {zmz::LordMessageController::kKindID, "zmz", kCreateCardPanel, true},
        {zzmj::PokerMessageController::kKindID, "zzmj", kCreateMahjongPanel, true},
        {ddz::LordMessageController::kKindID, "ddz", kCreateDdzPanel, true},
        {wrzjh::GameMessageController::kKindID, "wrzjh", kCreateDdzPanel, true},
        {hslzmj::PokerMessageController::kKindID, "hslzmj", kCreateMahjongPanel, false},
    };
    ASSERT_EQ(gamekinds::all().size(), std::size(expected));
    std::set<std::int32_t> seen;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const GameKind* row = gamekinds::find(e.kind);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name, std::string(e.name));
        EXPECT_EQ(row->panel, e.panel);
        EXPECT_EQ(row->hasCreateTab, e.tab);
        EXPECT_TRUE(seen.insert(row->kind).second) << "kind listed twice";
        EXPECT_TRUE(DataManager::isKnownKind(e.kind));
        // Out of a room, every controller says so.
        EXPECT_FALSE(row->isInRoomPlaying());
    }
    EXPECT_EQ(gamekinds::createTabs(), (std::vector<std::int32_t>{151, 628, 200, 5}));
    for (std::int32_t unknown : {0, -1, 6, 199, 802}) {
        EXPECT_EQ(gamekinds::find(unknown), nullptr) << unknown;
        EXPECT_FALSE(DataManager::isKnownKind(unknown)) << unknown;
    }
}
