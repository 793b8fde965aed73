// What moves on the Hua Shui table and what it refuses: the chi and gang armatures over the
// table, the operation effects cut from their frame sheets, the glow behind each offered button,
// the voice indicator's frames; the sound settings a first table writes; and the rows a server
// out of step would overfill.

#include "MahjongTableFixture.h"

#include "zzmj/PokerData.h"
#include "zzmj/SoundManager.h"
#include "zzmj/ui/SparrowEffects.h"

#include "engine/anim/Armature.h"
#include "engine/platform/UserDefault.h"

#include <set>

namespace zzmjui {
namespace {

using zzmj::WIK_CHI_HU;
using zzmj::WIK_GANG;
using zzmj::WIK_LEFT;
using zzmj::WIK_PENG;

const std::vector<Tile> kOwnDeal = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x27, 0x27, 0x27, 0x35};

class TableEffects : public MahjongTable {
protected:
    // The armatures the table shows over everything, by name.
    std::vector<engine::Armature*> tableArmatures() const
    {
        std::vector<engine::Armature*> found;
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* armature = dynamic_cast<engine::Armature*>(child)) {
                found.push_back(armature);
            }
        }
        return found;
    }

    static engine::Armature* glowOf(engine::Node* button)
    {
        for (engine::Node* child : button->getChildren()) {
            if (auto* armature = dynamic_cast<engine::Armature*>(child)) {
                return armature;
            }
        }
        return nullptr;
    }

    static float frameX(const engine::Sprite* sprite)
    {
        return sprite->getSpriteFrame() != nullptr ? sprite->getSpriteFrame()->getRect().origin.x : -1;
    }

    void dealt()
    {
        enterPrivateTable();
        play({push(mj::gameStart(0, 0, 0, kOwnDeal)), push(mj::outCard(0, 0x31))});
    }
};

// Chi and gang each put their armature over the table for two seconds; a peng, a listen or a
// win shows none of them.
TEST_F(TableEffects, ChiAndGangPlayTheirArmatureOverTheTableForTwoSeconds)
{
    struct Case {
        const char* what;
        std::uint8_t code;
        const char* armature;   // null: none
        const char* movement;
    };
    const Case cases[] = {
        {"chi", WIK_LEFT, "Chiani", "Chiani"},
        {"gang", WIK_GANG, "ZTmjani", "gang"},
        {"peng", WIK_PENG, nullptr, nullptr},
        {"hu", WIK_CHI_HU, nullptr, nullptr},
    };
    dealt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene()->showChiPengGangHu(c.code);
        const std::vector<engine::Armature*> shown = tableArmatures();
        if (c.armature == nullptr) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        engine::Armature* armature = shown[0];
        EXPECT_EQ(armature->getArmatureName(), c.armature);
        EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), c.movement);
        EXPECT_TRUE(armature->getAnimation()->isPlaying());
        EXPECT_FLOAT_EQ(armature->getAnimation()->getSpeedScale(), 1.0f);
        EXPECT_EQ(armature->getLocalZOrder(), zzmj::SparrowScene::kArmatureEffectZ);
        EXPECT_EQ(armature->getLocalZOrder(), 1201);
        EXPECT_FLOAT_EQ(armature->getPositionX(), 640);
        EXPECT_FLOAT_EQ(armature->getPositionY(), 400);
        advance(1.9);
        EXPECT_EQ(tableArmatures().size(), 1u) << "still there just before two seconds";
        advance(0.2);
        EXPECT_TRUE(tableArmatures().empty());
    }
}

// The gang's armature mid-play, for the picture.
TEST_F(TableEffects, AGangResultShowsItsArmatureMidPlay)
{
    dealt();
    advance(2.1); // the start banner has gone
    play({push(mj::sendCard(1, 0)), push(mj::outCard(1, 0x27)),
          push(mj::operateResult(kOwnChair, 1, WIK_GANG, 0x27), "the own exposed gang")});
    advance(0.5);
    ASSERT_EQ(tableArmatures().size(), 1u);
    EXPECT_EQ(tableArmatures()[0]->getArmatureName(), "ZTmjani");
    EXPECT_TRUE(scene()->getEffect(2)->isVisible()) << "the gang caption beside the seat";
    shoot("anim-zzmj-gang.png");
}

// Each operation effect runs its frames from the sheet, 0.1 s a frame, once; the self-drawn
// win's seven frames move and stop on the last.
TEST_F(TableEffects, OperationEffectsPlayTheirSheetFramesOnce)
{
    dealt();
    for (int i = 0; i < zzmj::SparrowScene::kEffectCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(scene()->getEffect(i)->getSpriteFrame(), nullptr) << "cut from its sheet";
        EXPECT_EQ(scene()->getEffect(i)->getSpriteFrame()->getTextureFile(),
                  i < 5 ? "zzmj/sparrow/BlockOtherImage.png" : "zzmj/sparrow/ani_special-" + std::to_string(i) + ".png");
    }
    // Five captions side by side in their sheet, each with the backing behind it.
    std::set<float> captions;
    for (int i = 0; i < 5; ++i) {
        captions.insert(frameX(scene()->getEffect(i)));
        EXPECT_EQ(scene()->getEffect(i)->getChildren().size(), 1u);
    }
    EXPECT_EQ(captions.size(), 5u);

    engine::Sprite* selfDrawn = scene()->getEffect(5);
    play({push(mj::operateResult(0, 0, WIK_CHI_HU, 0x31), "a self-drawn win")});
    ASSERT_TRUE(selfDrawn->isVisible());
    std::set<float> seen;
    for (int step = 0; step < 20; ++step) {
        advance(0.05);
        seen.insert(frameX(selfDrawn));
    }
    EXPECT_EQ(seen.size(), 7u) << "every frame shown";
    const float last = frameX(selfDrawn);
    advance(0.5);
    EXPECT_FLOAT_EQ(frameX(selfDrawn), last) << "played once";
    EXPECT_TRUE(selfDrawn->isVisible());
    advance(1.2);
    EXPECT_FALSE(selfDrawn->isVisible());
}

