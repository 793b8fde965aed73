/*
 * Shows the rounds of one table as rows of scores and plays back the recording of a chosen round.
 * createObject asks for the records, notifyZhanjiResult turns the answer into rows, and a row's
 * button asks for a recording by file name. notifyReplayDataResult loads that recording into
 * m_feeder, opens the game's replay table and starts a timer that feeds it. A non-zero
 * m_wReplayKind marks a replay in progress, and the speed, pause and tick methods do nothing
 * without it. CloseReplayDataScene must run before another recording is loaded and when the dialog
 * leaves.
 */
#include "hall/ui/Self_RecordLayer.h"

#include "hall/ui/RecordRows.h"

#include "core/GameKinds.h"
#include "core/MainController.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <cstdio>
#include <cstring>

Self_RecordLayer* Self_RecordLayer::s_pInstance = nullptr;

namespace {

constexpr const char* kTag = "Self_RecordLayer";
constexpr const char* kLayoutFile = "selfRecord_2.json";
constexpr const char* kRoundsNotice = "LOGON_REQ_ZHANJIPLAY_RESULT";
constexpr const char* kReplayNotice = "LOGON_REQ_REPLAYDATA_RESULT";
constexpr float kHeadingWidth = 100;
constexpr float kHeadingSize = 30;
const engine::Color3B kHeadingColour{150, 68, 25};
// The chairs of a recording that no table plays: its steps are only read through.
constexpr int kAnyChairs = 0xFFFF;

} // namespace

Self_RecordLayer* Self_RecordLayer::create()
{
    auto* layer = new Self_RecordLayer();
    return adopt(layer, layer->initModal(Shade::Dimmed) && layer->build());
}

Self_RecordLayer::~Self_RecordLayer()
{
    forget(s_pInstance, this);
}

// The dialog goes up before the request is sent, because the answer is only picked up by the
// observers that onEnter adds.
void Self_RecordLayer::createObject(std::uint32_t tableNumber, std::uint32_t userID, const SYSTEMTIME& date)
{
    showOnce(s_pInstance, kDialogZOrder + 1);
    SendMsg::UserTablePlayRecord(tableNumber, static_cast<int>(userID), date);
}

void Self_RecordLayer::hideModal()
{
    hideIfShown(s_pInstance);
}

bool Self_RecordLayer::build()
{
    m_pRoot = addLayout(kLayoutFile, VisibleRect::center());
    hookButton(m_pRoot, kCloseTag);
    auto* list = dynamic_cast<engine::ui::ScrollView*>(engine::ui::seekWidgetByTag(m_pRoot, kListTag));
    if (list != nullptr) {
        list->setTouchEnabled(true);
    }
    // The template serves as a measure for the rows: its size gives the pitch and its children
    // give the positions. If it is missing, notifyZhanjiResult returns early and the list stays as
    // it is.
    m_pTemplate = recordrows::takeTemplate(m_pRoot, list, kTemplateTag);
    if (m_pTemplate != nullptr) {
        recordrows::hideAll(m_pTemplate, {kDatePlace, kFirstScorePlace, kFirstScorePlace + 1, kFirstScorePlace + 2,
                                          kFirstScorePlace + 3, kReplayButtonPlace});
    }
    // The four heading places are hidden but kept, since the player names are later put at their
    // positions.
    recordrows::hideAll(m_pRoot, {kFirstHeadingTag, kFirstHeadingTag + 1, kFirstHeadingTag + 2, kFirstHeadingTag + 3});
    return true;
}

void Self_RecordLayer::onEnter()
{
    ModalDialog::onEnter();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, [this](void* object) { notifyZhanjiResult(object); }, kRoundsNotice);
    centre->addObserver(this, [this](void* object) { notifyReplayDataResult(object); }, kReplayNotice);
}

void Self_RecordLayer::onExit()
{
    // Stops the timer and closes the game's replay table while this node, which was handed to
    // openReplay as its host, has not yet left.
    CloseReplayDataScene();
    ModalDialog::onExit();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->removeObserver(this, kRoundsNotice);
    centre->removeObserver(this, kReplayNotice);
}

