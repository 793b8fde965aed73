/*
 * Runs the hall's account dialogs: sign-in, registration, nickname, password, head choice and
 * profile card. In general build wires up the controls found by tag, pressed turns a button into a
 * check or a request, and observers handles the answer, which comes back as a named notification.
 * The password dialog supplies only the current password, the request and the answer. UserInfo
 * carries the data between these steps: a new password waits in m_strPendingPassword while its
 * request is out.
 */
#include "hall/ui/AccountLayers.h"

#include "hall/ui/MainLayer.h"

#include "core/BaseScene.h"
#include "core/DeploymentSettings.h"
#include "core/MainController.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/WeChatLogin.h"
#include "core/ZFileUtil.h"
#include "core/ZTLog.h"
#include "table/SeatPanel.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using hallform::EditSpec;

UserInfo* me()
{
    return UserInfo::instance();
}

void prompt(const std::string& text)
{
    PromptLayer::createObject(text);
}

// A name is either all Chinese characters or all Latin letters, digits and underscores; a mix of
// the two matches neither half.
const char* const kNamePattern = "(^[一-鿿]+$)|(^[a-zA-Z0-9_]+$)";

// A remembered sign-in, unless it is the device's own guest account.
void remember(const std::string& account, const std::string& password)
{
    if (account != me()->m_strMachineID) {
        ZFileUtil::saveLoginFile(account, password);
    }
}

std::string versionText()
{
    const std::string configured = ZFileUtil::readXML("configure.xml", "client_version");
    // A configured "23" is shown as 10023. Text that is missing or not a number counts as 0 and
    // gives 10000. Only the default case below shows the configured text as it is.
    const std::string number = std::to_string(std::atoi(configured.c_str()) + 10000);
    switch (DeploymentSettings::kLoginHostType) {
    case 0: return "版本号:" + number;
    case 1: return "内部测试版-版本号:" + number;
    case 2: return "测试版-版本号:" + number;
    default: return configured;
    }
}

} // namespace

// ---- sign-in with account and password ----

void LoginLayer::createObject(engine::Node* parent, bool showWeChat)
{
    // A dialog that has lost its children is of no more use, so it is dropped and built anew. A
    // complete one is used again with whatever parent it has.
    if (instance == nullptr || instance->getChildrenCount() == 0) {
        hideAndForget(instance);
        instance = create();
    }
    if (instance == nullptr) {
        return;
    }
    instance->m_showWeChat = showWeChat;
    // build sets this button from the m_showWeChat of its own time, so it is brought in line with
    // the value just given.
    if (engine::Node* wechat = instance->m_pRoot != nullptr ? engine::ui::seekWidgetByTag(instance->m_pRoot, kWeChatTag) : nullptr) {
        wechat->setVisible(showWeChat);
    }
    // MainLayer keeps a second pointer to the dialog, which hideModal has to clear again.
    MainLayer::s_pLoginLayer = instance;
    // The parent argument counts only for a dialog that is not on a scene yet; without one it goes
    // over the running scene.
    if (instance->getParent() == nullptr) {
        engine::Node* target = parent != nullptr ? parent : engine::Director::getInstance()->getRunningScene();
        if (target != nullptr) {
            target->addChild(instance, kDialogZOrder);
        }
    }
}

void LoginLayer::hideModal()
{
    // Done before hideAndForget, while instance can still be compared. MainLayer would otherwise
    // be left pointing at a closed dialog.
    if (MainLayer::s_pLoginLayer == instance && instance != nullptr) {
        MainLayer::s_pLoginLayer = nullptr;
    }
    hideAndForget(instance);
}

