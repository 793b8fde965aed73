/*
 * Asks for a table's base score and sends it to the server with the table and chair given to
 * create. The frame is built on the first onEnter rather than in init, because the maximum it
 * displays is stored only after the dialog has been made. While on stage the dialog listens for
 * the sit-down notice, which closes it. A confirmed score locks the controls, so one opening sends
 * one request.
 */
#include "zmz/ui/SetBottomScore.h"

#include "core/SendMsg.h"
#include "core/UserInfo.h"

#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdlib>

namespace {
const char* const kSatDown = "SIT_DOWN_SUCCESS";
const char* const kDir = "zmz/table/setscore/";
} // namespace

SetBottomScore* SetBottomScore::create(std::uint32_t maximum, std::uint16_t table, std::uint16_t chair)
{
    // The values are set after makeWidget because init resets these fields to 0 and must not run
    // after them.
    SetBottomScore* dialog = table::makeWidget<SetBottomScore>();
    dialog->m_dwMaxScore = maximum;
    dialog->m_wTableID = table;
    dialog->m_wChairID = chair;
    return dialog;
}

bool SetBottomScore::init()
{
    m_dwMaxScore = 0;
    m_wTableID = 0;
    m_wChairID = 0;
    m_lScore = 0;
    return TableDialog::init();
}

void SetBottomScore::onEnter()
{
    TableDialog::onEnter();
    // onEnter can run again when the dialog returns to the stage. The flag keeps a second frame
    // from being built, while the observer is added on each entry to match its removal in onExit.
    if (!m_built) {
        m_built = true;
        build();
    }
    engine::NotificationCenter::getInstance()->addObserver(this, [this](void*) { close(); }, kSatDown);
}

void SetBottomScore::onExit()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, kSatDown);
    TableDialog::onExit();
}

void SetBottomScore::build()
{
    buildFrame("SetBottomScore", std::string(kDir) + "bg.png");
    engine::Node* bg = getBackground();
    const engine::Size size = bg->getContentSize();
    const std::string dir = kDir;
    engine::ui::Button* ok = table::addDialogButton(bg, dir + "btn_ok_n.png", dir + "btn_ok_d.png", {}, kOkTag,
                                                    [this] { onTouch(kOkTag); }, 1);
    // The buttons are created first and placed afterwards, since their positions depend on their
    // own sizes. On a background 600 wide with buttons 140 wide, the centres are 385 for OK and
    // 215 for cancel, which leaves a gap of 30 around the middle.
    ok->setPosition({size.width / 2 + ok->getContentSize().width / 2 + 15, 20 + ok->getContentSize().height / 2});
    engine::ui::Button* cancel = table::addDialogButton(bg, dir + "btn_cancel_n.png", dir + "btn_cancel_d.png", {}, kCancelTag,
                                                        [this] { onTouch(kCancelTag); }, 1);
    cancel->setPosition({size.width / 2 - cancel->getContentSize().width / 2 - 15, 20 + cancel->getContentSize().height / 2});
    table::addDialogText(bg, std::to_string(m_dwMaxScore), 30, {210, 140}, {0, 0}, kMaxTag, {255, 255, 255, 255}, "Arial");
    m_pScoreEdit = engine::ui::EditBox::create({290, 55}, dir + "edit.png");
    m_pScoreEdit->setAnchorPoint({0, 0});
    m_pScoreEdit->setPosition({210, size.height / 2 + 25});
    m_pScoreEdit->setFontSize(30);
    m_pScoreEdit->setFontColor({255, 255, 255});
    m_pScoreEdit->setInputMode(engine::ui::EditBox::InputMode::NUMERIC);
    m_pScoreEdit->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    m_pScoreEdit->setMaxLength(15);
    m_pScoreEdit->setDelegate(this);
    bg->addChild(m_pScoreEdit, 2, kEditTag);
}

void SetBottomScore::close()
{
    removeFromParentAndCleanup(true);
}

void SetBottomScore::onTouch(int tag)
{
    if (tag == kCancelTag) {
        close();
        return;
    }
    if (tag != kOkTag || m_pScoreEdit == nullptr) {
        return;
    }
    // An empty or non-numeric field reads as 0, as any value not above the maximum goes out.
    m_lScore = static_cast<std::int32_t>(std::strtoul(m_pScoreEdit->getText().c_str(), nullptr, 10));
    // The maximum itself is allowed: with 500 as the limit, 500 is sent, while 501 returns here
    // with the dialog open and the field still editable.
    if (m_lScore > static_cast<std::int32_t>(m_dwMaxScore)) {
        return;
    }
    SendMsg::sendSetButtomScore(UserInfo::instance()->m_dwUserID, m_lScore, m_wTableID, m_wChairID);
    // Nothing more is taken until the sit-down answer closes the dialog.
    getFull()->setTouchEnabled(true);
    // The cast picks the widgets among the background's direct children and skips plain nodes. The
    // cancel button is locked as well, so from here on the dialog waits for the notice.
    for (engine::Node* child : getBackground()->getChildren()) {
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(child)) {
            widget->setTouchEnabled(false);
        }
    }
}
