/*
 * Runs one seat's panel: it swaps the figure, head, role mark and crown as a player sits down,
 * becomes landlord or leaves. The player set by setPlayerInfo is the source for the head, so it
 * must be set before showIn or setFigureId. A head comes from a saved file, from a query to the
 * server or from a default picture. Queried pictures return through a notification to
 * notifySuccess, which compares them with the ID given to setUserId. Index 1 is treated specially
 * throughout: it hides the nickname and score and uses the landlord figure even when empty.
 */
#include "ddz/ui/PlayerInfo.h"

#include "ddz/LordPlayerInfo.h"
#include "ddz/LordUtil.h"

#include "core/HallRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "engine/platform/Audio.h"
#include "engine/scene/Actions.h"
#include "engine/scene/NotificationCenter.h"

#include <cstdio>

namespace ddz {

namespace {

const char* const kTag = "PlayerInfo";
const char* const kFaceNotice = "LOGON_CUSTOM_FACE_RESULT";
const char* const kLordFigure = "ddz/lord/figure_bg_lord.png";
const char* const kSeatedFigure = "ddz/lord/figure_bg.png";
const char* const kEmptyFigure = "ddz/lord/figure_bg_nobody.png";

} // namespace

PlayerInfo* PlayerInfo::create(PlayerInfoListener* listener, int index)
{
    auto* panel = new PlayerInfo();
    Look look;
    look.emptyFigure = index == 1 ? kLordFigure : kEmptyFigure;
    look.headBorder = "head_border.png";
    look.headBorderScale = 0.6f;
    look.offlineMark = "ddz/lord/state_off_line.png";
    look.chatAnchor = {110, 100};
    look.expressionAnchor = {53, 53};
    look.voiceAnchor = {53, 134};
    if (!panel->initWithLook(look)) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    panel->m_pListener = listener;
    panel->m_nIndex = index;
    // The tag of the touched node decides the event: the figure reports 0 and tag 4 reports 1.
    // Other tags are only logged.
    panel->m_figure->addTouchEventListener([panel](engine::Ref* sender, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::ENDED) {
            return;
        }
        const int tag = static_cast<engine::Node*>(static_cast<engine::ui::Widget*>(sender))->getTag();
        ZTInfo(kTag, "PlayerInfo::onTouch, tag=%d", tag);
        if (tag == kFigureTag) {
            panel->onEvent(0);
        } else if (tag == 4) {
            panel->onEvent(1);
        }
    });

    panel->m_pCrown = engine::ui::ImageView::create("zzmj/gameEnd/crown.png");
    panel->m_pCrown->setAnchorPoint({0.5f, 0});
    panel->m_pCrown->setVisible(false);
    panel->addChild(panel->m_pCrown, 1);

    panel->m_pRole = engine::ui::ImageView::create("ddz/lord/farmer_icon.png");
    panel->m_pRole->setAnchorPoint({0, 0});
    panel->m_pRole->setVisible(false);
    panel->m_content->addChild(panel->m_pRole, 10, kRoleTag);

    panel->addSpeakingIcon("ddz/chat/");

    // This has to follow the creation of the role mark, which reset uses without a null check.
    panel->reset();
    // The closure holds a bare panel pointer, so the registration must not outlive the panel.
    engine::NotificationCenter::getInstance()->addObserver(panel, [panel](void* record) { panel->notifySuccess(record); }, kFaceNotice);
    return panel;
}

PlayerInfo::~PlayerInfo()
{
    // Uses the same observer and notice name as create; otherwise a later picture notice would
    // call into a destroyed panel.
    engine::NotificationCenter::getInstance()->removeObserver(this, kFaceNotice);
}

void PlayerInfo::reset()
{
    // Only the display is reset. The player pointer, the user ID and the face IDs keep their
    // values.
    setFigure(m_nIndex == 1 ? kLordFigure : kEmptyFigure);
    if (m_nIndex == 1) {
        showHeadFile("ddz/genggaitouxiang/head/0.png");
    } else {
        hideHead();
    }
    if (m_border != nullptr) {
        m_border->setVisible(true);
    }
    setNickname("");
    setScoreText("0");
    m_pRole->setVisible(false);
    // The width is read after setFigure, so the mark is placed beside the picture just set.
    const float figureWidth = m_figure->getContentSize().width;
    m_pRole->setPosition(figureWidth + 10, m_nIndex == 1 ? 20 : -10);
    m_nickname->setVisible(m_nIndex != 1);
}

void PlayerInfo::placeCrown()
{
    // The head lives inside the figure and changes with every picture the seat gets, so the crown
    // is placed from the head as it is when the crown shows.
    engine::Node* head = getHead();
    if (head == nullptr) {
        return;
    }
    // The crown is a child of the panel while the head sits deeper, so the head's position goes
    // through world space into panel space.
    const engine::Vec2 at = convertToNodeSpace(head->getParent()->convertToWorldSpace(head->getPosition()));
    // The scaled height counts: a head 100 high at scale 0.6 gives 60, which puts the crown 27
    // above the head's position.
    const float height = head->getContentSize().height * head->getScaleY();
    m_pCrown->setPosition(at.x, at.y + height - 33);
}

