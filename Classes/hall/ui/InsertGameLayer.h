#pragma once
// Joining a private table by its six-digit number: a keypad, six digit places, and the game
// server chosen by the number's first digit. Once the sixth digit is typed the number and the
// join mode are stored and the game connection opens (or the room login goes out at once when
// the game connection is already up); the game's controller sends the join request itself.

#include "table/ModalDialog.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Text;
}

class InsertGameLayer : public ModalDialog {
public:
    static constexpr int kExitTag = 0;
    static constexpr int kDeleteTag = 1;
    static constexpr int kClearTag = 2;
    static constexpr int kDigitTagBase = 9;
    static constexpr int kLabelTagBase = 3;
    static constexpr int kDigits = 6;
    static constexpr int kZOrder = 10;

    static InsertGameLayer* instance;

    static InsertGameLayer* create();
    static void createObject();
    static void hideModal();
    ~InsertGameLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void insertNumber(int digit);
    void deleteNumber();
    void connectGameServer();
    void setButtonTouchEnabled(bool enabled);

    int getCount() const { return m_nCount; }
    int getNumber() const { return m_nNumber; }
    engine::ui::Text* getDigitLabel(int i) const { return (i >= 0 && i < kDigits) ? m_pLabels[i] : nullptr; }
    engine::ui::Widget* getBoard() const { return m_pBoard; }

protected:
    InsertGameLayer() = default;

private:
    int m_nCount = 0;
    int m_nNumber = 0;
    engine::ui::Text* m_pLabels[kDigits] = {};   // owned by the tree
    engine::ui::Widget* m_pClear = nullptr;       // owned by the tree
    engine::ui::Widget* m_pBoard = nullptr;       // owned by the tree
};
