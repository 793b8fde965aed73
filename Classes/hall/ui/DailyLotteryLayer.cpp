/*
 * Runs a daily draw as a ring of lights that stops on the prize slot. The draw button greys itself
 * and sends the request; the answer comes back as a notice, is copied to m_result and starts
 * spinTo(), which gives each light its timed actions and schedules showLotteryResult() for the end
 * of the spin. Confirm calls resetLottery(), which clears the ring and makes the button usable
 * again. The widgets exist only between onEnter() and onExit(), so they are looked up by tag
 * through widget(), which gives null outside that time.
 */
#include "hall/ui/DailyLotteryLayer.h"

#include "hall/ui/DailyLotteryRecord.h"

#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/scene/Actions.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <cstring>

DailyLotteryLayer* DailyLotteryLayer::s_pInstance = nullptr;

namespace {

constexpr const char* kTag = "DailyLotteryLayer";
constexpr const char* kLayoutFile = "daily_lottery.json";
constexpr const char* kPrizeArmatureFile = "daily_lottery/zhongjiang.ExportJson";
constexpr const char* kPrizeArmature = "zhongjiang";
constexpr const char* kShowResultKey = "showLotteryResult";
constexpr double kStep = 0.06;
constexpr double kStepRun = 0.2;
constexpr float kFadeIn = 0.1f;
constexpr float kFadeOut = 0.3f;
// The first and the last steps of a spin that run slower.
constexpr int kSlowSteps = 5;

// Slots count from 1, so 0 and negative numbers are refused along with those past the ring.
// showLotteryResult() relies on this before it indexes kPrizeCounts.
bool isPrizeSlot(int slot)
{
    return slot >= 1 && slot <= DailyLotteryLayer::kSlotCount;
}

// The spin's turn sound: the ring turns silently.
void playTurnSound() {}

} // namespace

DailyLotteryLayer* DailyLotteryLayer::create()
{
    auto* layer = new DailyLotteryLayer();
    return adopt(layer, layer->initModal(Shade::Clear));
}

DailyLotteryLayer::~DailyLotteryLayer()
{
    forget(s_pInstance, this);
}

void DailyLotteryLayer::createObject()
{
    ZTInfo(kTag, "%s", "createObject()");
    if (s_pInstance != nullptr && s_pInstance->getParent() != nullptr) {
        return;
    }
    showOnce(s_pInstance, kDialogZOrder);
}

void DailyLotteryLayer::hideModal()
{
    hideAndForget(s_pInstance);
}

void DailyLotteryLayer::build()
{
    m_pRoot = addLayout(kLayoutFile, VisibleRect::center());
    for (int tag : {kCloseTag, kRecordsTag, kDrawTag, kConfirmTag}) {
        hookButton(m_pRoot, tag);
    }
    if (engine::ui::Widget* panel = widget(kResultPanelTag)) {
        panel->setVisible(false);
    }
    // The armature is created by name, so its file has to be registered first.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kPrizeArmatureFile);
    m_pPrize = engine::Armature::create(kPrizeArmature);
    if (m_pPrize != nullptr) {
        m_pPrize->setVisible(false);
        engine::ui::Widget* panel = widget(kResultPanelTag);
        // Without a result panel the animation hangs on the dialog itself, so it still has a
        // parent to own and centre it.
        engine::Node* holder = panel != nullptr ? static_cast<engine::Node*>(panel) : this;
        const engine::Size size = holder->getContentSize();
        m_pPrize->setPosition(size.width / 2, size.height / 2);
        holder->addChild(m_pPrize, 10);
    }
}

void DailyLotteryLayer::onEnter()
{
    engine::LayerColor::onEnter();
    // Built on every entry: leaving the scene takes the children away, and a dialog whose scene
    // was covered and uncovered must not come back empty.
    if (m_pRoot == nullptr) {
        build();
    }
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    // The notices carry untyped pointers; these casts hold only as long as the sender posts
    // exactly these record types.
    notices->addObserver(
        this, [this](void* object) { notifyLotteryResult(static_cast<const HallLotteryResultRecord*>(object)); },
        "LOGON_DAILY_LOTTERY_RESULT");
    notices->addObserver(
        this, [this](void* object) { notifyLeftTime(static_cast<const HallLotteryConfigRecord*>(object)); },
        "LOGON_DAILY_LOTTERY_LEFT_TIME");
}

