/*
 * Provides form helpers that find widgets by tag, and the life cycle of the dialogs built on them.
 * HallScreenDialog::onEnter() loads the layout and calls build() once, then on each entry
 * registers the observers and calls entered(); onExit() drops the observers but keeps the content.
 * Button releases reach pressed() as a tag. PasswordForm fills in these hooks: it swaps three
 * layout fields for masked boxes, empties them on entry, and checks the new password before
 * submit().
 */
#include "hall/ui/HallScreen.h"

#include "core/HallRecords.h"
#include "core/PromptLayer.h"
#include "core/Util.h"
#include "core/VisibleRect.h"

#include "engine/scene/NotificationCenter.h"

#include <cstdlib>

namespace hallform {

engine::ui::EditBox* replaceField(engine::ui::Widget* root, int tag, const EditSpec& spec,
                                  engine::ui::EditBoxDelegate* delegate)
{
    engine::ui::Widget* field = root != nullptr ? engine::ui::seekWidgetByTag(root, tag) : nullptr;
    if (field == nullptr || field->getParent() == nullptr) {
        return nullptr;
    }
    engine::ui::EditBox* box = engine::ui::EditBox::create(field->getContentSize(), spec.background);
    box->setPosition(field->getPosition());
    box->setAnchorPoint(field->getAnchorPoint());
    box->setTag(tag);
    // An empty placeholder in the spec means keeping the layout's own, which can be read only when
    // the field is itself an EditBox; for another kind of field the spec's is used even when
    // empty.
    if (const auto* typed = dynamic_cast<const engine::ui::EditBox*>(field); typed != nullptr && *spec.placeholder == '\0') {
        box->setPlaceHolder(typed->getPlaceHolder());
    } else {
        box->setPlaceHolder(spec.placeholder);
    }
    box->setFontColor(engine::Color3B::BLACK);
    box->setFontSize(spec.fontSize);
    box->setPlaceholderFontSize(spec.fontSize);
    box->setMaxLength(spec.maxLength);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    box->setInputMode(spec.numeric ? engine::ui::EditBox::InputMode::NUMERIC : engine::ui::EditBox::InputMode::SINGLE_LINE);
    if (spec.masked) {
        box->setInputFlag(engine::ui::EditBox::InputFlag::PASSWORD);
    }
    box->setDelegate(delegate);
    // The parent and z order are read while the field is still attached. Once the field is gone
    // the box alone answers to the tag, so box() and boxText() find it; field must not be used
    // after its removal.
    engine::Node* parent = field->getParent();
    parent->addChild(box, field->getLocalZOrder());
    field->removeFromParent();
    return box;
}

std::string trimmedText(const engine::ui::EditBox* box)
{
    std::string text = box != nullptr ? box->getText() : std::string();
    return Util::trim(text);
}

void clear(engine::ui::EditBox* box)
{
    if (box != nullptr) {
        box->setText("");
    }
}

engine::ui::EditBox* box(engine::ui::Widget* root, int tag)
{
    return dynamic_cast<engine::ui::EditBox*>(root != nullptr ? engine::ui::seekWidgetByTag(root, tag) : nullptr);
}

std::string boxText(engine::ui::Widget* root, int tag)
{
    const engine::ui::EditBox* found = box(root, tag);
    return found != nullptr ? found->getText() : std::string();
}

// The first failing check decides the prompt, so two empty entries report the empty password
// rather than a match. The result points to a string literal and needs no freeing.
const char* newPasswordProblem(const std::string& fresh, const std::string& again, const std::string& current)
{
    if (fresh.empty()) {
        return "密码不能为空";
    }
    if (again.empty()) {
        return "确认密码不能为空";
    }
    if (fresh != again) {
        return "确认密码和密码不相同";
    }
    if (fresh == current) {
        return "新密码不能和原密码相同";
    }
    return nullptr;
}

void setText(engine::ui::Widget* root, int tag, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::ui::Text*>(root != nullptr ? engine::ui::seekWidgetByTag(root, tag) : nullptr)) {
        label->setString(text);
    }
}

std::string resultText(const void* record)
{
    if (record == nullptr) {
        return {};
    }
    // Nothing checks the type behind the pointer, so this may be used only for notifications that
    // post a HallResultTextRecord.
    const auto* result = static_cast<const HallResultTextRecord*>(record);
    return Util::getStringWithTChar(result->szText, kResultTextUnits);
}

std::string decimal(long long value)
{
    return std::to_string(value);
}

long long amountOf(const std::string& text)
{
    // Reading stops at the first character that does not fit a number: "12.9abc" becomes 12 after
    // the cast, and text with no leading number gives 0.
    const double value = std::strtod(text.c_str(), nullptr);
    // Out of range of a 64-bit integer the cast would be undefined; the ends stand for it.
    if (!(value < 9.2e18)) {
        // The negated comparison also lets NaN in here, which strtod makes from the text "nan"; it
        // differs from itself and becomes 0. An input of 1e30 becomes the upper end, which lies
        // just below the 64-bit limit.
        return value != value ? 0 : 9200000000000000000LL;
    }
    if (!(value > -9.2e18)) {
        return -9200000000000000000LL;
    }
    return static_cast<long long>(value);
}

} // namespace hallform

void HallScreenDialog::onEnter()
{
    engine::LayerColor::onEnter();
    if (m_pRoot == nullptr) {
        m_pRoot = addLayout(layoutFile(), VisibleRect::center());
        build();
    }
    // observers() is asked again on each entry because onExit() removes the registrations; the
    // list is a temporary, so its callbacks can be moved out.
    for (Observer& o : observers()) {
        engine::NotificationCenter::getInstance()->addObserver(this, std::move(o.second), o.first);
    }
    entered();
}

void HallScreenDialog::onExit()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::LayerColor::onExit();
}

void HallScreenDialog::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    if (const engine::Node* node = endedOn(sender, type)) {
        pressed(node->getTag());
    }
}

void HallScreenDialog::hookButtons(std::initializer_list<int> tags)
{
    for (int tag : tags) {
        hookButton(m_pRoot, tag);
    }
}

void PasswordForm::build()
{
    const Tags t = tags();
    // The root must already be loaded, as onEnter() ensures. The replacement boxes keep their
    // tags, so entered() and pressed() look them up with the same tags().
    hookButtons({t.confirm, t.close});
    for (int tag : {t.oldBox, t.newBox, t.againBox}) {
        hallform::replaceField(m_pRoot, tag, hallform::EditSpec{15, "", true}, this);
    }
}

void PasswordForm::entered()
{
    const Tags t = tags();
    // The boxes survive onExit(), so without this the passwords typed last time would still be
    // there on the next entry.
    for (int tag : {t.oldBox, t.newBox, t.againBox}) {
        hallform::clear(hallform::box(m_pRoot, tag));
    }
}

void PasswordForm::pressed(int tag)
{
    const Tags t = tags();
    if (tag == t.close) {
        closeSelf();
        return;
    }
    if (tag != t.confirm) {
        return;
    }
    // The text is taken untrimmed, so spaces count as part of a password. The old password is not
    // checked here but handed to submit() as typed.
    const std::string fresh = hallform::boxText(m_pRoot, t.newBox);
    if (const char* problem = hallform::newPasswordProblem(fresh, hallform::boxText(m_pRoot, t.againBox), current())) {
        PromptLayer::createObject(problem);
        return;
    }
    submit(hallform::boxText(m_pRoot, t.oldBox), fresh);
}
