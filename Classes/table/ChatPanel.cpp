/*
 * Builds and runs a chat dialog with three tabs: ready-made phrases, emoticons and typed text.
 * create stores the look and the listener, and the first onEnter builds the widgets. Touches on
 * the tabs, the phrases, the emoticons and the send button arrive in onTouch as a tag. A tab tag
 * switches the view, while the others must pass a waiting time shared by all three kinds of
 * message. What passes goes through raise to the listener, and the panel hides.
 */
#include "table/ChatPanel.h"

#include "core/PromptLayer.h"
#include "core/ZTLog.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace table {

// The position in the list is the index the listener receives, so moving a phrase changes what is
// reported for it.
const std::array<const char*, 12> kPokerPhrases = {
    "你是哪个单位的，出牌这么慢！! ", "哥们，你敢再慢点不! ", "你快点的，我们还是朋友。", "这牌打的真精彩！ ",
    "呵呵，没了吧! ", "等一下，接个电话.", "喂！你还在不在?", "你要耽误人家约会啦! ",
    "快点吧，牌在你手上都下崽了! ", "朋友，看你打牌可真费劲! ", "朋友，速度，速度!", "哈哈哈，没了吧! ",
};

const std::array<const char*, 12> kMahjongPhrases = {
    "妹子，这把输了跟哥走吧", "你这牌玩儿的也太好了", "敢不敢再慢点", "好臭好臭的牌哦",
    "元芳,这牌你怎么看", "我得意的笑，哈哈哈!", "让我赢一把好不好啊", "上天对美女真是宠爱有加啊",
    "我感觉自已变美了，哈哈哈", "有胆量你别走!", "这把我压嫁妆!", "这牌太霸道了，缺胳膊断腿的。",
};

// Names are joined without a separator, so both folders must bring their own trailing one. Fields
// not set here keep their defaults.
ChatLook chatLookIn(const std::string& commonFolder, const std::string& folder,
                    const std::array<const char*, 12>& phrases, int emoticonTagBase)
{
    ChatLook look;
    look.background = commonFolder + "bg_common.png";
    look.closeNormal = commonFolder + "btn_close_n.png";
    look.closePressed = commonFolder + "btn_close_d.png";
    look.folder = folder;
    look.phrases.assign(phrases.begin(), phrases.end());
    look.emoticonTagBase = emoticonTagBase;
    return look;
}

namespace {

// Tab number -> tag, and the tab images by "_n" (current) or "_d".
constexpr int kTabTags[] = {ChatPanel::kPhrasesTab, ChatPanel::kEmoticonTab, ChatPanel::kWordTab};
// Same order as kTabTags: 0 phrases, 1 emoticons, 2 typed text. The two arrays have to change
// together.
const char* const kTabNames[] = {"chat", "biaoqing", "chat_word"};
const char* const kCoolDownKey = "chat_cool_down";

// Acts only when a touch ends on the widget, not when it begins, moves or is cancelled.
void onTouchEnd(engine::ui::Widget* widget, std::function<void()> action)
{
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([action = std::move(action)](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            action();
        }
    });
}

} // namespace

ChatPanel* ChatPanel::create(const ChatLook& look, ChatListener* listener)
{
    ChatPanel* panel = makeWidget<ChatPanel>();
    panel->setUp(look, listener);
    return panel;
}

// Must run before the panel is entered, since build reads the look from here.
void ChatPanel::setUp(const ChatLook& look, ChatListener* listener)
{
    m_look = look;
    m_pListener = listener;
}

void ChatPanel::onEnter()
{
    TableDialog::onEnter();
    // Built once: the tab and the typed text survive hiding and showing.
    if (!m_built) {
        m_built = true;
        build();
    }
}

engine::Node* ChatPanel::getTabImage(int tab) const
{
    return tab >= 0 && tab <= 2 && getPanel() != nullptr ? getPanel()->getChildByTag(kTabTags[tab]) : nullptr;
}

engine::Node* ChatPanel::getPhraseItem(int index) const
{
    return m_pList != nullptr ? m_pList->getItem(index) : nullptr;
}

// The index counts from 0, although the picture files count from 1. Null before the panel is
// built.
engine::Node* ChatPanel::getEmoticon(int index) const
{
    return m_pEmoticonBg != nullptr ? m_pEmoticonBg->getChildByTag(m_look.emoticonTagBase + index) : nullptr;
}