void LoginLayer::build()
{
    setContentSize(engine::Size(1280, 800));
    hookButtons({kSignInTag, kWeChatTag, kListToggleTag, kCloseTag});
    if (engine::Node* wechat = engine::ui::seekWidgetByTag(m_pRoot, kWeChatTag)) {
        wechat->setVisible(m_showWeChat);
    }
    if (auto* remember = dynamic_cast<engine::ui::CheckBox*>(engine::ui::seekWidgetByTag(m_pRoot, kRememberTag))) {
        remember->setTouchEnabled(true);
        remember->setScale(1.3f);
        remember->setSelected(true);
    }
    if (engine::ui::Widget* toggle = engine::ui::seekWidgetByTag(m_pRoot, kListToggleTag)) {
        // The toggle is at 3 and the list panel at 4, so the open list is drawn over the button
        // that opened it.
        toggle->setLocalZOrder(3);
    }
    if (engine::ui::Widget* panel = engine::ui::seekWidgetByTag(m_pRoot, kListPanelTag)) {
        panel->setLocalZOrder(4);
    }
    EditSpec spec;
    spec.maxLength = 15;
    m_account = hallform::replaceField(m_pRoot, kAccountTag, spec, this);
    // The same spec serves both fields; the account field was made before the mask went on.
    spec.masked = true;
    m_password = hallform::replaceField(m_pRoot, kPasswordTag, spec, this);

    auto* version = engine::Label::createWithSystemFont(versionText(), "Arial", 24);
    version->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    version->setPosition(engine::Vec2(40, engine::Director::getInstance()->getVisibleSize().height - 10));
    addChild(version);
}

std::vector<HallScreenDialog::Observer> LoginLayer::observers()
{
    return {{"LOGON_LOGON_SUCCESS", [this](void*) { signedIn(); }},
            {"LOGON_LOGON_FAILURE", [](void* record) {
                 prompt(hallform::resultText(record));
                 // Takes back the account name that pressed stored before it sent the request.
                 me()->m_strAccount.clear();
             }}};
}

void LoginLayer::entered()
{
    // The fields are emptied before fillList, which puts in the password of the last account;
    // clearing them later would wipe it.
    hallform::clear(m_account);
    hallform::clear(m_password);
    const std::string last = ZFileUtil::getLoginAccounts();
    if (!last.empty() && m_account != nullptr) {
        m_account->setText(last);
    }
    showList(false);
    fillList();
}

void LoginLayer::showList(bool shown)
{
    if (engine::ui::Widget* panel = engine::ui::seekWidgetByTag(m_pRoot, kListPanelTag)) {
        panel->setVisible(shown);
        panel->setTouchEnabled(shown);
    }
    // The password field and the open list are never usable at the same time.
    if (m_password != nullptr) {
        m_password->setEnabled(!shown);
    }
}

void LoginLayer::fillList()
{
    auto* list = dynamic_cast<engine::ui::ListView*>(engine::ui::seekWidgetByTag(m_pRoot, kListTag));
    if (list == nullptr) {
        return;
    }
    // The list is filled afresh on each entry, so the old items have to go or the accounts would
    // show twice.
    list->removeAllItems();
    const std::string last = ZFileUtil::getLoginAccounts();
    int index = 0;
    for (const auto& [account, password] : ZFileUtil::getLoginFile()) {
        auto* item = engine::ui::Button::create("commonresource/edit_black.png");
        item->setScale9Enabled(true);
        item->setContentSize(engine::Size(list->getContentSize().width, 40));
        // The tag is the entry's position in the login file. chooseEntry walks the file again to
        // the same position, so its order must not change while the list is up.
        item->setTag(index++);
        item->setTitleFontSize(25);
        item->setTitleText(account);
        item->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            if (const engine::Node* node = endedOn(sender, type)) {
                chooseEntry(node->getTag());
            }
        });
        list->pushBackCustomItem(item);
        // Only the last account's password is put in. If that account was never remembered, the
        // field stays empty.
        if (account == last && m_password != nullptr) {
            m_password->setText(password);
        }
    }
}

void LoginLayer::chooseEntry(int index)
{
    int i = 0;
    for (const auto& [account, password] : ZFileUtil::getLoginFile()) {
        // Compares first and counts after, so index 0 is the first entry. An index past the end
        // changes neither field and just closes the list.
        if (i++ == index) {
            m_account->setText(account);
            m_password->setText(password);
            break;
        }
    }
    showList(false);
}

