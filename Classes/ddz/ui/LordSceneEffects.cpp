// What a play sounds and looks like: the seat's voice for cards, counts, passes and doubles, and
// the bomb, plane, rocket and chain effects.

#include "ddz/ui/LordScene.h"
#include "ddz/ui/LordSceneSteps.h"

#include "ddz/LordData.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/SoundManager.h"

#include "table/TableEffects.h"

#include "core/ZTLog.h"

namespace ddz {

using namespace scenesteps;

namespace {

// Turns a play into sound and animation. The sound methods look up the seat's gender through
// genderOf and stay silent if there is none, then hand over to SoundManager. The animation methods
// have the table namespace build an effect from the pictures under this path and attach it through
// playEffect.
const char* const kEffects = "ddz/lord/anim/";

} // namespace

// Gives 1 for any nonzero gender value and 0 for zero, so a stored 2 also becomes 1. The result is
// -1 without game data or when nobody is known at the chair, which callers have to test before
// choosing a voice.
int LordScene::genderOf(unsigned short chair) const
{
    if (m_pLordData == nullptr) {
        return -1;
    }
    const LordPlayerInfoPtr player = m_pLordData->getPlayerInfoBySeatId(chair);
    return player ? (player->m_userHead.cbGender != 0 ? 1 : 0) : -1;
}

void LordScene::playCardsSound(unsigned short chair, const unsigned char* cards, int count)
{
    const int gender = genderOf(chair);
    CardList list = toList(cards, count);
    if (gender < 0 || list.empty()) {
        return;
    }
    // The cards are sorted before parsing, as in the other places that call parseCards; list is a
    // local copy, so the caller's array keeps its order.
    sortCards(list);
    const CardsInfo info = CardPattern::parseCards(list);
    SoundManager::instance()->playCardSound(gender, info.getCardsType(), info.getCardsValue());
}

void LordScene::playHandCountSound(unsigned short chair, unsigned char count)
{
    const int gender = genderOf(chair);
    if (gender >= 0) {
        SoundManager::instance()->playHandCountSound(gender, count);
    }
}

// Takes a gender rather than a chair and passes it on as it is, so the caller has to rule out the
// -1 of genderOf first.
void LordScene::playPassSound(int gender)
{
    SoundManager::instance()->playPassSound(gender);
}

void LordScene::playaddSound(unsigned short chair)
{
    const int gender = genderOf(chair);
    if (gender >= 0) {
        SoundManager::instance()->playaddSound(gender);
    }
}

void LordScene::playnoaddSound(unsigned short chair)
{
    const int gender = genderOf(chair);
    if (gender >= 0) {
        SoundManager::instance()->playnoaddSound(gender);
    }
}

void LordScene::playEffect(engine::Node* effect)
{
    if (m_pRoot != nullptr && effect != nullptr) {
        // Depth 600 draws effects over the toast at 500 and the settings at 490. A null effect or
        // a scene without m_pRoot is skipped.
        m_pRoot->addChild(effect, 600);
    }
}

void LordScene::showBombAnim()
{
    ZTInfo(kTag, "%s", "showBombAnim");
    playEffect(table::bombEffect(kEffects));
}

void LordScene::showPlaneAnim()
{
    ZTInfo(kTag, "%s", "showPlaneAnim");
    playEffect(table::planeEffect(kEffects));
}

void LordScene::showRocketAnim()
{
    ZTInfo(kTag, "%s", "showRocketAnim");
    playEffect(table::rocketEffect(kEffects));
}

void LordScene::showChainPairsAnim()
{
    ZTInfo(kTag, "%s", "showChainPairsAnim");
    playEffect(table::chainPairsEffect(kEffects));
}

void LordScene::showStraightAnim()
{
    ZTInfo(kTag, "%s", "showStraightAnim");
    playEffect(table::straightEffect(kEffects));
}

} // namespace ddz
