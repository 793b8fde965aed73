/*
 * Lists the played tables in a dialog, one row per table. createObject shows the dialog and sends
 * the request; the reply comes back as a notification that notifyRecordResult turns into groups of
 * records, one group per table number. Each group becomes an entry in m_tables and a row made by
 * buildRow, and both use the same index, so a row's button tag leads back to its table. The hidden
 * row template supplies positions, sizes and anchors and has to outlive each rebuild of the list.
 */
#include "hall/ui/RecordLayer.h"

#include "hall/ui/RecordRows.h"
#include "hall/ui/Self_RecordLayer.h"

#include "core/DataManager.h"
#include "core/GameKinds.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <string>

RecordLayer* RecordLayer::s_pInstance = nullptr;

namespace {

constexpr const char* kTag = "RecordLayer";
constexpr const char* kLayoutFile = "selfRecord_1.json";
constexpr const char* kNotice = "LOGON_REQ_ZHANJI_RESULT";
constexpr float kNameWidth = 100;
constexpr float kNameSize = 26;
// Where each of the four players' name and total stand on a row.
const engine::Vec2 kNameAt[recordrows::kShownPlayers] = {{280, 70}, {570, 70}, {280, 30}, {570, 30}};
const engine::Vec2 kScoreAt[recordrows::kShownPlayers] = {{350, 70}, {640, 70}, {350, 30}, {640, 30}};

// The game icon of a table: its number's first digit names the room type, whose server names the
// game. Empty when any of it is unknown.
std::string gameIcon(std::uint32_t tableNumber)
{
    DataManager* data = DataManager::getInstance();
    // A table numbered 412345 gives 412345 / 100000 = 4 as its room type. Each lookup runs only if
    // the one before it found something, so a gap at any step ends as a null kind.
    const tagServerIndex* index = data->getServerIndexByTypeID(static_cast<std::uint8_t>(tableNumber / 100000));
    const tagGameServer* server = index != nullptr ? data->getGameServer(index->wServerID) : nullptr;
    const GameKind* kind = server != nullptr ? gamekinds::find(server->wKindID) : nullptr;
    // Kinds that do not play back get no icon either, even though their name is known.
    if (kind == nullptr || !kind->playsBack) {
        return {};
    }
    return std::string("selfRecord/") + kind->name + ".png";
}

} // namespace

RecordLayer* RecordLayer::create()
{
    auto* layer = new RecordLayer();
    // build runs only if initModal succeeded, and adopt receives the combined result.
    return adopt(layer, layer->initModal(Shade::Dimmed) && layer->build());
}

RecordLayer::~RecordLayer()
{
    forget(s_pInstance, this);
}

void RecordLayer::createObject()
{
    showOnce(s_pInstance, kDialogZOrder);
    // The request follows the show because the reply is picked up by the observer that onEnter
    // registers. A dialog that is already open gets its rows rebuilt by the new reply.
    SendMsg::UserTableRecord();
}

void RecordLayer::hideModal()
{
    hideIfShown(s_pInstance);
}

bool RecordLayer::build()
{
    m_pRoot = addLayout(kLayoutFile, VisibleRect::center());
    hookButton(m_pRoot, kCloseTag);
    // The template's own button is hooked as well, but its tag 12 lies below kViewButtonBase, so
    // touchButton takes it for no row.
    hookButton(m_pRoot, kViewButtonPlace);
    auto* list = dynamic_cast<engine::ui::ScrollView*>(engine::ui::seekWidgetByTag(m_pRoot, kListTag));
    // A missing list or template leaves m_pTemplate null. The dialog still opens and closes, and
    // notifyRecordResult then returns without building rows.
    m_pTemplate = recordrows::takeTemplate(m_pRoot, list, kTemplateTag);
    if (m_pTemplate != nullptr) {
        recordrows::hideAll(m_pTemplate, {kNamePlace, kRoomCaptionPlace, kDatePlace, kScorePlace, kTableNumberPlace,
                                          kDateCaptionPlace, kSpareTag, kViewButtonPlace, kBackgroundPlace});
    }
    return true;
}

