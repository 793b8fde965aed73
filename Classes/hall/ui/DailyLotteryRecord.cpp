/*
 * Fills a scroll list by cloning one row widget taken out of the layout. createObject() puts the
 * dialog up and sends the request; onEnter() builds the content and subscribes to the reply. When
 * the notification comes, showRecords() ignores its argument and reads the records from
 * DataManager. onExit() undoes the build, so m_pRoot and the template last only while the dialog
 * is on a scene.
 */
#include "hall/ui/DailyLotteryRecord.h"

#include "core/DataManager.h"
#include "core/HallRecords.h"
#include "core/SendMsg.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/NotificationCenter.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

DailyLotteryRecord* DailyLotteryRecord::s_pInstance = nullptr;

namespace {

constexpr const char* kTag = "DailyLotteryRecord";
constexpr const char* kLayoutFile = "daily_lottery_record/daily_lottery_record.json";

void setText(engine::ui::Widget* row, int tag, const std::string& text)
{
    // A missing tag or a widget that is not a Text makes the cast null, and that column keeps what
    // the layout gave it.
    if (auto* label = dynamic_cast<engine::ui::Text*>(engine::ui::seekWidgetByTag(row, tag))) {
        label->setString(text);
    }
}

} // namespace

DailyLotteryRecord* DailyLotteryRecord::create()
{
    auto* layer = new DailyLotteryRecord();
    return adopt(layer, layer->initModal(Shade::Clear));
}

DailyLotteryRecord::~DailyLotteryRecord()
{
    releaseTemplate();
    forget(s_pInstance, this);
}

void DailyLotteryRecord::createObject()
{
    showOnce(s_pInstance, kDialogZOrder);
    SendMsg::sendDailyLotteryRecordReq();
}

void DailyLotteryRecord::hideModal()
{
    hideAndForget(s_pInstance);
}

void DailyLotteryRecord::build()
{
    ZTInfo(kTag, "%s", "init()");
    m_pRoot = addLayout(kLayoutFile, VisibleRect::center());
    m_pRoot->setLocalZOrder(kLayoutZOrder);
    hookButton(m_pRoot, kCloseTag);
    engine::ui::Widget* scroll = engine::ui::seekWidgetByTag(m_pRoot, kScrollTag);
    engine::ui::Widget* row = scroll != nullptr ? engine::ui::seekWidgetByTag(scroll, kTemplateTag) : nullptr;
    if (row != nullptr) {
        // Kept out of the list so that clearing the rows never takes the template with them.
        m_pTemplate = row;
        // Removing the row drops its parent's reference, so the dialog must take its own first or
        // the row could be destroyed here.
        m_pTemplate->retain();
        m_pTemplate->removeFromParent();
        m_pTemplate->setVisible(false);
    }
}

void DailyLotteryRecord::releaseTemplate()
{
    // Called from both onExit() and the destructor; nulling the pointer keeps the second call from
    // releasing again.
    if (m_pTemplate != nullptr) {
        m_pTemplate->release();
        m_pTemplate = nullptr;
    }
}

void DailyLotteryRecord::onEnter()
{
    engine::LayerColor::onEnter();
    if (m_pRoot == nullptr) {
        build();
    }
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](void*) { showRecords(); }, "LOGON_DAILY_LOTTERY_RECORD_RESULT");
}

void DailyLotteryRecord::onExit()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, "LOGON_DAILY_LOTTERY_RECORD_RESULT");
    releaseTemplate();
    // With the children gone and m_pRoot nulled, a later onEnter() builds afresh and takes a new
    // template.
    removeAllChildren();
    m_pRoot = nullptr;
    ZTInfo(kTag, "%s", "onExit()");
    engine::LayerColor::onExit();
}

bool DailyLotteryRecord::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/)
{
    return true;
}

void DailyLotteryRecord::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const engine::Node* node = endedOn(sender, type);
    if (node != nullptr && node->getTag() == kCloseTag) {
        hideModal();
    }
}

void DailyLotteryRecord::showRecords()
{
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(
        m_pRoot != nullptr ? engine::ui::seekWidgetByTag(m_pRoot, kScrollTag) : nullptr);
    if (scroll == nullptr || m_pTemplate == nullptr) {
        return;
    }
    scroll->removeAllChildren();
    std::vector<CMD_GP_DailyLotteryRecordResult*> records = DataManager::getInstance()->getDailyLotteryRecords();
    // Shortens only this local list of pointers and keeps the first ones; the records themselves
    // are not freed.
    if (records.size() > static_cast<std::size_t>(kMaxRows)) {
        records.resize(kMaxRows);
    }
    // One pitch both sizes the list and places its rows.
    const float pitch = m_pTemplate->getContentSize().height + kRowGap;
    // Rows go down from the top while y grows upwards, so the container is never made shorter than
    // the view, or a short list would sit at its bottom. With a pitch of 50 and a view 400 high, 3
    // records give height 400 and rows at 350, 300 and 250; 10 records give height 500 and the
    // last row at 0.
    const float height = std::max(scroll->getContentSize().height, pitch * static_cast<float>(records.size()));
    scroll->setInnerContainerSize(engine::Size(scroll->getInnerContainerSize().width, height));
    const float x = m_pTemplate->getPosition().x;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CMD_GP_DailyLotteryRecordResult& record = *records[i];
        engine::ui::Widget* row = m_pTemplate->clone();
        row->setVisible(true);
        row->setPosition(x, height - static_cast<float>(i + 1) * pitch);
        char text[64];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(i + 1));
        setText(row, kIndexTag, text);
        std::string prize = Util::getStringWithTChar(record.szPrize);
        setText(row, kPrizeTag, Util::trim(prize));
        const SYSTEMTIME& t = record.stTime;
        // Five WORD fields of at most five digits and four separators make 29 characters, well
        // within the buffer.
        std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
        setText(row, kTimeTag, text);
        scroll->addChild(row);
    }
}