void DailyLotteryLayer::onExit()
{
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    notices->removeObserver(this, "LOGON_DAILY_LOTTERY_RESULT");
    notices->removeObserver(this, "LOGON_DAILY_LOTTERY_LEFT_TIME");
    // A spin may still be running; its result must not be shown once the widgets are gone.
    unschedule(kShowResultKey);
    removeAllChildren();
    // Both pointers belong to children just removed. Null makes widget() harmless and tells the
    // next onEnter() to build again.
    m_pRoot = nullptr;
    m_pPrize = nullptr;
    engine::LayerColor::onExit();
}

bool DailyLotteryLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/)
{
    return true;
}

engine::ui::Widget* DailyLotteryLayer::widget(int tag) const
{
    return m_pRoot != nullptr ? engine::ui::seekWidgetByTag(m_pRoot, tag) : nullptr;
}

void DailyLotteryLayer::setDrawUsable(bool usable)
{
    if (engine::ui::Widget* draw = widget(kDrawTag)) {
        draw->setBright(usable);
        draw->setTouchEnabled(usable);
    }
}

void DailyLotteryLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const engine::Node* node = endedOn(sender, type);
    if (node == nullptr) {
        return;
    }
    switch (node->getTag()) {
    case kCloseTag:
        hideModal();
        break;
    case kRecordsTag:
        DailyLotteryRecord::createObject();
        break;
    case kDrawTag:
        // The grey button is the only guard against a second draw until the answer comes.
        setDrawUsable(false);
        SendMsg::sendDailyLotteryReq(0);
        break;
    case kConfirmTag:
        resetLottery(0);
        break;
    default:
        break;
    }
}

void DailyLotteryLayer::notifyLeftTime(const HallLotteryConfigRecord* record)
{
    // A record with a non-zero result leaves the shown number as it was.
    if (record != nullptr && record->dwResult == 0) {
        setLeftTime(record->cbDrawsLeft);
    }
}

void DailyLotteryLayer::setLeftTime(int n)
{
    if (auto* label = dynamic_cast<engine::ui::Text*>(widget(kDrawsLeftTag))) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", n);
        label->setString(text);
    }
}

void DailyLotteryLayer::notifyLotteryResult(const HallLotteryResultRecord* record)
{
    if (record == nullptr) {
        return;
    }
    // Kept as a copy because showLotteryResult() reads it only after the spin, when the notice's
    // own record may no longer exist.
    std::memcpy(&m_result, record, sizeof m_result);
    // A non-zero result is a refusal: no spin follows, so the button is given back here and the
    // text sent with the answer is shown.
    if (m_result.lResult != 0) {
        setDrawUsable(true);
        PromptLayer::createObject(Util::getStringWithTChar(m_result.szText));
        return;
    }
    for (int k = 0; k < kSlotCount; ++k) {
        if (engine::ui::Widget* cover = widget(kFirstCoverTag + k)) {
            cover->setVisible(true);
        }
    }
    const int slot = m_result.nPrizeSlot;
    if (!isPrizeSlot(slot)) {
        ZTErr(kTag, "notifyLotteryResult prize slot %d ERROR !!!", slot);
        return;
    }
    spinTo(slot);
}