void LoginLayer::pressed(int tag)
{
    // Each button closes the account list first. The toggle's case then opens it, so that button
    // opens the list and never closes it.
    showList(false);
    switch (tag) {
    case kSignInTag: {
        const std::string account = m_account != nullptr ? m_account->getText() : std::string();
        const std::string password = m_password != nullptr ? m_password->getText() : std::string();
        if (account.empty()) {
            prompt("账号不能为空");
        } else if (password.empty()) {
            prompt("密码不能为空");
        } else {
            // Both are stored before the request goes out, as the answer is handled from UserInfo
            // and not from the fields. The request itself carries the MD5 of the password.
            me()->m_strPendingPassword = password;
            me()->m_strAccount = account;
            SendMsg::sendLoginReq(account, Util::strToMd5Str(password), "");
        }
        break;
    }
    case kWeChatTag:
        // The callback captures nothing, so it does not depend on the dialog still being open when
        // the authorization ends.
        WeChatLogin::getInstance()->auth([](int code, const std::string& message) {
            ZTInfo("LoginLayer", "%s", "获取信息结束，开始游客登录");
            ZTInfo("LoginLayer", "code:%d msg:%s", code, message.c_str());
            // Any code but 0 ends the sign-in here; an empty message is replaced by a general one.
            if (code != 0) {
                prompt(message.empty() ? std::string("微信授权失败，请重试") : message);
                return;
            }
            // No password is typed on this path, so the configured one takes its place.
            me()->m_strPendingPassword = DeploymentSettings::kWeChatLoginPassword;
            WeChatLogin* wechat = WeChatLogin::getInstance();
            ZTInfo("LoginLayer", "sex:%d", wechat->getSex());
            SendMsg::sendWeChatLogin(wechat->getOpenID(), wechat->getNickname(), wechat->getSex());
        });
        break;
    case kListToggleTag:
        showList(true);
        break;
    case kCloseTag:
        hideModal();
        break;
    default:
        break;
    }
}

void LoginLayer::signedIn()
{
    auto* box = dynamic_cast<engine::ui::CheckBox*>(engine::ui::seekWidgetByTag(m_pRoot, kRememberTag));
    // If the layout has no such box, nothing is remembered. remember itself leaves out the guest
    // account.
    if (box != nullptr && box->isSelected()) {
        remember(me()->m_strAccount, me()->m_strPassword);
    }
    ZTInfo("LoginLayer", "%s", "登录完成，请求头像");
    // The result is only logged here, and the steps below do not wait for the picture.
    WeChatLogin::getInstance()->requestHeadImg(
        [](int code, const std::string&, const unsigned char*, std::size_t length) {
            ZTInfo("LoginLayer", "获取头像结束 code:%d   size:%d", code, static_cast<int>(length));
        },
        96);
    // A key that was never written counts as 0 and just closes the dialog. With any other value
    // the connection layout is called up and the dialog is not hidden here.
    if (engine::UserDefault::getInstance()->getIntegerForKey(UserInfo::kEnterTypeKey, 0) != 0) {
        MainController::getInstance()->showNetConnectLayout();
    } else {
        hideModal();
    }
}

// ---- registration ----

void RegisterLayer::createObject(bool /*ignored*/)
{
    showOnce(instance, kDialogZOrder);
}

void RegisterLayer::hideModal()
{
    hideIfShown(instance);
}

void RegisterLayer::build()
{
    hookButtons({kRegisterTag, kBackTag, kCloseTags[0], kCloseTags[1]});
    // The last column marks boxes that are made but not shown. submit still reads the phone and
    // identity boxes, so they have to exist even while hidden.
    const struct {
        int tag;
        EditSpec spec;
        bool hidden;
    } boxes[] = {
        {kAccountTag, {20, "6~20个字符"}, false},
        {kNicknameTag, {20, "6~20个字符"}, false},
        {kPasswordTag, {20, "6~20个字符", true}, false},
        {kSecondTag, {20, "6~20个字符", true, false, "commonresource/edit_white.png"}, false},
        {kThirdTag, {20, "6~20个字符", true, false, "commonresource/edit_white.png"}, false},
        {kHiddenTag, {20, "6~20个字符", true, false, "commonresource/edit_white.png"}, true},
        {kPhoneTag, {11, "找回密码的有效凭证", false, true, "commonresource/edit_white.png"}, true},
        {kIdentityTag, {18, "有效证件", false, true, "commonresource/edit_white.png"}, true},
    };
    for (const auto& b : boxes) {
        // A tag that gives no box is passed over, and the others are still made.
        if (engine::ui::EditBox* box = hallform::replaceField(m_pRoot, b.tag, b.spec, this)) {
            box->setVisible(!b.hidden);
        }
    }
    for (int tag : {kMaleTag, kFemaleTag}) {
        if (auto* box = dynamic_cast<engine::ui::CheckBox*>(engine::ui::seekWidgetByTag(m_pRoot, tag))) {
            // This sets only the look of the boxes. m_gender and m_faceID keep their initial
            // values until a box is touched, so those values have to agree with the male choice.
            box->setSelected(tag == kMaleTag);
            box->addEventListener([this, tag](engine::Ref*, engine::ui::CheckBox::EventType) { choose(tag == kMaleTag); });
        }
    }
}

