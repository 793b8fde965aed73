#pragma once
// What every single-instance dialog shares, in the lobby and at a table: each keeps one live copy
// in its own static pointer, shows it on the running scene, takes it away again, and routes its
// buttons to touchButton. The dialogs keep their own static API; these are the steps behind it.
//
// A dialog is modal: while it is shown it claims every touch on the whole screen that none of its
// own widgets takes, so nothing behind it reacts. Its children stay with it while its scene is
// covered by another and uncovered again.

#include "core/ModalLayer.h"

#include "engine/base/Ref.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <functional>

namespace table {
using TouchHandler = std::function<void(engine::Ref* sender, engine::ui::TouchEventType type)>;
// Finds the widget by tag below `root`, makes it touchable and sends its touches to the handler;
// null when missing.
engine::ui::Widget* hookButton(engine::ui::Widget* root, int tag, TouchHandler handler);
} // namespace table

class ModalDialog : public ModalLayer {
public:
    // Where most dialogs stand above the lobby.
    static constexpr int kDialogZOrder = 10;

    // The dialog's buttons land here; a dialog without buttons ignores them.
    virtual void touchButton(engine::Ref* sender, engine::ui::TouchEventType type);

protected:
    ModalDialog() = default;

    // Hands out a freshly made dialog: autoreleased when it initialised, released when not.
    template <class Dialog>
    static Dialog* adopt(Dialog* made, bool initialised)
    {
        if (!initialised) {
            made->release();
            return nullptr;
        }
        made->autorelease();
        return made;
    }

    // Makes the dialog once and puts it on the running scene when it is not shown yet. One whose
    // content is gone is never shown empty: it is replaced by a fresh one.
    template <class Dialog>
    static void showOnce(Dialog*& slot, int zOrder)
    {
        if (slot != nullptr && slot->getChildrenCount() == 0) {
            hideAndForget(slot);
        }
        if (slot == nullptr) {
            slot = Dialog::create();
        }
        attach(slot, zOrder);
    }

    // Makes a new dialog every time, taking the one shown before away first.
    template <class Dialog>
    static void showFresh(Dialog*& slot, int zOrder)
    {
        if (slot != nullptr && slot->getParent() != nullptr) {
            slot->removeFromParent();
        }
        slot = Dialog::create();
        attach(slot, zOrder);
    }

    // Forgets the dialog, then takes it off the scene if it is on one.
    template <class Dialog>
    static void hideAndForget(Dialog*& slot)
    {
        Dialog* dialog = slot;
        slot = nullptr;
        if (dialog != nullptr && dialog->getParent() != nullptr) {
            dialog->removeFromParent();
        }
    }

    // Takes the dialog off the scene and forgets it; one that is not shown stays remembered.
    template <class Dialog>
    static void hideIfShown(Dialog*& slot)
    {
        Dialog* dialog = slot;
        if (dialog == nullptr || dialog->getParent() == nullptr) {
            return;
        }
        slot = nullptr;
        dialog->removeFromParent();
    }

    // For the destructor: the static pointer must not outlive the dialog it names.
    template <class Dialog>
    static void forget(Dialog*& slot, const ModalDialog* dying)
    {
        if (slot == dying) {
            slot = nullptr;
        }
    }

    // initModal (ModalLayer): see-through or dimmed, and whether it stops every touch (a modal
    // dialog) or lets them reach what is behind (an overlay such as a spinner).
    // Reads a layout file, centres its anchor at `position` and adds it.
    engine::ui::Widget* addLayout(const char* file, const engine::Vec2& position);
    // Sends the widget's touches to touchButton.
    void hookTouch(engine::ui::Widget* widget);
    // Finds the button by tag below `root`, makes it touchable and hooks it; null when missing.
    engine::ui::Widget* hookButton(engine::ui::Widget* root, int tag);
    // The node a finished touch landed on; null for any other phase or sender.
    static const engine::Node* endedOn(engine::Ref* sender, engine::ui::TouchEventType type);

private:
    static void attach(engine::Node* dialog, int zOrder)
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (dialog != nullptr && dialog->getParent() == nullptr && scene != nullptr) {
            scene->addChild(dialog, zOrder);
        }
    }
};
