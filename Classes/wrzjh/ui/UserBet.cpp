/*
 * Lays a centred number over a fixed plate; init() makes the label, so it has to succeed before
 * setChip() is called.
 */
#include "wrzjh/ui/UserBet.h"

#include "core/ZTLog.h"
#include "table/TableDialog.h"
#include "wrzjh/GameUtil.h"

#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Text.h"

namespace wrzjh {

UserBet* UserBet::create()
{
    return table::makeWidget<UserBet>();
}

bool UserBet::init()
{
    // Nothing is added when the base layout fails.
    if (!Layout::init()) {
        return false;
    }
    engine::ui::Scale9Sprite* plate = engine::ui::Scale9Sprite::create(kPlate);
    plate->setAnchorPoint(engine::Vec2(0, 0));
    plate->setContentSize(engine::Size(80, 26));
    addChild(plate);
    m_pChipLabel = engine::ui::TextBMFont::create("0", kFont);
    m_pChipLabel->setScale(0.5f);
    m_pChipLabel->setTag(kLabelTag);
    m_pChipLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Half of the 80 by 26 plate; with the centred anchor, short and long numbers both stay in the
    // middle.
    m_pChipLabel->setPosition(40, 13);
    addChild(m_pChipLabel);
    return true;
}

void UserBet::setChip(long long amount)
{
    ZTInfo("UserBet", "setChip, chip=%lld", amount);
    m_pChipLabel->setString(GameUtil::numToShortString(amount));
}

} // namespace wrzjh
