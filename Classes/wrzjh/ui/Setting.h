#pragma once
// The Zha Jin Hua table's settings: two volume bars the dialog draws itself (the bar, a progress
// that fills from the left and a thumb the player drags), an on and an off button beside each,
// and the dismissal request, which rests 20 s between requests only while the player is in a
// hand. Closing only hides the dialog, so the rest runs on while it is hidden.

#include "table/TableDialog.h"

namespace engine {
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
class ImageView;
} // namespace ui
} // namespace engine

namespace wrzjh {

class GameData;

class Setting : public table::TableDialog {
public:
    static constexpr int kMusicOnTag = 6;
    static constexpr int kMusicOffTag = 7;
    static constexpr int kEffectOnTag = 8;
    static constexpr int kEffectOffTag = 9;
    static constexpr int kDismissTag = 10;
    static constexpr int kCloseTag = 11;
    static constexpr int kDismissRest = 20;

    static Setting* create(GameData* data);

    // A thumb moved to x in the background's space: held inside its bar, the volume follows.
    void gameMusicSlideTo(float x);
    void gameEffectSlideTo(float x);
    void onTouchButton(int tag);
    void requestDismiss();
    int getDismissWait() const { return m_nDismissWait; }
    engine::ui::ImageView* musicThumb() const { return m_pMusicThumb; }
    engine::ui::ImageView* effectThumb() const { return m_pEffectThumb; }
    float musicPercent() const;
    float effectPercent() const;
    engine::ui::Button* dismissButton() const { return m_pDismissButton; }

    void onEnter() override;

protected:
    Setting() = default;
    void onTouchOutside() override;

private:
    void build();
    float slide(engine::ui::ImageView* thumb, engine::ProgressTimer* progress, float width, float x);

    GameData* m_pData = nullptr;
    bool m_built = false;
    engine::Node* m_pBg = nullptr;
    engine::ui::ImageView* m_pMusicBar = nullptr;
    engine::ui::ImageView* m_pEffectBar = nullptr;
    engine::ProgressTimer* m_pMusicProgress = nullptr;
    engine::ProgressTimer* m_pEffectProgress = nullptr;
    engine::ui::ImageView* m_pMusicThumb = nullptr;
    engine::ui::ImageView* m_pEffectThumb = nullptr;
    bool m_bDragMusic = false;
    bool m_bDragEffect = false;
    engine::ui::Button* m_pDismissButton = nullptr;
    int m_nDismissWait = 0;
};

} // namespace wrzjh