void Self_RecordLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const engine::Node* node = endedOn(sender, type);
    if (node != nullptr && node->getTag() == kCloseTag) {
        hideModal();
        return;
    }
    // A button's tag is kReplayButtonBase plus its row, so the third row's tag leads to
    // m_rounds[2]. The size is passed as the bound, and a negative result means the touch was on
    // no replay button.
    const int row = node != nullptr ? recordrows::rowOfButton(node->getTag(), kReplayButtonBase, m_rounds.size()) : -1;
    if (row >= 0) {
        SendMsg::sendReplayDataReq(replayFileName(m_rounds[static_cast<std::size_t>(row)]));
    }
}

// The numbers are joined without separators or leading zeros, so month 3 and day 7 become 37. Five
// 32-bit numbers take at most 50 digits, which with the extension and the terminator makes 55
// bytes, within the 96 of the buffer.
std::string Self_RecordLayer::replayFileName(const RePlayDataFileResultInfo& round)
{
    char name[96];
    std::snprintf(name, sizeof name, "%u%u%u%u%u.bin", static_cast<unsigned>(round.stTableTime.wYear),
                  static_cast<unsigned>(round.stTableTime.wMonth), static_cast<unsigned>(round.stTableTime.wDay),
                  static_cast<unsigned>(round.dwTableNumber), static_cast<unsigned>(round.dwRoundKey));
    return name;
}

// ---- the round list ----

void Self_RecordLayer::notifyZhanjiResult(void* object)
{
    auto* list = dynamic_cast<engine::ui::ScrollView*>(engine::ui::seekWidgetByTag(m_pRoot, kListTag));
    if (object == nullptr || list == nullptr || m_pTemplate == nullptr) {
        return;
    }
    // The notice's object is read as an array whose record count is in m_dwReplyCount. The groups
    // hold pointers into that array, so they are used only during this call, and what a later
    // replay request needs is copied into m_rounds.
    const auto* records = static_cast<const CMD_GP_GetTablePlayInfoResult*>(object);
    const auto rounds = recordrows::groupBy(records, UserInfo::instance()->m_dwReplyCount,
                                            [](const CMD_GP_GetTablePlayInfoResult& r) { return r.dwRoundKey; },
                                            kMaxRounds);
    ZTInfo(kTag, "notifyZhanjiResult: %zu rounds", rounds.size());
    m_rounds.clear();
    // The headings of an earlier answer are removed one by one, or the new names would be drawn
    // over them.
    for (engine::Node* heading : m_headings) {
        heading->removeFromParent();
    }
    m_headings.clear();
    if (!rounds.empty()) {
        // Names come from the first round alone. Every row places its scores by record position,
        // so the k-th score stands under the k-th name.
        const auto& first = rounds.front();
        for (std::size_t j = 0; j < first.size() && j < recordrows::kShownPlayers; ++j) {
            engine::ui::Widget* place = engine::ui::seekWidgetByTag(m_pRoot, kFirstHeadingTag + static_cast<int>(j));
            if (place == nullptr) {
                continue;
            }
            const std::string name = recordrows::fitName(Util::getStringWithTChar(first[j]->szNickName, kNameUnits),
                                                         kHeadingWidth, kHeadingSize);
            engine::ui::Text* heading = recordrows::addText(place->getParent(), name, kHeadingSize, kHeadingColour,
                                                            place, place->getPosition());
            m_headings.push_back(heading);
        }
    }
    const float pitch = m_pTemplate->getContentSize().height + kRowGap;
    recordrows::resetList(list, pitch, rounds.size());
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        const CMD_GP_GetTablePlayInfoResult& head = *rounds[i].front();
        // Pushed in the same pass that builds row i, which keeps the index in the button's tag
        // equal to the index in m_rounds.
        m_rounds.push_back(RePlayDataFileResultInfo{head.dwTableNumber, head.stTableTime, head.dwRoundKey});
        buildRow(list, i, rounds[i], pitch);
    }
}

