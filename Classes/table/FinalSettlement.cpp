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
            runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create(onExit)));
        },
        2);
}

void FinalSettlement::share()
{
    if (m_pShare == nullptr || !m_pShare->isEnabled()) {
        return;
    }
    m_pShare->setEnabled(false);
    m_pShare->setBright(false);
    engine::removeUnusedImages();
    retain();
    engine::captureScreen(
        [this](bool success, const std::string& path) {
            if (getParent() != nullptr) {
                afterCapture(success, path);
            }
            release();
        },
        kShotFile);
    scheduleOnce(
        [this](float) {
            if (m_pShare != nullptr) {
                m_pShare->setEnabled(true);
                m_pShare->setBright(true);
            }
        },
        kShareRest, "final_share_rest");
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

void FinalSettlement::observeFaces(std::function<void(void*)> onFace)
{
    engine::NotificationCenter::getInstance()->addObserver(this, std::move(onFace), kFaceNotice);
    m_bObserving = true;
}

std::optional<FinalSettlement::ArrivedFace> FinalSettlement::arrivedFace(const void* object,
                                                                         const std::vector<std::uint32_t>& slotUsers,
                                                                         const std::vector<engine::Sprite*>& frames) const
{
    const auto* record = static_cast<const HallFaceImageRecord*>(object);
    if (record == nullptr) {
        return std::nullopt;
    }
    for (std::size_t slot = 0; slot < slotUsers.size(); ++slot) {
        if (slotUsers[slot] != record->dwUserID) {
            continue;
        }
        engine::Sprite* frame = slot < frames.size() ? frames[slot] : nullptr;
        if (frame == nullptr) {
            ZTInfo(m_logTag.c_str(), "no head bg!index=%d", static_cast<int>(slot));
            PromptLayer::createObject("无法找到头像背景!");
            return std::nullopt;
        }
        ArrivedFace face;
        face.slot = static_cast<int>(slot);
        face.userId = record->dwUserID;
        face.frame = frame;
        face.picture = engine::Sprite::createWithImageData(record->cbImage, sizeof record->cbImage);
        return face;
    }
    return std::nullopt;
}

void FinalSettlement::onExit()
{
    if (m_bObserving) {
        engine::NotificationCenter::getInstance()->removeObserver(this, kFaceNotice);
        m_bObserving = false;
    }
    engine::ui::Layout::onExit();
}

} // namespace table
