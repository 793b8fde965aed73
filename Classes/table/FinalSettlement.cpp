/*
 * Gives a final view its shared behaviour: finding the winner, sharing a screenshot, leaving after
 * a short delay, and matching arriving face pictures to player slots. A derived view calls
 * enterOnce from its own onEnter, which builds the widgets once and then registers for face
 * notices; onExit takes that registration back. A share press runs through share and
 * shareScreenshot to afterCapture, which hands the file's path to the game's callback. Face
 * records arrive as untyped pointers and are read as HallFaceImageRecord.
 */
#include "table/FinalSettlement.h"

#include "table/TableDialog.h"

#include "core/HallRecords.h"
#include "core/PromptLayer.h"
#include "core/ZTLog.h"

#include "engine/platform/Renderer.h"
#include "engine/scene/Actions.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/platform/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace table {

namespace {
const char* const kFaceNotice = "LOGON_CUSTOM_FACE_RESULT";
}

int FinalSettlement::winnerOf(const std::vector<std::int64_t>& totals)
{
    int winner = -1;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        // The strict comparison keeps the first of equal totals: {5, 12, 12, -3} gives 1, while
        // {0, -4} gives -1 because a winner needs a total above 0.
        if (totals[i] > 0 && (winner < 0 || totals[i] > totals[static_cast<std::size_t>(winner)])) {
            winner = static_cast<int>(i);
        }
    }
    return winner;
}

engine::ui::Button* FinalSettlement::addShareButton(engine::Node* parent, const std::string& normal,
                                                    const std::string& pressed, const engine::Vec2& at,
                                                    std::function<void(const std::string&)> onShare, int tag)
{
    m_onShare = std::move(onShare);
    m_pShare = addDialogButton(parent, normal, pressed, at, tag, [this] { share(); }, 2);
    return m_pShare;
}

engine::ui::Button* FinalSettlement::addExitButton(engine::Node* parent, const std::string& normal,
                                                   const std::string& pressed, const engine::Vec2& at,
                                                   std::function<void()> onExit, int tag)
{
    return addDialogButton(
        parent, normal, pressed, at, tag,
        [this, onExit = std::move(onExit)] {
            // The delay and the call run as an action on this view, and `onExit` is copied into
            // it, so the button's own handler stays usable.
            runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create(onExit)));
        },
        2);
}

void shareScreenshot(engine::Node* owner, engine::ui::Button* button,
                     std::function<void(bool success, const std::string& path)> done, const std::string& file)
{
    // The disabled state is itself the record of the rest period, so no separate flag is kept.
    if (button == nullptr || !button->isEnabled()) {
        return;
    }
    button->setEnabled(false);
    button->setBright(false);
    engine::removeUnusedImages();
    // The capture may report after the view has been taken off the screen. The extra reference
    // keeps `owner` alive until then, and the callback must release it on every path, or the view
    // would leak.
    owner->retain();
    engine::captureScreen(
        [owner, done = std::move(done)](bool success, const std::string& path) {
            // `done` may point into the view, as it does for share, so it runs only while `owner`
            // still has a parent.
            if (owner->getParent() != nullptr) {
                done(success, path);
            }
            owner->release();
        },
        file);
    // The rest runs on a timer of `owner`, independent of the capture, so the button comes back
    // even when the capture fails. The timer keeps a plain pointer to `button`, which must live as
    // long as `owner` can fire it.
    owner->scheduleOnce(
        [button](float) {
            button->setEnabled(true);
            button->setBright(true);
        },
        FinalSettlement::kShareRest, "final_share_rest");
}

void FinalSettlement::share()
{
    shareScreenshot(
        this, m_pShare, [this](bool success, const std::string& path) { afterCapture(success, path); }, m_shotFile);
}

void FinalSettlement::afterCapture(bool success, const std::string& path)
{
    if (!success) {
        PromptLayer::createObject("截屏失败，请重试");
        return;
    }
    ZTInfo(m_logTag.c_str(), "afterCapture, path=%s", path.c_str());
    if (m_onShare) {
        m_onShare(path);
    }
}

int FinalSettlement::slotOfFace(const void* faceRecord, const std::vector<std::uint32_t>& slotUsers,
                                const std::function<bool(std::size_t slot)>& hasHolder) const
{
    if (faceRecord == nullptr) {
        return -1;
    }
    const std::uint32_t owner = static_cast<const HallFaceImageRecord*>(faceRecord)->dwUserID;
    for (std::size_t slot = 0; slot < slotUsers.size(); ++slot) {
        if (slotUsers[slot] != owner) {
            continue;
        }
        // The first slot with the owner's ID decides: if it has no holder the search ends here and
        // later slots are not tried.
        if (!hasHolder(slot)) {
            ZTInfo(m_logTag.c_str(), "no head bg!index=%d", static_cast<int>(slot));
            PromptLayer::createObject("无法找到头像背景!");
            return -1;
        }
        return static_cast<int>(slot);
    }
    return -1;
}

int FinalSettlement::faceSlot(const void* faceRecord, const RoomNewTableOffRecord* records, std::size_t count,
                              const std::vector<const engine::Node*>& holders) const
{
    std::vector<std::uint32_t> users;
    for (std::size_t slot = 0; slot < count; ++slot) {
        users.push_back(records[slot].dwUserID);
    }
    // `holders` may be shorter than the records; a slot beyond its end counts as having no holder.
    return slotOfFace(faceRecord, users, [&holders](std::size_t slot) { return slot < holders.size() && holders[slot] != nullptr; });
}

void FinalSettlement::enterOnce(const std::function<void()>& build, std::function<void(void*)> onFace)
{
    engine::ui::Layout::onEnter();
    if (!m_bBuilt) {
        // Set before the call, so entering again while `build` runs cannot build the view twice.
        m_bBuilt = true;
        build();
    }
    // Repeated on each entry because onExit removes the observer, and done after the build so that
    // the frames exist when a face arrives.
    observeFaces(std::move(onFace));
}

void FinalSettlement::observeFaces(std::function<void(void*)> onFace)
{
    engine::NotificationCenter::getInstance()->addObserver(this, std::move(onFace), kFaceNotice);
    m_bObserving = true;
}

std::optional<FinalSettlement::ArrivedFace> FinalSettlement::arrivedFace(const void* object,
                                                                         const std::vector<std::uint32_t>& slotUsers,
                                                                         const std::vector<engine::Sprite*>& frames) const
{
    const int slot = slotOfFace(object, slotUsers, [&frames](std::size_t at) { return at < frames.size() && frames[at] != nullptr; });
    if (slot < 0) {
        return std::nullopt;
    }
    // Reading the record and the frame needs no further test: a slot of 0 or more means that the
    // record is not null and that `frames` has an entry for it.
    const auto* record = static_cast<const HallFaceImageRecord*>(object);
    ArrivedFace face;
    face.slot = slot;
    face.userId = record->dwUserID;
    face.frame = frames[static_cast<std::size_t>(slot)];
    face.picture = engine::Sprite::createWithImageData(record->cbImage, sizeof record->cbImage);
    return face;
}

void FinalSettlement::onExit()
{
    // The flag limits the removal to a view that did register, and clearing it lets a later entry
    // register afresh.
    if (m_bObserving) {
        engine::NotificationCenter::getInstance()->removeObserver(this, kFaceNotice);
        m_bObserving = false;
    }
    engine::ui::Layout::onExit();
}

} // namespace table