// Builds one row from the records of one round, which must hold at least one record. Places are
// looked up in the template, not in the new row, and a missing place only leaves its own item out
// or, for the replay button, unplaced.
void Self_RecordLayer::buildRow(engine::ui::ScrollView* list, std::size_t index,
                                const std::vector<const CMD_GP_GetTablePlayInfoResult*>& records, float pitch)
{
    using engine::ui::seekWidgetByTag;
    engine::ui::Widget* row = recordrows::addRow(list, m_pTemplate, index, pitch);
    const engine::Color3B yellow = engine::Color3B::YELLOW;

    auto* background = engine::ui::ImageView::create(recordrows::kRowBackground);
    // Without this the image would keep its texture's own size and ignore the content size set
    // next. It is added before the texts so that they draw over it.
    background->ignoreContentAdaptWithSize(false);
    background->setContentSize(row->getContentSize());
    background->setPosition(engine::Vec2(row->getContentSize().width / 2, row->getContentSize().height / 2));
    row->addChild(background);

    for (std::size_t k = 0; k < records.size() && k < recordrows::kShownPlayers; ++k) {
        engine::ui::Widget* place = seekWidgetByTag(m_pTemplate, kFirstScorePlace + static_cast<int>(k));
        if (place == nullptr) {
            continue;
        }
        // The offset shifts the text from the designed place: a place at (200, 40) puts the score
        // at (180, 35).
        const engine::Vec2 at(place->getPosition().x - 20, place->getPosition().y - 5);
        recordrows::addText(row, std::to_string(records[k]->lScore), 36, yellow, place, at)
            ->setTag(kFirstScorePlace + static_cast<int>(k));
    }
    if (engine::ui::Widget* place = seekWidgetByTag(m_pTemplate, kDatePlace)) {
        // The round's own time is carried from its second record on.
        const CMD_GP_GetTablePlayInfoResult& dated = records.size() > 1 ? *records[1] : *records[0];
        const engine::Vec2 at(place->getPosition().x - 30, place->getPosition().y - 5);
        engine::ui::Text* date = recordrows::addText(row, recordrows::dateText(dated.stRoundTime), 24, yellow, nullptr, at);
        // A height of 0 leaves the height free, so the date wraps at a width of 150 without being
        // cut off.
        date->setTextAreaSize(engine::Size(150, 0));
        date->setAnchorPoint(place->getAnchorPoint());
        date->setTag(kDatePlace);
    }
    if (engine::ui::Widget* place = seekWidgetByTag(m_pTemplate, kRoundNumberPlace)) {
        engine::ui::TextAtlas* number = recordrows::addRowNumber(row, index + 1);
        number->setPosition(place->getPosition());
        number->setAnchorPoint(place->getAnchorPoint());
        number->setTag(kRoundNumberPlace);
    }
    auto* replay = engine::ui::Button::create("second_self/an_hf.png");
    replay->setScale(0.7f);
    replay->setAnchorPoint(engine::Vec2::ZERO);
    if (engine::ui::Widget* place = seekWidgetByTag(m_pTemplate, kReplayButtonPlace)) {
        replay->setAnchorPoint(place->getAnchorPoint());
        replay->setPosition(engine::Vec2(place->getPosition().x + 20, place->getPosition().y));
    }
    replay->setTag(kReplayButtonBase + static_cast<int>(index));
    hookTouch(replay);
    row->addChild(replay);
}

// ---- the replay ----