void RegisterLayer::choose(bool male)
{
    // Both boxes are set again on every event, which makes them act as a pair: touching the one
    // already chosen cannot leave both off. choose(false) gives gender 0 and face 50.
    m_gender = male ? 1 : 0;
    m_faceID = male ? 0 : 50;
    for (int tag : {kMaleTag, kFemaleTag}) {
        if (auto* box = dynamic_cast<engine::ui::CheckBox*>(engine::ui::seekWidgetByTag(m_pRoot, tag))) {
            box->setSelected((tag == kMaleTag) == male);
        }
    }
}

std::vector<HallScreenDialog::Observer> RegisterLayer::observers()
{
    return {{"LOGON_LOGON_SUCCESS",
             [](void*) {
                 // The director swaps scenes at the next frame, so the account is saved and the
                 // dialog hidden while the old scene is still up.
                 engine::Director::getInstance()->replaceScene(MainLayer::createScene());
                 remember(me()->m_strAccount, me()->m_strPassword);
                 hideModal();
             }},
            {"LOGON_LOGON_FAILURE", [](void* record) {
                 prompt(hallform::resultText(record));
                 me()->m_strAccount.clear();
             }}};
}

void RegisterLayer::pressed(int tag)
{
    switch (tag) {
    case kRegisterTag:
        submit();
        break;
    case kBackTag:
        LoginLayer::createObject(nullptr, true);
        hideModal();
        break;
    case kCloseTags[0]:
    case kCloseTags[1]:
        // The dialog may be gone after this call, so what follows is a static call that uses no
        // member.
        hideModal();
        LoginLayer::createObject(nullptr, true);
        break;
    default:
        break;
    }
}

void RegisterLayer::submit()
{
    auto text = [this](int tag) {
        // Each text goes through trimmedText, so the rules below judge what will really be sent.
        return hallform::trimmedText(hallform::box(m_pRoot, tag));
    };
    const std::string account = text(kAccountTag);
    const std::string nickname = text(kNicknameTag);
    const std::string password = text(kPasswordTag);
    // All the conditions are worked out at once, but only the first failure is reported. The order
    // matters: an empty account fails its first three rules, and the player should read that it is
    // empty.
    const struct {
        bool failed;
        const char* message;
    } rules[] = {
        {account.empty(), "用户名不能为空"},
        {account.size() < 6, "用户名长度在6~20位"},
        {!Util::checkRegex(account, kNamePattern), "用户名非法"},
        {nickname.empty(), "昵称不能为空"},
        {nickname.size() < 6, "昵称名长度在6~20位"},
        {!Util::checkRegex(nickname, kNamePattern), "昵称非法字符"},
        {password.empty(), "密码不能为空"},
        {password.size() < 6, "密码名长度在6~20位"},
        {!Util::checkRegex(password, "^[0-9a-z]+$"), "密码中有非法字符"},
    };
    for (const auto& rule : rules) {
        if (rule.failed) {
            prompt(rule.message);
            return;
        }
    }
    me()->m_strPendingPassword = password;
    // The success handler passes this name to remember, and the failure handler clears it again.
    me()->m_strAccount = account;
    SendMsg::registerAccounts(account, Util::strToMd5Str(password), nickname, text(kPhoneTag),
                              static_cast<std::uint8_t>(m_gender), static_cast<std::uint16_t>(m_faceID),
                              Util::strToMd5Str(text(kThirdTag)), text(kIdentityTag));
}

// ---- nickname ----

void ModifyNicknameLayer::build()
{
    hookButtons({kConfirmTag, kCloseTag});
    hallform::replaceField(m_pRoot, kNameTag, EditSpec{15}, this);
}

