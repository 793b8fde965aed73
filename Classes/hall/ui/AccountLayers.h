/*
 * Declares six screens, each a SingleScreen subclass that names its layout file and tells that
 * layout's widgets apart by the integer tags listed at the top of the class. Results from
 * elsewhere come in through the named events a screen returns from observers(). Five of them set
 * up their widgets in build() and take presses by tag in pressed(); the login-password screen
 * instead fills in the hooks of PasswordForm. A tag has to match the number stored in the layout
 * file, so the two must be changed together.
 */
#pragma once
// The account screens beside the WeChat sign-in: sign-in with account and password (with the
// remembered accounts), registration, nickname and password changes, the choice of a built-in
// head, and the profile card. Nothing in the running lobby opens them yet.

#include "hall/ui/HallScreen.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"

#include <cstdint>
#include <string>

class LoginLayer : public SingleScreen<LoginLayer> {
public:
    static constexpr int kAccountTag = 436, kPasswordTag = 438, kWeChatTag = 439, kSignInTag = 441;
    static constexpr int kRememberTag = 3519, kListToggleTag = 3522, kListPanelTag = 3523, kListTag = 3528;
    static constexpr int kCloseTag = 7457196;

    // Records itself as the lobby's current sign-in layer; added to the parent at z 10, or to the
    // running scene when the parent is null.
    static void createObject(engine::Node* parent, bool showWeChat);
    // Declared here, this hides the inherited hideModal for callers that name LoginLayer, as
    // createObject above does with its own parameters.
    static void hideModal();

    engine::ui::EditBox* accountBox() const { return m_account; }
    engine::ui::EditBox* passwordBox() const { return m_password; }

private:
    // The constructor is private, so the base template needs this friendship to construct the
    // screen.
    friend class SingleScreen<LoginLayer>;
    LoginLayer() = default;
    const char* layoutFile() const override { return "login.json"; }
    void build() override;
    void entered() override;
    std::vector<Observer> observers() override;
    void pressed(int tag) override;
    void showList(bool shown);
    void fillList();
    void chooseEntry(int index);
    void signedIn();

    // Both boxes start null, so a caller of accountBox() or passwordBox() must allow for null
    // until they are assigned.
    engine::ui::EditBox* m_account = nullptr;
    engine::ui::EditBox* m_password = nullptr;
    bool m_showWeChat = true;
};

class RegisterLayer : public SingleScreen<RegisterLayer> {
public:
    static constexpr int kAccountTag = 460, kNicknameTag = 464, kPasswordTag = 462, kSecondTag = 230;
    static constexpr int kThirdTag = 7459779, kHiddenTag = 7459778, kPhoneTag = 7457382, kIdentityTag = 7459781;
    static constexpr int kMaleTag = 7457168, kFemaleTag = 7457170;
    // Two different widgets count as close buttons, so a press has to be compared with both
    // entries; kBackTag is separate.
    static constexpr int kRegisterTag = 448, kBackTag = 467, kCloseTags[2] = {7459782, 7457194};

    // The default argument lets this be called without arguments, like the createObject of the
    // other screens.
    static void createObject(bool ignored = false);
    static void hideModal();

private:
    friend class SingleScreen<RegisterLayer>;
    RegisterLayer() = default;
    const char* layoutFile() const override { return "register.json"; }
    void build() override;
    std::vector<Observer> observers() override;
    void pressed(int tag) override;
    void submit();
    void choose(bool male);

    // Both values are defined from construction, so they can be read before the player has chosen
    // anything.
    int m_gender = 1;
    int m_faceID = 0;
};

class ModifyNicknameLayer : public SingleScreen<ModifyNicknameLayer> {
public:
    static constexpr int kNameTag = 7457188, kConfirmTag = 7457187, kCloseTag = 7457190;

private:
    friend class SingleScreen<ModifyNicknameLayer>;
    ModifyNicknameLayer() = default;
    const char* layoutFile() const override { return "modify_nickname.json"; }
    void build() override;
    std::vector<Observer> observers() override;
    void pressed(int tag) override;
    // This is the one class in this header that overrides the edit-box callbacks itself, so
    // changes to how the typed name is handled belong in these three.
    void editBoxEditingDidEnd(engine::ui::EditBox* box) override;
    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* box) override;
};

class UpdatePasswordLayer : public SingleScreen<UpdatePasswordLayer, PasswordForm> {
public:
    static constexpr int kOldTag = 7, kNewTag = 8, kConfirmBoxTag = 9, kConfirmTag = 6, kCloseTag = 10;

private:
    friend class SingleScreen<UpdatePasswordLayer, PasswordForm>;
    UpdatePasswordLayer() = default;
    const char* layoutFile() const override { return "modifyLoginpsw/modify_password.json"; }
    // The list is positional: old box, new box, repeat box, confirm button, close button. The tags
    // share one type, so swapping two of them still compiles but wires the form to the wrong
    // widgets.
    Tags tags() const override { return {kOldTag, kNewTag, kConfirmBoxTag, kConfirmTag, kCloseTag}; }
    // Returns a reference, so the string must outlive the call; a local or temporary would dangle.
    const std::string& current() const override;
    void submit(const std::string& oldPassword, const std::string& newPassword) override;
    // PasswordForm is not a template and cannot name the screen built on it, so it closes the
    // screen through this virtual.
    void closeSelf() override { hideModal(); }
    std::vector<Observer> observers() override;
};

class UpdateHeadLayer : public SingleScreen<UpdateHeadLayer> {
public:
    // The heads take the 61 tags from 300 to 360 inclusive. The marker, confirm and close tags lie
    // below 300, so a range test on the tag cannot mistake them for a head.
    static constexpr int kFirstHeadTag = 300, kLastHeadTag = 360, kMarkerTag = 297, kConfirmTag = 292, kCloseTag = 291;

    std::uint16_t chosenFace() const { return m_face; }

private:
    friend class SingleScreen<UpdateHeadLayer>;
    UpdateHeadLayer() = default;
    const char* layoutFile() const override { return "modify_head.json"; }
    void build() override;
    void entered() override;
    std::vector<Observer> observers() override;
    void pressed(int tag) override;

    std::uint16_t m_face = 0;
};

class UserInfoLayer : public SingleScreen<UserInfoLayer> {
public:
    static constexpr int kCloseTag = 6, kHeadTag = 18, kNameTag = 12, kGenderTag = 8, kScoreTag = 9;
    static constexpr int kTablesTag = 10, kGameIdTag = 11, kImageTag = 13;

    static void createObject();

private:
    friend class SingleScreen<UserInfoLayer>;
    UserInfoLayer() = default;
    const char* layoutFile() const override { return "userInfo/userInfo.json"; }
    void build() override;
    std::vector<Observer> observers() override;
    void pressed(int tag) override;
    void showBuiltInHead();
};