void DailyLotteryLayer::spinTo(int slot)
{
    // The spin runs a fixed number of steps plus the slot number, so a higher slot takes longer to
    // reach.
    const int count = slot + kStepsBeforeSlot;
    const int length = scheduleLength(count);
    // calculateTime() fills scheduleLength(count) entries and not count, so the arrays need that
    // size: 13 steps take 14 entries.
    std::vector<float> times(static_cast<std::size_t>(length));
    std::vector<float> durations(static_cast<std::size_t>(length));
    calculateTime(times.data(), durations.data(), count);
    for (int i = 0; i < count; ++i) {
        // The index wraps at the end of the ring. A light reached on more than one lap gets one
        // sequence for each, all started now and kept apart by their delays.
        engine::ui::Widget* light = widget(kFirstHighlightTag + i % kSlotCount);
        if (light == nullptr) {
            continue;
        }
        std::vector<engine::FiniteTimeAction*> steps = {
            engine::DelayTime::create(times[static_cast<std::size_t>(i)]), engine::FadeIn::create(kFadeIn),
            engine::Show::create(), engine::CallFunc::create(&playTurnSound)};
        // The last light gets no fade-out and stays lit on the prize until resetLottery().
        if (i != count - 1) {
            steps.push_back(engine::FadeOut::create(kFadeOut));
        }
        light->runAction(engine::Sequence::createWithVector(steps));
    }
    const std::size_t last = static_cast<std::size_t>(count - 1);
    // Waits for the start of the last step plus its duration, so the panel does not cover a ring
    // still turning.
    scheduleOnce([this](float) { showLotteryResult(); }, times[last] + durations[last], kShowResultKey);
}

void DailyLotteryLayer::resetLottery(float /*dt*/)
{
    setDrawUsable(true);
    for (int k = 0; k < kSlotCount; ++k) {
        for (int tag : {kFirstCoverTag + k, kFirstHighlightTag + k}) {
            if (engine::ui::Widget* node = widget(tag)) {
                // Actions are stopped before hiding; a sequence still waiting would otherwise show
                // the light again.
                node->stopAllActions();
                node->setVisible(false);
            }
        }
    }
    if (engine::ui::Widget* panel = widget(kResultPanelTag)) {
        panel->setVisible(false);
    }
}

void DailyLotteryLayer::showLotteryResult()
{
    const int slot = m_result.nPrizeSlot;
    if (!isPrizeSlot(slot)) {
        return;
    }
    engine::ui::Widget* panel = widget(kResultPanelTag);
    if (panel != nullptr) {
        panel->setVisible(true);
    }
    if (m_pPrize != nullptr) {
        m_pPrize->setVisible(true);
        m_pPrize->getAnimation()->play("Animation1");
    }
    const int prizes = kPrizeCounts[slot - 1];
    if (auto* label = dynamic_cast<engine::ui::Text*>(widget(kPrizeCountTag))) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", prizes);
        label->setString(text);
    }
    // A slot without a prize closes the panel again, together with the animation inside it, and
    // leaves only the prompt.
    if (prizes == 0) {
        if (panel != nullptr) {
            panel->setVisible(false);
        }
        PromptLayer::createObject("谢谢参与");
        return;
    }
    // Stored before the notice goes out, so that observers reading UserInfo find the new count.
    UserInfo::instance()->m_dwOpenGameCount = m_result.dwOpenGameCount;
    engine::NotificationCenter::getInstance()->postNotification("LOGON_REFRESH_USER_INFO");
    setLeftTime(m_result.cbDrawsLeft);
}

int DailyLotteryLayer::scheduleLength(int count)
{
    // Rounds up to an even number: 5 gives 6, 4 stays 4, and zero or less gives 0.
    return count <= 0 ? 0 : count + count % 2;
}

// Fills in when each step starts and how long it lasts, slow at both ends and even in between. The
// gap before step 1 is 0.06 + 5 * 0.06 = 0.36 seconds, shrinks to 0.12 at step 5, is 0.06 in the
// middle, and grows from 0.12 back to 0.36 over the last five entries. In a short spin where both
// ends overlap, the rule for the start wins.
void DailyLotteryLayer::calculateTime(float* times, float* durations, int count)
{
    const int n = scheduleLength(count);
    if (n == 0) {
        return;
    }
    times[0] = 0;
    durations[0] = 0;
    for (int i = 1; i < n; ++i) {
        double step = kStep;
        if (i <= kSlowSteps) {
            step += (kSlowSteps + 1 - i) * kStep;
        } else if (n - i <= kSlowSteps) {
            step += (i - n + kSlowSteps + 1) * kStep;
        }
        const double start = static_cast<double>(times[i - 1]) + step;
        times[i] = static_cast<float>(start);
        // Comes to the gap before the step plus 0.2, so 0.56 seconds for step 1.
        durations[i] = static_cast<float>(start + kStepRun - static_cast<double>(times[i - 1]));
    }
}