std::vector<HallScreenDialog::Observer> ModifyNicknameLayer::observers()
{
    return {{"LOGON_LOGON_SUCCESS", [](void*) { hideModal(); prompt("修改完成"); }},
            {"LOGON_LOGON_FAILURE", [](void*) { hideModal(); prompt("修改失败"); }}};
}

void ModifyNicknameLayer::pressed(int tag)
{
    if (tag == kCloseTag) {
        hideModal();
        return;
    }
    if (tag != kConfirmTag) {
        return;
    }
    const std::string name = hallform::trimmedText(hallform::box(m_pRoot, kNameTag));
    // The default guest name counts as no new name: for game ID 123 it is "游客123".
    const std::string guest = "游客" + std::to_string(me()->m_dwGameID);
    if (name.empty() || name == guest) {
        prompt("请填写新的昵称");
    } else if (!Util::checkRegex(name, "(^[⺀-鿿]+$)|(^[0-9a-zA-Z\\_]+$)")) {
        prompt("昵称有非法字符");
    }
    // The protocol has no nickname request: a valid new name goes nowhere.
}

// This and the two callbacks below only log. The text is read from the box when the confirm button
// is pressed.
void ModifyNicknameLayer::editBoxEditingDidEnd(engine::ui::EditBox*)
{
    ZTInfo("ModifyNicknameLayer", "%s", "   did end ");
}

void ModifyNicknameLayer::editBoxTextChanged(engine::ui::EditBox*, const std::string&)
{
    ZTInfo("ModifyNicknameLayer", "%s", "   did change ");
}

void ModifyNicknameLayer::editBoxReturn(engine::ui::EditBox*)
{
    ZTInfo("ModifyNicknameLayer", "%s", "   did return  ");
}

// ---- login password ----

const std::string& UpdatePasswordLayer::current() const
{
    // The password now in force, which the success handler below replaces after a change.
    return me()->m_strPassword;
}

void UpdatePasswordLayer::submit(const std::string& oldPassword, const std::string& newPassword)
{
    // The new password waits here and does not touch m_strPassword yet, so the old one stays in
    // force if the change is refused.
    me()->m_strPendingPassword = newPassword;
    SendMsg::sendUpdatePassword(Util::strToMd5Str(oldPassword), Util::strToMd5Str(newPassword));
}

std::vector<HallScreenDialog::Observer> UpdatePasswordLayer::observers()
{
    return {{"LOGON_OPERATE_SUCCESS", [](void*) {
                 // Copied before the pending text is cleared; the other way round the password
                 // would end up empty.
                 me()->m_strPassword = me()->m_strPendingPassword;
                 me()->m_strPendingPassword.clear();
                 prompt("修改成功");
                 hideModal();
             }}};
}

// ---- head choice ----

void UpdateHeadLayer::build()
{
    hookButtons({kConfirmTag, kCloseTag});
    // The head buttons have consecutive tags, which pressed relies on when it turns a tag into a
    // face.
    for (int tag = kFirstHeadTag; tag <= kLastHeadTag; ++tag) {
        hookButton(m_pRoot, tag);
    }
}

void UpdateHeadLayer::entered()
{
    if (engine::ui::Widget* marker = engine::ui::seekWidgetByTag(m_pRoot, kMarkerTag)) {
        marker->setVisible(false);
    }
    // Starts from the present face, so confirming without a choice sends that same face again. The
    // marker stays hidden until a head is touched.
    m_face = me()->m_wFaceID;
}

std::vector<HallScreenDialog::Observer> UpdateHeadLayer::observers()
{
    // The face changes only when the server's answer arrives, not on confirm. The failure handler
    // does nothing: the dialog stays open and the old face is kept.
    return {{"LOGON_FACE_INFO",
             [](void* object) {
                 // The notification points at a 16-bit face number. Without one the old face
                 // stays, and the dialog still closes.
                 if (object != nullptr) {
                     me()->m_wFaceID = *static_cast<const std::uint16_t*>(object);
                 }
                 ZTInfo("PromptLayer", "%s", " 接收到修改头像成功信息 ");
                 hideModal();
             }},
            {"LOGON_OPERATE_FAILURE", [](void*) {}}};
}