// The frame comes first because the panel and the background are taken from it. showTab comes last
// because it uses the pages, the edit box and the send button without a null check.
void ChatPanel::build()
{
    buildFrame(m_look.logTag, m_look.background, m_look.panelSize);
    engine::ui::Layout* panel = getPanel();
    const std::string& dir = m_look.folder;
    addDialogButton(panel, m_look.closeNormal, m_look.closePressed, m_look.closeAt, -1, [this] { hide(); }, 2);

    // Tabs, top-left anchored on the panel's upper edge.
    const float tabY = 452;
    // Each tab starts with its "_d" picture; showTab later gives the current one its "_n" picture.
    auto tab = [&](int number, float x) {
        engine::ui::ImageView* image = engine::ui::ImageView::create(dir + kTabNames[number] + "_d.png");
        image->setAnchorPoint({0, 1});
        image->setPosition(x, tabY);
        onTouchEnd(image, [this, tag = kTabTags[number]] { onTouch(tag); });
        panel->addChild(image, 1, kTabTags[number]);
        return image;
    };
    tab(1, 11);
    tab(0, 246);
    engine::ui::ImageView* word = tab(2, 0);
    // The width is known only once the image exists, so the tab is created at 0 and then moved.
    // With a width of 200 it lands at 246 + 200 + 20 = 466.
    word->setPositionX(246 + word->getContentSize().width + 20);

    // Phrases: a bouncing list of items, each the item image stretched to the list's width.
    m_pPhraseBg = addDialogImage(panel, dir + "chat_bg.png", {365, 376}, {0.5f, 1}, 1);
    m_pPhraseBg->setVisible(false);
    const engine::Size listSize = m_pPhraseBg->getContentSize();
    m_pList = engine::ui::ListView::create();
    m_pList->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_pList->setBounceEnabled(true);
    m_pList->setAnchorPoint({0, 1});
    m_pList->setContentSize({listSize.width - 10, listSize.height - 37});
    m_pList->setPosition(5, listSize.height - 26);
    m_pList->setGravity(engine::ui::ListView::Gravity::CENTER_HORIZONTAL);
    m_pList->setItemsMargin(10);
    m_pPhraseBg->addChild(m_pList);
    for (std::size_t i = 0; i < m_look.phrases.size(); ++i) {
        engine::ui::ImageView* item = engine::ui::ImageView::create(dir + "chat_item.png");
        item->setContentSize({listSize.width - 20, item->getContentSize().height});
        item->setTag(kPhraseTag + static_cast<int>(i));
        onTouchEnd(item, [this, tag = kPhraseTag + static_cast<int>(i)] { onTouch(tag); });
        // Lets the touch travel on to the list as well, so that a drag starting on an item can
        // still scroll.
        item->setSwallowTouches(false);
        addDialogText(item, m_look.phrases[i], 24, {20, item->getContentSize().height / 2}, {0, 0.5f}, -1, {0, 0, 0, 255});
        m_pList->pushBackCustomItem(item);
    }

    // Emoticons in rows of six.
    m_pEmoticonBg = addDialogImage(panel, dir + "biaoqing_bg.png", {373, 376}, {0.5f, 1}, 1);
    for (int n = 1; n <= m_look.emoticons; ++n) {
        // Emoticon 8 is the second in the second row: x = 1 * 108 + 55 = 163, y = 298 - 108 = 190,
        // tag base + 7.
        const float x = static_cast<float>((n - 1) % 6) * 108 + 55;
        const float y = 298 - static_cast<float>((n - 1) / 6) * 108;
        const int tag = m_look.emoticonTagBase + n - 1;
        addDialogButton(m_pEmoticonBg, dir + "biaoqing/" + std::to_string(n) + ".png",
                        dir + "biaoqing/" + std::to_string(n) + "a.png", {x, y}, tag, [this, tag] { onTouch(tag); });
    }

    // Typed text: the box on its background, the send button under it.
    m_pWordBg = addDialogImage(panel, dir + m_look.wordBar + ".png", {357, 0}, {0.5f, 0.5f}, 1);
    // The height comes from the loaded picture, so y can be set only after the image is made.
    m_pWordBg->setPositionY(356 - m_pWordBg->getContentSize().height);
    m_pWordBg->setVisible(false);
    engine::ui::Button* send = addDialogButton(panel, dir + "btn_send_chat_normal.png", dir + "btn_send_chat_pressed.png", {},
                                               kSendTag, [this] { onTouch(kSendTag); }, 1);
    send->setAnchorPoint({0.5f, 0});
    send->setPosition(getBackground()->getContentSize().width / 2, 20);
    send->setVisible(false);
    m_pSend = send;
    // The box lies over the bar but is a child of the panel, so hiding the bar does not hide it
    // and showTab has to switch both.
    m_pEdit = engine::ui::EditBox::create(m_pWordBg->getContentSize(), "");
    m_pEdit->setAnchorPoint({0.5f, 0.5f});
    m_pEdit->setPosition(m_pWordBg->getPosition());
    m_pEdit->setFontColor({0, 0, 0});
    m_pEdit->setFontSize(30);
    m_pEdit->setPlaceHolder(m_look.placeholder);
    m_pEdit->setReturnType(engine::ui::EditBox::KeyboardReturnType::SEND);
    m_pEdit->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    m_pEdit->setInputFlag(engine::ui::EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS);
    m_pEdit->setMaxLength(static_cast<int>(kMaxBytes));
    m_pEdit->setDelegate(this);
    m_pEdit->setVisible(false);
    panel->addChild(m_pEdit, 2);
    arrange();
    showTab();
}

