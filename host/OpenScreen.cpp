/*
 * Maps names to functions that open hall screens, and opens one of them when the lobby is up. The
 * frame loop calls openOverLobby, which waits until the running scene holds a MainLayer and then
 * hands the name to openScreen. The table is the one source for both the lookup and the list of
 * names printed for an unknown one.
 */
#include "OpenScreen.h"

#include "hall/ui/AccountLayers.h"
#include "hall/ui/BankLayers.h"
#include "hall/ui/MainLayer.h"
#include "hall/ui/RoomLayers.h"
#include "hall/ui/ShopLayers.h"

#include "core/BaseScene.h"
#include "core/DataManager.h"
#include "core/SceneBase.h"

#include "engine/scene/Director.h"

#include <cstdio>
#include <functional>
#include <utility>

namespace host {

namespace {

void push(engine::Scene* scene)
{
    engine::Director::getInstance()->pushScene(scene);
}

// The layers are created when an entry's function runs, not when the table is built. Some entries
// rely on createObject alone, others wrap a layer in a scene and push it, and "rank" is added to
// the running scene. A new entry is found by openScreen and listed by screenNames without further
// changes.
const std::pair<const char*, std::function<void()>> kScreens[] = {
    {"login", [] { LoginLayer::createObject(nullptr, true); }},
    {"register", [] { RegisterLayer::createObject(); }},
    {"nickname", [] { ModifyNicknameLayer::createObject(); }},
    {"password", [] { UpdatePasswordLayer::createObject(); }},
    {"head", [] { UpdateHeadLayer::createObject(); }},
    {"user-info", [] { UserInfoLayer::createObject(); }},
    {"bank-save", [] { SaveTakeLayer::createObject(); }},
    {"bank-give", [] { GiveLayer::createObject(); }},
    {"bank-bill", [] { BillLayer::createObject(); }},
    {"bank-password", [] { UpdateBankpswLayercpp::createObject(); }},
    {"rooms", [] { push(SceneBase::createScene(ConnectGameScene::create(0))); }},
    {"room-types", [] { push(BaseScene::createScene(RoomTypeLayer::create(DataManager::getInstance()->m_nPreferredKindID))); }},
    {"table-creation", [] { NormalGameLayer::createObject(); }},
    {"pay-mode", [] { push(BaseScene::createScene(PayModeLayer::create())); }},
    {"pay-detail", [] { push(BaseScene::createScene(PayDetailLayer::create(1))); }},
    {"shop", [] { ShopLayer::createObject(); }},
    {"news", [] { NewsLayer::createObject(); }},
    {"rank", [] {
         // With no scene running there is no parent for the layer, so nothing is created, yet
         // openScreen still reports the name as found.
         if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
             scene->addChild(RankLayer::create(), 10);
         }
     }},
    {"gameinfo", [] { GameXinXiLayer::createObject(); }},
    {"relief", [] { ReliefLayer::createObject(); }},
    {"share", [] { ShareLayer::createObject(); }},
};

} // namespace

// The comparison is exact and case-sensitive, and the result tells whether the name was found, not
// whether a screen appeared.
bool openScreen(const std::string& name)
{
    for (const auto& [screen, open] : kScreens) {
        if (name == screen) {
            open();
            return true;
        }
    }
    return false;
}

void openOverLobby(const std::string& name)
{
    // Shared by all calls in the process, so a later return to the lobby doesn't open the screen
    // again.
    static bool opened = false;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (opened || scene == nullptr) {
        return;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<MainLayer*>(child) != nullptr) {
            // Set before the attempt, so an unknown name is reported once and not on every frame.
            opened = true;
            if (!openScreen(name)) {
                std::printf("appshell-host: no screen '%s' (screens: %s)\n", name.c_str(), screenNames().c_str());
            }
            // Leaving at once matters: opening "rank" adds a child to the very list this loop is
            // walking.
            return;
        }
    }
}

std::string screenNames()
{
    std::string names;
    for (const auto& entry : kScreens) {
        // The space goes before every name but the first, so the list has none at either end.
        names += (names.empty() ? "" : " ") + std::string(entry.first);
    }
    return names;
}

} // namespace host
