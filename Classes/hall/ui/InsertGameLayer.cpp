/*
 * Runs a keypad on which a table number is typed, then opens the connection to the matching game
 * server. init() binds the layout's buttons to tags, touchButton() turns those tags into
 * insertNumber() and deleteNumber(), and these two keep m_nCount, m_nNumber and the digit labels
 * in step. The last digit makes insertNumber() look up a server, store the choice in DataManager
 * and UserInfo, and call connectGameServer(). The layer stays up meanwhile; a success notice or
 * the exit button hides it.
 */
#include "hall/ui/InsertGameLayer.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/PromptLayer.h"
#include "core/SoundManager.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <string>

InsertGameLayer* InsertGameLayer::instance = nullptr;

namespace {

constexpr const char* kTag = "InsertGameLayer";

// onExit() removes the observers by these names, so a name registered in onEnter() has to be
// listed here too; a missing one could leave a callback holding a dead layer.
const char* const kNotices[] = {"DELAY_INSERT_TABLE_SUCCESS", "DELAY_INSERT_TABLE_FAILURE", "GAME_DISCONNECT"};

} // namespace

InsertGameLayer* InsertGameLayer::create()
{
    auto* layer = new InsertGameLayer();
    return adopt(layer, layer->init());
}

InsertGameLayer::~InsertGameLayer()
{
    forget(instance, this);
}

void InsertGameLayer::createObject()
{
    showFresh(instance, kZOrder);
}

void InsertGameLayer::hideModal()
{
    hideAndForget(instance);
}

bool InsertGameLayer::init()
{
    if (!initModal(Shade::Dimmed)) {
        return false;
    }

    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile("insertGame.json");
    root->setPosition(engine::Vec2::ZERO);
    addChild(root);
    m_pBoard = engine::ui::seekWidgetByName(root, "insertGame_bg");
    if (m_pBoard == nullptr) {
        ZTErr(kTag, "%s", "insertGame.json has no insertGame_bg");
        return true;
    }
    // A position is read in the parent's space, so the screen centre is converted before it is
    // set.
    m_pBoard->setPosition(m_pBoard->getParent()->convertToNodeSpace(VisibleRect::center()));

    // Names from the layout matter just here: once a button has its tag, touchButton() works from
    // the tag alone. A button the layout lacks is logged and gives null.
    auto hook = [this](const std::string& name, int tag) {
        engine::ui::Widget* button = engine::ui::seekWidgetByName(m_pBoard, name);
        if (button == nullptr) {
            ZTErr(kTag, "insertGame.json has no %s", name.c_str());
            return static_cast<engine::ui::Widget*>(nullptr);
        }
        button->setTag(tag);
        button->setTouchEnabled(true);
        hookTouch(button);
        return button;
    };
    hook("Button_exit", kExitTag);
    hook("Button_delete", kDeleteTag);
    m_pClear = hook("Button_insert", kClearTag);
    for (int d = 0; d <= 9; ++d) {
        // Digit d gets tag 9 + d, so 0 to 9 take tags 9 to 18, clear of the action tags 0 to 2 and
        // the label tags 3 to 8.
        hook("Button_" + std::to_string(d), d + kDigitTagBase);
    }
    for (int i = 0; i < kDigits; ++i) {
        engine::ui::Widget* place = engine::ui::seekWidgetByName(m_pBoard, "bottom_item" + std::to_string(i));
        engine::ui::Text* label = engine::ui::Text::create("0", "微软雅黑", 50);
        label->setTextHorizontalAlignment(engine::TextHAlign::Center);
        label->setTag(i + kLabelTagBase);
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        if (place != nullptr) {
            // The place may hang under a parent other than the board, so its position goes through
            // world space before the label, a child of the board, can use it.
            const engine::Vec2 at = m_pBoard->convertToNodeSpace(place->getParent()->convertToWorldSpace(place->getPosition()));
            label->setPosition(engine::Vec2(at.x, at.y + 5));
        }
        label->setColor(engine::Color3B(150, 68, 25));
        // A hidden label stands for an empty place; insertNumber() shows them from the first place
        // on and deleteNumber() hides them from the last.
        label->setVisible(false);
        m_pBoard->addChild(label);
        m_pLabels[i] = label;
    }
    return true;
}

void InsertGameLayer::onEnter()
{
    engine::LayerColor::onEnter();
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    // hideModal() is static, so this callback needs no this; the other two capture it and must be
    // removed before the layer dies.
    notices->addObserver(this, [](void*) { hideModal(); }, "DELAY_INSERT_TABLE_SUCCESS");
    notices->addObserver(this, [this](void*) { setButtonTouchEnabled(true); }, "DELAY_INSERT_TABLE_FAILURE");
    notices->addObserver(
        this,
        [this](void*) {
            setButtonTouchEnabled(true);
            PromptLayer::createObject("与游戏服务器连接断开");
        },
        "GAME_DISCONNECT");
}

void InsertGameLayer::onExit()
{
    engine::LayerColor::onExit();
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    for (const char* name : kNotices) {
        notices->removeObserver(this, name);
    }
}

void InsertGameLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || node == nullptr) {
        return;
    }
    SoundManager::instance()->playEffect(SoundManager::kClickEffect);
    const int tag = node->getTag();
    if (tag == kExitTag) {
        hideModal();
    } else if (tag == kDeleteTag) {
        deleteNumber();
    } else if (tag == kClearTag) {
        // Each pass lowers m_nCount by one and drops a digit, so the loop ends with no places
        // shown and m_nNumber at 0.
        while (m_nCount > 0) {
            deleteNumber();
        }
    } else if (tag >= kDigitTagBase && tag <= kDigitTagBase + 9) {
        insertNumber(tag - kDigitTagBase);
    }
}

void InsertGameLayer::insertNumber(int digit)
{
    // Six digits fill the entry, and further taps are ignored until one is deleted. This keeps
    // m_nCount a valid index into m_pLabels below and m_nNumber at 999999 or less.
    if (m_nCount >= kDigits || digit < 0 || digit > 9) {
        return;
    }
    char text[4];
    std::snprintf(text, sizeof text, "%d", digit);
    if (engine::ui::Text* label = m_pLabels[m_nCount]) {
        label->setString(text);
        label->setVisible(true);
    }
    m_nNumber = m_nNumber * 10 + digit;
    ZTInfo(kTag, "InsertGameLayer::insertNumber-number=%d,roomNumber=%d", digit, m_nNumber);
    ++m_nCount;
    // The lookup runs at the moment the count reaches six, so deleting and retyping the last digit
    // runs it again.
    if (m_nCount != kDigits) {
        return;
    }
    // The first digit, as the first place shows it, names the kind of room.
    int first = 0;
    // The label is read because m_nNumber loses leading zeros: 012345 is held as 12345, which
    // would give 1 instead of 0.
    if (m_pLabels[0] != nullptr) {
        first = std::atoi(m_pLabels[0]->getString().c_str());
    }
    DataManager* data = DataManager::getInstance();
    const tagServerIndex* index = data->getServerIndexByTypeID(static_cast<std::uint8_t>(first));
    const tagGameServer* server = index != nullptr ? data->getGameServer(index->wServerID) : nullptr;
    if (server == nullptr) {
        PromptLayer::createObject("该房间不存在，请重新输入房间号");
        return;
    }
    // connectGameServer() takes no arguments and picks its target from DataManager and UserInfo,
    // so the choice is stored there first.
    data->setGameKindID(server->wKindID);
    UserInfo::instance()->setCurrentServerID(server->wServerID);
    connectGameServer();
}

void InsertGameLayer::deleteNumber()
{
    if (m_nCount <= 0) {
        m_nCount = 0;
        m_nNumber = 0;
        return;
    }
    // m_nCount counts the filled places, so once lowered it is the index of the last filled one.
    --m_nCount;
    if (engine::ui::Text* label = m_pLabels[m_nCount]) {
        label->setString("0");
        label->setVisible(false);
    }
    // Integer division drops the last digit, 123 becoming 12. Entries led by zeros stay right as
    // well: 01 is held as 1 and becomes 0, while m_nCount still says that one place is filled.
    m_nNumber /= 10;
    ZTInfo(kTag, "InsertGameLayer::insertNumber-roomNumber=%d", m_nNumber);
}

void InsertGameLayer::connectGameServer()
{
    DataManager* data = DataManager::getInstance();
    UserInfo* user = UserInfo::instance();
    // The first entry wins whose cbFlag is 1 and whose server matches both the preferred kind and
    // the user's current server.
    const tagGameServer* target = nullptr;
    for (const tagServerChat* entry : data->getServerChatList()) {
        if (entry == nullptr || entry->cbFlag != 1) {
            continue;
        }
        const tagGameServer* server = data->getGameServer(entry->wServerID);
        if (server != nullptr && server->wKindID == data->m_nPreferredKindID &&
            server->wServerID == user->m_nCurrentServerID) {
            target = server;
            break;
        }
    }
    if (target == nullptr) {
        return;
    }
    user->setGameCount(0);
    user->setCurrentServerID(target->wServerID);
    data->m_nCurrentKindID = target->wKindID;
    // The call at the end passes on this layer, an address and a port, but not the table number,
    // so the number and the join mode go into UserInfo before the connection starts.
    user->setNewTableId(static_cast<std::uint32_t>(m_nNumber));
    ZTInfo(kTag, "InsertGameLayer::connectGameServer-roomNumber=%d", m_nNumber);
    user->setEnterGameType(ENTER_GAME_JOIN_TABLE);

    MainController::getInstance()->connectGameServer(this, Util::getStringWithTChar(target->szServerAddr),
                                                     target->wServerPort);
}

void InsertGameLayer::setButtonTouchEnabled(bool enabled)
{
    // Null when the layout has no Button_insert or no board.
    if (m_pClear != nullptr) {
        m_pClear->setTouchEnabled(enabled);
    }
}
