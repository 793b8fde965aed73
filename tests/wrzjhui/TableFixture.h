#pragma once
// The Zha Jin Hua table as a player sees it: the controller on the game connection to the
// scripted game server drives the real table scene, and the player's own actions are taps on
// its widgets. The own player is user 1001 at chair 2 of a private table with four others.

#include "wrzjh/ZjhFixture.h"
#include "wrzjh/CardText.h"

#include "support/LoginServerStandIn.h"
#include "support/UiHelpers.h"

#include "wrzjh/ui/GameScene.h"
#include "wrzjh/ui/Operate.h"
#include "wrzjh/ui/PlayerInfo.h"
#include "wrzjh/ui/Result.h"

#include "core/VisibleRect.h"

#include "engine/platform/PangoTextMeasure.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <functional>

namespace zjhui {

namespace zjh = testsupport::zjh;
using testsupport::PeerFrame;
using testsupport::StandInReply;
using testsupport::TableScript;
using wrzjhtest::hand;

class Table : public zjhtest::ZjhFixture {
protected:
    void SetUp() override
    {
        engine::installPangoTextMeasure();
        engine::pangoTextExtent("0 你好", "微软雅黑", 24, 0);
        ZjhFixture::SetUp();
        VisibleRect::lazyInit_1280();
        connectRouted();
        connectLogin();
    }

    // The login connection is up as at a real table: the notice bar asks it for notices.
    void connectLogin()
    {
        // One receiver serves every slot; the login server sends nothing unasked.
        ASSERT_EQ(net->startConnect(target, routed(), 0, testsupport::Peer::address(), login.port()), 1);
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return net->m_bConnected[0].load(); }, 5.0, 0.0f));
    }

    // The table pushed as the controller pushes it.
    wrzjh::GameScene* openTable()
    {
        scene = wrzjh::GameScene::create();
        zjh->m_Scene = scene;
        scene->bindData(data);
        engine::Director::getInstance()->pushScene(SceneBase::createScene(scene));
        testsupport::runFrames(2, 0.0f);
        return scene;
    }

    // Seated at a private table whose scores the server has sent.
    void atPrivateTable()
    {
        user->setEnterGameType(ENTER_GAME_CREATE_TABLE);
        user->setNewTableId(zjhtest::kTableNumber);
        openTable();
        seatEveryone();
        sendFriendScores();
    }

    // The hand starts and its cards are dealt: with five players the first turn begins 2.7 s
    // after the start.
    void dealt(const zjh::Start& start)
    {
        ASSERT_EQ(feedOne(zjh::gameStart(start)), 1);
        advance(3.0);
    }

    // The last node of class T with the tag below `root` (the root excluded), or null.
    template <typename T>
    static T* findTagged(engine::Node* root, int tag)
    {
        T* found = nullptr;
        std::function<void(engine::Node*)> find = [&](engine::Node* n) {
            for (engine::Node* c : n->getChildren()) {
                if (auto* t = dynamic_cast<T*>(c); t != nullptr && c->getTag() == tag) {
                    found = t;
                }
                find(c);
            }
        };
        if (root != nullptr) {
            find(root);
        }
        return found;
    }

    // The continue button of the round result on the table, or null.
    engine::Node* continueButton() const
    {
        return findTagged<engine::ui::Button>(scene->getBg()->getChildByTag(wrzjh::GameScene::kResultTag), wrzjh::Result::kContinueTag);
    }

    wrzjh::PlayerInfo* seatAt(int chair) const { return scene->getPlayerByViewSeat(data->getPosBySeat(chair)); }
    wrzjh::Operate* bar() const { return scene->getOperate(); }

    // The requests the taps send.
    std::vector<PeerFrame> tapped(const engine::Node* widget)
    {
        return sentBy([&] {
            EXPECT_TRUE(testsupport::tapWidget(widget));
            testsupport::runFrames(2, 0.0f);
        });
    }
    static std::vector<PeerFrame> only(const std::vector<PeerFrame>& frames, std::uint16_t sub)
    {
        std::vector<PeerFrame> out;
        for (const PeerFrame& f : frames) {
            if (f.mainId == 200 && f.subId == sub) {
                out.push_back(f);
            }
        }
        return out;
    }
    static long long amountOf(const PeerFrame& f) { return static_cast<long long>(testsupport::readLE(f.payload, 0, 8)); }

    wrzjh::GameScene* scene = nullptr;
    testsupport::LoginServerStandIn login;
};

} // namespace zjhui
