#pragma once
// What the hall's account, bank and shop dialogs share: one live copy per dialog over the running
// scene (the table kit's modal dialog), a layout centred on the visible area and built once,
// inputs made from the layout's text fields, and the notifications the dialog listens to while it
// is on the scene.

#include "table/ModalDialog.h"

#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hallform {

struct EditSpec {
    int maxLength = 15;
    const char* placeholder = "";
    bool masked = false;
    bool numeric = false;
    const char* background = "";
    float fontSize = 30;
};

// An edit box in the place, size, z order, tag and placeholder of the layout's text field with that
// tag; the field itself is removed. Null (and nothing changed) when the layout has no such field.
engine::ui::EditBox* replaceField(engine::ui::Widget* root, int tag, const EditSpec& spec,
                                  engine::ui::EditBoxDelegate* delegate);

// The box's text without spaces at either end; "" for a missing box.
std::string trimmedText(const engine::ui::EditBox* box);
void clear(engine::ui::EditBox* box);

// The text of the edit box with that tag below root; "" when missing.
std::string boxText(engine::ui::Widget* root, int tag);
engine::ui::EditBox* box(engine::ui::Widget* root, int tag);

// What is wrong with a new password typed twice, as its prompt; null when nothing is. The new
// one may not be the current one.
const char* newPasswordProblem(const std::string& fresh, const std::string& again, const std::string& current);

// Sets the text of the Text widget with that tag below root; nothing when missing.
void setText(engine::ui::Widget* root, int tag, const std::string& text);

// The UTF-16 text of a result record posted with a notification.
std::string resultText(const void* record);

// "%lld" of a score.
std::string decimal(long long value);

// The amount typed into a box: a decimal number, truncated to a 64-bit integer.
long long amountOf(const std::string& text);

// Initialises a freshly made node and hands it out autoreleased; null (and deleted) when it did not
// initialise.
template <class NodeType>
NodeType* autoreleased(NodeType* made)
{
    // Through the base, where init is public; the dialog's own override runs.
    if (!static_cast<engine::Node*>(made)->init()) {
        delete made;
        return nullptr;
    }
    made->autorelease();
    return made;
}

} // namespace hallform

class HallScreenDialog : public ModalDialog, public engine::ui::EditBoxDelegate {
public:
    using Observer = std::pair<const char*, std::function<void(void* object)>>;

    void onEnter() override;
    void onExit() override;
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void editBoxReturn(engine::ui::EditBox* /*editBox*/) override {}

    engine::ui::Widget* getRoot() const { return m_pRoot; }

protected:
    HallScreenDialog() = default;

    // The layout file centred on the visible area; the content is built from it once.
    virtual const char* layoutFile() const = 0;
    virtual void build() {}
    // Called every time the dialog enters the scene, after the content exists.
    virtual void entered() {}
    virtual std::vector<Observer> observers() { return {}; }
    virtual void pressed(int tag) = 0;

    // Hooks each tag's button to pressed().
    void hookButtons(std::initializer_list<int> tags);

    engine::ui::Widget* m_pRoot = nullptr; // owned by the tree
};

// A password change: the old password, the new one and its confirmation, all masked; the new one
// is checked against its confirmation and against the password it may not repeat.
class PasswordForm : public HallScreenDialog {
protected:
    struct Tags {
        int oldBox, newBox, againBox, confirm, close;
    };
    PasswordForm() = default;
    virtual Tags tags() const = 0;
    // The password the new one may not be.
    virtual const std::string& current() const = 0;
    virtual void submit(const std::string& oldPassword, const std::string& newPassword) = 0;
    virtual void closeSelf() = 0;
    void build() override;
    void entered() override;
    void pressed(int tag) override;
};

// The static API every such dialog keeps: its single instance, created once and put on the running
// scene, taken away and forgotten again.
template <class Dialog, class Base = HallScreenDialog>
class SingleScreen : public Base {
public:
    static inline Dialog* instance = nullptr;

    static Dialog* create()
    {
        auto* dialog = new Dialog();
        return Base::adopt(dialog, dialog->initModal(ModalLayer::Shade::Dimmed));
    }
    static void createObject() { Base::showOnce(instance, ModalDialog::kDialogZOrder); }
    static void hideModal() { Base::hideAndForget(instance); }
    ~SingleScreen() override { Base::forget(instance, this); }

protected:
    SingleScreen() = default;
};