void RecordLayer::onEnter()
{
    ModalDialog::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](void* object) { notifyRecordResult(object); }, kNotice);
}

void RecordLayer::onExit()
{
    // The observer's lambda captures this, so it must be gone once the dialog is off the scene.
    engine::NotificationCenter::getInstance()->removeObserver(this, kNotice);
    ModalDialog::onExit();
}

void RecordLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const engine::Node* node = endedOn(sender, type);
    if (node != nullptr && node->getTag() == kCloseTag) {
        hideModal();
        // Returning here keeps m_tables from being read after the dialog has been hidden.
        return;
    }
    const int row = node != nullptr ? recordrows::rowOfButton(node->getTag(), kViewButtonBase, m_tables.size()) : -1;
    if (row >= 0) {
        const Row& table = m_tables[static_cast<std::size_t>(row)];
        // Row i carries tag 100 + i, so tag 102 opens m_tables[2] for the user id saved when the
        // list was filled.
        Self_RecordLayer::createObject(table.tableNumber, m_dwUserID, table.date);
    }
}

void RecordLayer::notifyRecordResult(void* object)
{
    auto* list = dynamic_cast<engine::ui::ScrollView*>(engine::ui::seekWidgetByTag(m_pRoot, kListTag));
    if (object == nullptr || list == nullptr || m_pTemplate == nullptr) {
        return;
    }
    engine::ui::Widget* rowTemplate = m_pTemplate;
    const auto* records = static_cast<const CMD_GP_GetTableRecordResult*>(object);
    // The groups hold pointers into the posted array and copy nothing. Whatever is needed after
    // this call, such as the number and date for the view button, is copied into m_tables below.
    const auto tables = recordrows::groupBy(records, UserInfo::instance()->m_dwReplyCount,
                                            [](const CMD_GP_GetTableRecordResult& r) { return r.dwTableNumber; },
                                            kMaxRows);
    ZTInfo(kTag, "notifyRecordResult: %zu tables", tables.size());
    // Entries and rows are rebuilt together; clearing one without the other would make the button
    // tags point at the wrong tables.
    m_tables.clear();
    m_dwUserID = UserInfo::instance()->m_dwUserID;
    // The same pitch sizes the list and places the rows. A template 100 high gives 107, so ten
    // tables need an inner height of 1070.
    const float pitch = rowTemplate->getContentSize().height + kRowGap;
    recordrows::resetList(list, pitch, tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        m_tables.push_back(Row{tables[i].front()->dwTableNumber, tables[i].front()->stTime});
        buildRow(list, i, tables[i], pitch);
    }
}

