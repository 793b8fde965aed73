#pragma once
// The base of a private table's final view: the game lays out its columns; the base gives the
// share button (a screenshot of the view handed to WeChat, the button resting 5 s after a
// press), the exit button (a short delay, then the game's exit), the winner rule, and the heads
// redrawn as custom pictures arrive.

#include "core/RoomRecords.h"

#include "engine/ui/Layout.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

namespace table {

// A share button's press, for any panel that shares a picture of the screen: the button rests
// FinalSettlement::kShareRest seconds, unused images are dropped, the screen is captured into
// the writable folder under `file` and `done` gets the result if `owner` is still shown by then.
// A press while the button rests does nothing.
void shareScreenshot(engine::Node* owner, engine::ui::Button* button,
                     std::function<void(bool success, const std::string& path)> done,
                     const std::string& file = "ScreenShot.png");

class FinalSettlement : public engine::ui::Layout {
public:
    static constexpr float kShareRest = 5.0f;
    static constexpr const char* kShotFile = "ScreenShot.png";
    static constexpr int kShareTag = 900;
    static constexpr int kExitTag = 901;

    // The index of the highest total above 0 (the first on a tie), or -1 when none is above 0.
    static int winnerOf(const std::vector<std::int64_t>& totals);
    // The same over the final records of the chairs (their lTotalScore).
    template <class Records> static int winnerOfRecords(const Records& records)
    {
        std::vector<std::int64_t> totals;
        for (const auto& record : records) {
            // a copy: the packed record's 64-bit total is not aligned
            const std::int64_t total = record.lTotalScore;
            totals.push_back(total);
        }
        return winnerOf(totals);
    }

    // The share button's press: the button rests, the screen is captured into the writable
    // folder and afterCapture gets the result.
    void share();
    // Failure shows "截屏失败，请重试"; success logs the path and runs the game's sharing.
    void afterCapture(bool success, const std::string& path);
    engine::ui::Button* getShareButton() const { return m_pShare; }

    void onExit() override;

protected:
    FinalSettlement() = default;

    // The view's entry, from the game's onEnter: built by `build` the first time only (the view
    // does not follow the state after it opened), then observing the custom faces for `onFace`.
    void enterOnce(const std::function<void()>& build, std::function<void(void* record)> onFace);
    void setLogTag(const std::string& tag) { m_logTag = tag; }
    // The screenshot's file name in the writable folder (default kShotFile).
    void setShotFile(const std::string& name) { m_shotFile = name; }
    // The buttons go on `parent`; `onShare` gets the captured file's path, `onExit` runs 0.1 s
    // after the exit button's touch.
    engine::ui::Button* addShareButton(engine::Node* parent, const std::string& normal, const std::string& pressed,
                                       const engine::Vec2& at, std::function<void(const std::string& path)> onShare,
                                       int tag = kShareTag);
    engine::ui::Button* addExitButton(engine::Node* parent, const std::string& normal, const std::string& pressed,
                                      const engine::Vec2& at, std::function<void()> onExit, int tag = kExitTag);
    // The slot of the final records whose user owns the custom face (a HallFaceImageRecord), -1
    // when none; a slot without a head holder is logged with "无法找到头像背景!" shown, and gives -1.
    int faceSlot(const void* faceRecord, const RoomNewTableOffRecord* records, std::size_t count,
                 const std::vector<const engine::Node*>& holders) const;
    // Observes the login server's custom-face answers while the view exists; the handler gets
    // the raw record.
    void observeFaces(std::function<void(void* record)> onFace);

    // Where an arrived custom face (a HallFaceImageRecord) goes: the slot of its owner among
    // `slotUsers`, that slot's head frame and the decoded picture (null when the bytes are no
    // picture). None when no slot is the owner's, or when the slot has no frame (then logged
    // "no head bg!index=%d" with the toast "无法找到头像背景!").
    struct ArrivedFace {
        int slot = -1;
        std::uint32_t userId = 0;
        engine::Sprite* frame = nullptr;
        engine::Sprite* picture = nullptr;
    };
    std::optional<ArrivedFace> arrivedFace(const void* record, const std::vector<std::uint32_t>& slotUsers,
                                           const std::vector<engine::Sprite*>& frames) const;

private:
    // The slot among `slotUsers` of the face's owner; -1 when none, or when `hasHolder` says the
    // slot has no head holder (logged, with "无法找到头像背景!" shown).
    int slotOfFace(const void* faceRecord, const std::vector<std::uint32_t>& slotUsers,
                   const std::function<bool(std::size_t slot)>& hasHolder) const;

    std::string m_logTag = "GameEndView";
    std::string m_shotFile = kShotFile;
    engine::ui::Button* m_pShare = nullptr;
    std::function<void(const std::string&)> m_onShare;
    bool m_bObserving = false;
    bool m_bBuilt = false;
};

} // namespace table