// The pointer is borrowed and never deleted here. The player must stay alive until showOut or
// another call replaces it.
void PlayerInfo::setPlayerInfo(LordPlayerInfo* player) { m_pPlayer = player; }

void PlayerInfo::showOut()
{
    ZTInfo(kTag, "%s", "showOut");
    // Only the link to the player is dropped; the pictures stay until reset.
    m_pPlayer = nullptr;
}

void PlayerInfo::showIn(int faceId)
{
    ZTInfo(kTag, "%s", "showIn-begin");
    m_nFaceId = faceId;
    setFigureId(faceId);
    ZTInfo(kTag, "%s", "PlayerInfo::showIn-end");
}

void PlayerInfo::setFigureId(int faceId)
{
    ZTInfo(kTag, "setFigureId, figureId=%d", faceId);
    m_nFaceId = faceId;
    setFigure(m_nIndex == 1 ? kLordFigure : kSeatedFigure);
    setHeadImage();
}

void PlayerInfo::setHeadImage() { setHeadImage(m_pPlayer); }

void PlayerInfo::setHeadImage(LordPlayerInfo* player)
{
    ZTInfo(kTag, "%s", "PlayerInfo::setHeadImage");
    if (player == nullptr) {
        return;
    }
    m_dwCustomFaceId = player->m_userHead.m_customFaceId;
    ZTInfo(kTag, "PlayerInfo::setHeadImage--m_customFaceId=%u", static_cast<unsigned>(m_dwCustomFaceId));
    const std::string fallback = defaultHeadFile(player->m_userHead.wFaceID, player->m_userHead.cbGender != 0);
    // A picture already saved for this user wins over both the query and the default.
    if (showSavedHead(player->m_userHead.dwUserID)) {
        ZTInfo(kTag, "PlayerInfo::setHeadImage-wPath=%s", savedHeadPath(player->m_userHead.dwUserID).c_str());
        return;
    }
    if (m_dwCustomFaceId != 0) {
        // The answer arrives later through notifySuccess, so the head shown now stays until then.
        SendMsg::queryCustomFace(m_dwCustomFaceId);
        return;
    }
    showHeadFile(fallback);
}

void PlayerInfo::notifySuccess(void* object)
{
    const auto* record = static_cast<const HallFaceImageRecord*>(object);
    // Seats change while a query is under way. Both the record and the seated player must carry
    // this panel's user ID, or a late picture would land on the wrong player.
    if (record == nullptr || m_pPlayer == nullptr || record->dwUserID != m_dwUserId ||
        m_pPlayer->m_userHead.dwUserID != m_dwUserId) {
        return;
    }
    if (showHeadImage(record->cbImage, sizeof record->cbImage)) {
        return;
    }
    // The fallback follows the shown player's gender, not the signed-in user's.
    if (m_dwCustomFaceId < 1) {
        showHeadFile(defaultHeadFile(m_nFaceId, m_pPlayer->m_userHead.cbGender != 0));
    } else {
        SendMsg::queryCustomFace(m_dwCustomFaceId);
    }
}

void PlayerInfo::setGold(int gold)
{
    ZTInfo(kTag, "setGold, gold=%d", gold);
    // The text is set even on panel 1, where the score is hidden, so getGold still returns it.
    setScoreText(LordUtil::formatGold(gold));
    showScore(m_nIndex != 1);
}

void PlayerInfo::setLord(bool landlord)
{
    setFigure(landlord ? kLordFigure : kSeatedFigure);
    m_pRole->loadTexture(landlord ? "ddz/lord/lord_icon.png" : "ddz/lord/farmer_icon.png");
    m_pRole->setVisible(true);
    if (landlord) {
        // The crown is placed after setFigure has changed the picture, because its place depends
        // on the head.
        placeCrown();
    }
    m_pCrown->setVisible(landlord);
}

void PlayerInfo::hideLord()
{
    ZTInfo(kTag, "%s", "hideLord");
    m_pRole->setVisible(false);
    m_pCrown->setVisible(false);
}

void PlayerInfo::setTrust(bool on)
{
    ZTInfo(kTag, "setTrust, flag=%d", on ? 1 : 0);
    // The cast gives null both when there is no head and when the head is not an image view.
    auto* head = dynamic_cast<engine::ui::ImageView*>(getHead());
    if (head == nullptr) {
        return;
    }
    head->setVisible(true);
    if (on) {
        head->loadTexture("ddz/lord/figure_trust.png");
        // The trustee picture is drawn at full size, so any scale left from the previous head is
        // removed.
        head->setScale(1);
    } else {
        setFigureId(UserInfo::instance()->m_wFaceID);
    }
}

void PlayerInfo::showState(int status)
{
    // Status 6 puts up the off-line mark; any other status takes it down.
    showOffline(status == 6);
}

void PlayerInfo::onEvent(int event)
{
    if (m_pListener != nullptr) {
        m_pListener->onClickPlayerInfo(m_nIndex, static_cast<int>(m_dwUserId), event);
    }
}

} // namespace ddz