void RecordLayer::buildRow(engine::ui::ScrollView* list, std::size_t index,
                           const std::vector<const CMD_GP_GetTableRecordResult*>& records, float pitch)
{
    using engine::ui::seekWidgetByTag;
    engine::ui::Widget* rowTemplate = m_pTemplate;
    engine::ui::Widget* row = recordrows::addRow(list, rowTemplate, index, pitch);
    const engine::Color3B yellow = engine::Color3B::YELLOW;
    const engine::ui::Widget* backgroundPlace = seekWidgetByTag(rowTemplate, kBackgroundPlace);
    const engine::ui::Widget* tablePlace = seekWidgetByTag(rowTemplate, kTableNumberPlace);
    const engine::ui::Widget* roomPlace = seekWidgetByTag(rowTemplate, kRoomCaptionPlace);
    const engine::ui::Widget* captionPlace = seekWidgetByTag(rowTemplate, kDateCaptionPlace);
    const engine::ui::Widget* datePlace = seekWidgetByTag(rowTemplate, kDatePlace);
    const engine::ui::Widget* namePlace = seekWidgetByTag(rowTemplate, kNamePlace);
    const engine::ui::Widget* scorePlace = seekWidgetByTag(rowTemplate, kScorePlace);
    const engine::ui::Widget* buttonPlace = seekWidgetByTag(rowTemplate, kViewButtonPlace);

    auto* background = engine::ui::ImageView::create(recordrows::kRowBackground);
    if (backgroundPlace != nullptr) {
        // Turned off so that the size copied from the template holds instead of the texture's own
        // size.
        background->ignoreContentAdaptWithSize(false);
        background->setContentSize(backgroundPlace->getContentSize());
        background->setPosition(backgroundPlace->getPosition());
        background->setAnchorPoint(backgroundPlace->getAnchorPoint());
    }
    row->addChild(background);

    const std::uint32_t tableNumber = records.front()->dwTableNumber;
    const std::string icon = gameIcon(tableNumber);
    if (!icon.empty()) {
        auto* picture = engine::ui::ImageView::create(icon);
        picture->setPosition(background->getPosition());
        picture->setVisible(false);
        row->addChild(picture);
    }
    engine::ui::TextAtlas* number = recordrows::addRowNumber(row, index + 1);
    // Uses the background's final height, so it has to come after the background was sized.
    number->setPosition(engine::Vec2(30, background->getContentSize().height / 2));

    // Each of these two texts takes its anchor from the other's place, so both places must exist
    // before either text is added.
    if (tablePlace != nullptr && roomPlace != nullptr) {
        engine::ui::Text* table = recordrows::addText(row, std::to_string(tableNumber), 30, yellow, roomPlace,
                                                      tablePlace->getPosition());
        table->setTag(kTableNumberPlace);
        const engine::Vec2 roomAt(roomPlace->getPosition().x - 20, roomPlace->getPosition().y);
        recordrows::addText(row, "房间", 30, yellow, tablePlace, roomAt);
    }
    if (captionPlace != nullptr) {
        recordrows::addText(row, "对战时间:", 28, yellow, captionPlace, captionPlace->getPosition());
    }
    if (datePlace != nullptr) {
        const engine::Vec2 at(datePlace->getPosition().x + 10, datePlace->getPosition().y - 5);
        engine::ui::Text* date = recordrows::addText(row, recordrows::dateText(records.front()->stTime), 24, yellow,
                                                     nullptr, at);
        // The width is fixed at 150 and the height left open, so a longer date and time wraps
        // instead of running on. The anchor is set by hand because addText was given no place.
        date->setTextAreaSize(engine::Size(150, 0));
        date->setAnchorPoint(datePlace->getAnchorPoint());
        date->setTag(kDatePlace);
    }
    // Players beyond the fourth have no position in kNameAt and kScoreAt, so the second condition
    // also guards those arrays.
    for (std::size_t j = 0; j < records.size() && j < recordrows::kShownPlayers; ++j) {
        const CMD_GP_GetTableRecordResult& record = *records[j];
        // The colon is added after the name has been cut to width, so it is never cut away.
        const std::string name =
            recordrows::fitName(Util::getStringWithTChar(record.szNickName, kNameUnits), kNameWidth, kNameSize) + ":";
        engine::ui::Text* nameText = recordrows::addText(row, name, kNameSize, yellow, namePlace, kNameAt[j]);
        nameText->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        nameText->setTag(kNamePlace);
        engine::ui::Text* score =
            recordrows::addText(row, std::to_string(record.lScore), 30, yellow, scorePlace, kScoreAt[j]);
        score->setTag(kScorePlace);
    }
    auto* view = engine::ui::Button::create("selfRecord/zj_ckan_0.png", "selfRecord/zj_ckan_1.png");
    if (buttonPlace != nullptr) {
        view->setPosition(buttonPlace->getPosition());
        view->setAnchorPoint(buttonPlace->getAnchorPoint());
    }
    view->setTag(kViewButtonBase + static_cast<int>(index));
    hookTouch(view);
    row->addChild(view);
}
