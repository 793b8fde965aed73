// The lobby's room list while a room is being entered: a refused request ends the entry whatever
// form the game posts it in. This table posts the raw refusal record, which carries no end mark
// and may be shorter than its text field, so the list must not read it as text.
#include "hall/ui/RoomLayers.h"

#include "core/DataManager.h"
#include "core/PromptLayer.h"
#include "hslzmj/PokerMessageController.h"
#include "support/FrameDriver.h"
#include "support/UiHelpers.h"

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hslui {
namespace {

struct Failure {
    const char* name;
    std::int32_t kind;
    std::vector<char> object;
    std::string prompt; // "" for none
};

class RoomEntry : public ::testing::TestWithParam<Failure> {};

TEST_P(RoomEntry, ARefusedRequestEndsTheEntryAndShowsOnlyAText)
{
    const Failure& c = GetParam();
    testsupport::openDesignScreen();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    testsupport::runFrames(1);
    DataManager::getInstance()->m_nCurrentKindID = c.kind;
    engine::Director::getInstance()->pushScene(SceneBase::createScene(ConnectGameScene::create(1)));
    testsupport::runFrames(2);
    // Exactly the bytes that came, on the heap, so that a read past them is caught.
    std::vector<char> object = c.object;
    engine::NotificationCenter::getInstance()->postNotification("GAME_REQUEST_FAILURE", object.data());
    const PromptLayer* shown = PromptLayer::getCurrent();
    EXPECT_EQ(shown != nullptr ? shown->getText() : std::string(), c.prompt);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RoomEntry,
    ::testing::Values(Failure{"RedDragonRecordShorterThanItsText", hslzmj::PokerMessageController::kKindID, {'\x01', '\x02', '\x03', '\x04'}, ""},
                      Failure{"DouDizhuText", 200, {'\xe6', '\xbb', '\xa1', '\0'}, "满"}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

} // namespace
} // namespace hslui