// A number outside 0 to 2 is refused because no tab would be current and the phrase and emoticon
// pages would both be hidden.
void ChatPanel::changeState(int tab)
{
    if (tab == m_nTab || tab < 0 || tab > 2) {
        return;
    }
    m_nTab = tab;
    showTab();
}

void ChatPanel::showTab()
{
    for (int tab = 0; tab <= 2; ++tab) {
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(getTabImage(tab))) {
            image->loadTexture(m_look.folder + kTabNames[tab] + (tab == m_nTab ? "_n.png" : "_d.png"));
        }
    }
    m_pPhraseBg->setVisible(m_nTab == 0);
    m_pEmoticonBg->setVisible(m_nTab == 1);
    // With wordBarAlways the typing row stays visible beside the phrases and emoticons too.
    const bool word = m_look.wordBarAlways || m_nTab == 2;
    m_pWordBg->setVisible(word);
    m_pEdit->setVisible(word);
    m_pSend->setVisible(word);
}

void ChatPanel::onTouchOutside()
{
    hide();
}

// The kind is 0 for a phrase, 1 for an emoticon and 2 for typed text. The listener must leave the
// panel alive, as hide still runs on it afterwards.
void ChatPanel::raise(int kind, int index, const std::string& text)
{
    if (m_pListener != nullptr) {
        m_pListener->onEmotionEvent(kind, index, text);
    }
    hide();
}

// The first matching range wins, so emoticonTagBase must keep the emoticon tags clear of the tab,
// send and phrase tags.
void ChatPanel::onTouch(int tag)
{
    const char* log = m_look.logTag.c_str();
    if (tag == kPhrasesTab || tag == kEmoticonTab || tag == kWordTab) {
        ZTInfo(log, "%s", tag == kPhrasesTab ? "TAG_DUANYUBTN" : tag == kEmoticonTab ? "TAG_BIAOQINGBTN" : "TAG_WORDCHAT");
        changeState(tag == kPhrasesTab ? 0 : tag == kEmoticonTab ? 1 : 2);
        return;
    }
    if (tag == kSendTag) {
        if (coolingDown("消息")) {
            return;
        }
        // Every press counts, so a refused text blocks the next one too.
        startCoolDown();
        sendText();
        return;
    }
    const int phrases = static_cast<int>(m_look.phrases.size());
    if (tag >= kPhraseTag && tag < kPhraseTag + phrases) {
        ZTInfo("Emotion", "%s", "onTouch is duanyu button");
        if (coolingDown("语音消息")) {
            return;
        }
        startCoolDown();
        // The listener gets the position, not the text: the third phrase arrives as index 2 with
        // an empty string.
        raise(0, tag - kPhraseTag, {});
        return;
    }
    if (tag >= m_look.emoticonTagBase && tag < m_look.emoticonTagBase + m_look.emoticons) {
        ZTInfo("Emotion", "%s", "onTouch is biaoqing button");
        if (coolingDown("表情")) {
            return;
        }
        startCoolDown();
        raise(1, tag - m_look.emoticonTagBase, {});
    }
}

// Not a silent query: while time is left it also shows a toast with `what` and the remaining
// seconds, so call it only in answer to a press.
bool ChatPanel::coolingDown(const char* what) const
{
    if (m_nCoolDown <= 0) {
        return false;
    }
    PromptLayer::createObject(std::string("您暂时无法发送") + what + "，剩余时间" + std::to_string(m_nCoolDown) + "秒");
    return true;
}

// A coolDown of 0 or less turns the waiting time off. With 3, the ticks bring the count to 2, 1
// and 0, and the third one also removes the timer.
void ChatPanel::startCoolDown()
{
    if (m_look.coolDown <= 0) {
        return;
    }
    m_nCoolDown = m_look.coolDown;
    schedule(
        [this](float) {
            if (m_nCoolDown > 0) {
                --m_nCoolDown;
            }
            if (m_nCoolDown <= 0) {
                unschedule(kCoolDownKey);
            }
        },
        1.0f, kCoolDownKey);
}

// An empty or too long text leaves the panel open, so the player can correct it. Without an edit
// box or a listener the panel just closes.
void ChatPanel::sendText()
{
    if (m_pEdit == nullptr || m_pListener == nullptr) {
        hide();
        return;
    }
    const std::string text = m_pEdit->getText();
    if (text.empty()) {
        PromptLayer::createObject("您输入的内容是空的");
        return;
    }
    // size() counts bytes, not characters, while the toast names the limit in Chinese characters.
    if (text.size() > kMaxBytes) {
        char toast[96];
        std::snprintf(toast, sizeof toast, "发送的消息不能超过%d个汉字", kMaxChineseChars);
        PromptLayer::createObject(toast);
        return;
    }
    // `text` is a separate copy, so the box can be emptied before the message goes out, and the
    // next opening starts blank.
    m_pEdit->setText("");
    raise(2, 1, text);
}

} // namespace table
