#pragma once
// The WeChat sign-in popup over the lobby while no user is signed in: one sign-in button that
// runs the WeChat authorisation and, when it succeeded, sends the WeChat login to the login
// server. A confirmed login removes it (or, when the player was in a private table before, leaves
// it under the network overlay while the client re-enters the room). It takes every touch, so
// nothing of the lobby underneath reacts while it is up.

#include "table/ModalDialog.h"

#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"

#include <string>

class LoginLayer_weichat : public ModalDialog, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kSignInButtonTag = 5001;
    static constexpr int kZOrder = 10;

    static LoginLayer_weichat* s_pInstance;

    static LoginLayer_weichat* create();
    // Shows the one popup over the parent (the running scene when none is given).
    static void createObject(engine::Node* parent, bool withParent);
    static void hideModal();

    ~LoginLayer_weichat() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void accessToken(int code, const std::string& message);
    void notifySuccess(void* object);
    void notifyFail(void* object);

    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;

protected:
    LoginLayer_weichat() = default;

private:
    void touchSignIn(engine::Ref* sender, engine::ui::TouchEventType type);

    unsigned char m_cbHasParent = 0;
};