void Self_RecordLayer::notifyReplayDataResult(void* object)
{
    ZTInfo(kTag, "%s", "Self_RecordLayer::notifyReplayDataResult begin");
    // For this notice m_dwReplyCount is the length in bytes, while notifyZhanjiResult reads the
    // same field as a number of records.
    const std::size_t length = UserInfo::instance()->m_dwReplyCount;
    if (object == nullptr || length == 0) {
        return;
    }
    // Has to come before the load, since closing a running replay clears the feeder. It also
    // brings back the starting interval and lifts a pause.
    CloseReplayDataScene();
    CMD_C_ReplayHead head{};
    // Copies no more than was received, so a short answer is not read past its end. Such an answer
    // then gets no kind and is refused below.
    std::memcpy(&head, object, std::min(length, sizeof head));
    const GameKind* kind = length >= sizeof head ? gamekinds::find(head.wKindID) : nullptr;
    if (kind == nullptr) {
        ZTErr(kTag, "notifyReplayDataResult kind=%u length=%zu: no such game ERROR !!!",
              static_cast<unsigned>(head.wKindID), length);
        return;
    }
    GameController* game = kind->playsBack ? kind->controller() : nullptr;
    // A kind that is not played back still runs its steps through, to no table, on the first tick.
    if (!m_feeder.load(object, length, game != nullptr ? kind->seats : kAnyChairs)) {
        ZTErr(kTag, "notifyReplayDataResult kind=%u length=%zu: the recording does not fit ERROR !!!",
              static_cast<unsigned>(head.wKindID), length);
        return;
    }
    if (game != nullptr) {
        // Success is judged by the child count: 3 children before and 4 after means a table was
        // added here, while 3 after means none was.
        const std::size_t before = getChildrenCount();
        game->openReplay(this, m_feeder.head(), m_feeder.players());
        if (getChildrenCount() == before) {
            // The game keeps a table of its own open, or has no replay table yet: nothing to feed.
            ZTErr(kTag, "notifyReplayDataResult kind=%u: no replay table was built ERROR !!!",
                  static_cast<unsigned>(head.wKindID));
            // Cleared by hand because m_wReplayKind is still 0 at this point, and
            // CloseReplayDataScene would return before reaching the feeder.
            m_feeder.clear();
            return;
        }
    } else {
        ZTInfo(kTag, "notifyReplayDataResult kind=%u is not played back", static_cast<unsigned>(head.wKindID));
    }
    // Set only after the load and the table have succeeded, so a refused recording leaves no
    // replay marked as running.
    m_pGame = game;
    m_wReplayKind = head.wKindID;
    startTimer();
    ZTInfo(kTag, "%s", "Self_RecordLayer::notifyReplayDataResult end");
}

void Self_RecordLayer::updateReplayDataTime(float /*dt*/)
{
    if (m_wReplayKind == 0) {
        return;
    }
    if (m_pGame == nullptr) {
        table::ReplayFeeder::Step step;
        while (m_feeder.readStep(step) == table::ReplayFeeder::Read::Step) {
        }
        return;
    }
    m_feeder.feedTick(*m_pGame);
}

bool Self_RecordLayer::isTimerRunning() const
{
    return isScheduled(kTimerKey);
}

void Self_RecordLayer::startTimer()
{
    // The interval is fixed when the timer is scheduled, so a change needs a stop and a new start.
    // The key is what stopTimer and isTimerRunning find it by.
    schedule([this](float dt) { updateReplayDataTime(dt); }, m_fInterval, kTimerKey);
}

void Self_RecordLayer::stopTimer()
{
    unschedule(kTimerKey);
}

// The delta is added to the seconds between ticks, so a negative one speeds the replay up. From
// 0.5 a delta of -0.25 gives 0.25; the same delta again would give 0 and is ignored. During a
// pause the new interval is only stored, and PauseReplayDataScene uses it on resuming.
void Self_RecordLayer::UpdateReplayDataSceneSpeed(float delta)
{
    if (m_wReplayKind == 0 || m_fInterval + delta <= 0) {
        return;
    }
    m_fInterval += delta;
    ZTInfo(kTag, "UpdateReplayDataSceneSpeed interval=%.2f", static_cast<double>(m_fInterval));
    stopTimer();
    if (!m_bPaused) {
        startTimer();
    }
}

// Works as a toggle: the first call stops the timer, the next one starts it again, and the feeder
// keeps its place in between.
void Self_RecordLayer::PauseReplayDataScene()
{
    if (m_wReplayKind == 0) {
        return;
    }
    m_bPaused = !m_bPaused;
    if (m_bPaused) {
        stopTimer();
    } else {
        startTimer();
    }
}

// May be called with no replay running; then only the interval and the pause flag are reset.
void Self_RecordLayer::CloseReplayDataScene()
{
    m_fInterval = kStartInterval;
    m_bPaused = false;
    if (m_wReplayKind == 0) {
        return;
    }
    // The game is kept in a local and the members are cleared first, so a call that came back here
    // from closeReplay would stop at the check above. The feeder is emptied last, after the timer
    // has stopped and the game has closed its table.
    GameController* game = m_pGame;
    m_wReplayKind = 0;
    m_pGame = nullptr;
    stopTimer();
    MainController::getInstance()->m_bEnteringRoom = false;
    if (game != nullptr) {
        game->closeReplay();
    }
    m_feeder.clear();
}