// An offer lays its bar at z 10, and each offered peng, gang and hu glows from behind.
TEST_F(TableEffects, OfferedButtonsGlowFromBehind)
{
    dealt();
    play({push(mj::operateNotify(WIK_PENG | WIK_CHI_HU, 0x31))});
    table::OperationBar* bar = panel(1)->getOperationBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getLocalZOrder(), 10);
    for (const int tag : {zzmj::PlayerInfo::kPengTag, zzmj::PlayerInfo::kHuTag}) {
        SCOPED_TRACE(tag);
        engine::Armature* glow = glowOf(operationButton(tag));
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->getArmatureName(), "MJButtonani");
        EXPECT_EQ(glow->getAnimation()->getCurrentMovementID(), "ButtonBu");
        EXPECT_EQ(glow->getLocalZOrder(), -1);
        const engine::Size size = operationButton(tag)->getContentSize();
        EXPECT_FLOAT_EQ(glow->getPositionX(), size.width / 2);
        EXPECT_FLOAT_EQ(glow->getPositionY(), size.height / 2);
    }
    EXPECT_FALSE(operationButton(zzmj::PlayerInfo::kGangTag)->isVisible());
    EXPECT_EQ(glowOf(operationButton(zzmj::PlayerInfo::kGangTag)), nullptr) << "nothing glows for what is not offered";
    EXPECT_EQ(glowOf(operationButton(zzmj::PlayerInfo::kCancelTag)), nullptr);
}

// The seat's voice indicator cycles its three frames while a clip plays.
TEST_F(TableEffects, TheVoiceIndicatorCyclesItsThreeFrames)
{
    dealt();
    engine::Sprite* mark = panel(0)->getVoiceMark();
    EXPECT_EQ(mark->getLocalZOrder(), 2);
    panel(0)->showRecordPlaying(true);
    std::set<std::string> shown;
    for (int step = 0; step < 6; ++step) {
        advance(0.3);
        ASSERT_NE(mark->getSpriteFrame(), nullptr);
        shown.insert(mark->getSpriteFrame()->getTextureFile());
    }
    EXPECT_EQ(shown, (std::set<std::string>{"zzmj/chat/record_playing_0.png", "zzmj/chat/record_playing_1.png",
                                            "zzmj/chat/record_playing_2.png"}));
    advance(3.5);
    EXPECT_FALSE(mark->isVisible()) << "gone five seconds after it was shown";
}

// Someone who opens this table before any other game still hears the quick phrases: the table
// writes the sound defaults when it is entered.
TEST_F(TableEffects, TheFirstTableWritesTheSoundDefaults)
{
    zzmj::SoundManager* sound = zzmj::SoundManager::instance();
    ASSERT_TRUE(sound->getFirstUse());
    enterPrivateTable();
    EXPECT_FALSE(sound->getFirstUse());
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_FALSE(store->getBoolForKey("chat_onoff", true));
    EXPECT_FALSE(store->getBoolForKey("sound_game_onoff", true));
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.5f);
}

// A draw into a full hand, a discard past the rows and a draw past the wall's end change nothing.
TEST_F(TableEffects, RowsAndTheWallNeverGoPastTheirEnds)
{
    dealt();
    zzmj::PokerPlayerInfoPtr own = seatRecord(kOwnChair);
    play({push(mj::sendCard(1, 0)), push(mj::outCard(1, 0x32)), push(mj::sendCard(kOwnChair, 0x36))});
    ASSERT_EQ(own->m_handCards.size(), 14u);
    scene()->setSendCard(own.get(), 0x37);
    EXPECT_EQ(own->m_handCards.size(), 14u);
    EXPECT_EQ(panel(1)->handCards().size(), 14u);
    EXPECT_TRUE(logs.contains("setSendCard, hand full ERROR !!!"));

    zzmj::PokerPlayerInfoPtr left = seatRecord(1);
    left->m_outCards.assign(zzmj::kMaxDiscards, 0x31);
    const std::size_t hidden = left->m_handCards.size();
    scene()->setOutCard(left.get(), 0x32);
    EXPECT_EQ(left->m_outCards.size(), static_cast<std::size_t>(zzmj::kMaxDiscards));
    EXPECT_EQ(left->m_handCards.size(), hidden);
    EXPECT_TRUE(logs.contains("setOutCard, discards full ERROR !!!"));

    scene()->m_nLeftCardCount = 0;
    play({push(mj::outCard(kOwnChair, 0x36)), push(mj::sendCard(3, 0))});
    EXPECT_EQ(scene()->m_nLeftCardCount, 0);
}

} // namespace
} // namespace zzmjui