void UpdateHeadLayer::pressed(int tag)
{
    if (tag == kCloseTag) {
        hideModal();
    } else if (tag == kConfirmTag) {
        SendMsg::sendUpdateHeadInfo(m_face);
    } else if (tag >= kFirstHeadTag && tag <= kLastHeadTag) {
        // The face is the distance from the first head: tag kFirstHeadTag + 3 is face 3. It stays
        // in this dialog until confirm sends it.
        m_face = static_cast<std::uint16_t>(tag - kFirstHeadTag);
        engine::ui::Widget* chosen = engine::ui::seekWidgetByTag(m_pRoot, tag);
        engine::ui::Widget* marker = engine::ui::seekWidgetByTag(m_pRoot, kMarkerTag);
        if (chosen != nullptr && marker != nullptr) {
            marker->setPosition(chosen->getPosition());
            // The anchor is copied with the position, because the same point with another anchor
            // would put the marker beside the head.
            marker->setAnchorPoint(chosen->getAnchorPoint());
            marker->setVisible(true);
        }
    }
}

// ---- profile card ----

void UserInfoLayer::createObject()
{
    // The card goes up before the record is asked for, so it is there to take the answer. Until
    // then the table count reads "0" from build.
    showOnce(instance, kDialogZOrder);
    SendMsg::getWinRecord();
}

void UserInfoLayer::build()
{
    hookButtons({kCloseTag, kHeadTag, 15, 16});
    const UserInfo* user = me();
    hallform::setText(m_pRoot, kNameTag, user->m_strNickName);
    hallform::setText(m_pRoot, kGenderTag, user->m_cbGender == 1 ? "男" : "女");
    hallform::setText(m_pRoot, kScoreTag, hallform::decimal(user->m_lScore));
    hallform::setText(m_pRoot, kTablesTag, "0");
    hallform::setText(m_pRoot, kGameIdTag, hallform::decimal(user->m_dwGameID));

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Makes files saved in the writable folder reachable by the lookups below.
    files->addSearchPath(files->getWritablePath());
    ZTInfo("UserInfoLayer", "%s", "设置用户头像");
    const std::string own = table::SeatPanel::savedHeadPath(user->m_dwUserID);
    ZTInfo("UserInfoLayer", "头像url:%s", own.c_str());
    auto* image = dynamic_cast<engine::ui::ImageView*>(engine::ui::seekWidgetByTag(m_pRoot, kImageTag));
    // A saved picture of the player's own comes first; the built-in head for the face and gender
    // is the fallback.
    if (files->isFileExist(own)) {
        if (image != nullptr) {
            image->loadTexture(own);
        }
        ZTInfo("UserInfoLayer", "head url:%s", own.c_str());
    } else {
        ZTInfo("UserInfoLayer", "头像url不存在：%s", own.c_str());
        showBuiltInHead();
    }
}

void UserInfoLayer::showBuiltInHead()
{
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(engine::ui::seekWidgetByTag(m_pRoot, kImageTag))) {
        // Face and gender are read from UserInfo at each call, so the login and face notifications
        // can use this to refresh the picture.
        const std::string file = table::SeatPanel::defaultHeadFile(me()->m_wFaceID, me()->m_cbGender == 1);
        image->loadTexture(file);
        ZTInfo("UserInfoLayer", "head url:%s", file.c_str());
    }
}

std::vector<HallScreenDialog::Observer> UserInfoLayer::observers()
{
    return {{"LOGON_LOGON_SUCCESS", [this](void*) { showBuiltInHead(); }},
            {"LOGON_FACE_INFO", [this](void*) { showBuiltInHead(); }},
            {"LOGON_REQ_ZHANJI_RESULT", [this](void* object) {
                 // With no object or a reply count of 0, the text already shown stays.
                 if (object != nullptr && me()->m_dwReplyCount > 0) {
                     std::uint32_t tables = 0;
                     // The object is a raw pointer to the record, whose first four bytes are the
                     // table count. Copying them out avoids reading through a pointer that may not
                     // be aligned.
                     std::memcpy(&tables, object, sizeof tables);
                     hallform::setText(m_pRoot, kTablesTag, hallform::decimal(tables));
                 }
             }}};
}

void UserInfoLayer::pressed(int tag)
{
    if (tag == kCloseTag) {
        hideModal();
    } else if (tag == kHeadTag) {
        // The card stays open beneath the head choice.
        UpdateHeadLayer::createObject();
    }
}
