#include "zzmj/ui/Emotion.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace zzmj {

namespace {
const char* const kFolder = "zzmj/chat/";
const char* const kBackground = "zzmj/chat/bg_common.png";
} // namespace

const std::array<const char*, 12> kQuickPhrases = {
    "妹子，这把输了跟哥走吧", "你这牌玩儿的也太好了",   "敢不敢再慢点",           "好臭好臭的牌哦",
    "元芳,这牌你怎么看",       "我得意的笑，哈哈哈!",     "让我赢一把好不好啊",     "上天对美女真是宠爱有加啊",
    "我感觉自已变美了，哈哈哈", "有胆量你别走!",          "这把我压嫁妆!",          "这牌太霸道了，缺胳膊断腿的。",
};

Emotion* Emotion::create(table::ChatListener* listener)
{
    Emotion* panel = table::makeWidget<Emotion>();
    table::ChatLook look;
    look.background = kBackground;
    // The panel takes its background's size, and the close button sits on its top right corner.
    engine::Sprite* probe = engine::Sprite::create(kBackground);
    look.panelSize = probe->getContentSize();
    look.closeNormal = "zzmj/chat/btn_close_n.png";
    look.closePressed = "zzmj/chat/btn_close_d.png";
    look.closeAt = {look.panelSize.width, look.panelSize.height};
    look.folder = kFolder;
    look.phrases.assign(kQuickPhrases.begin(), kQuickPhrases.end());
    look.emoticonTagBase = kEmoticonTagBase;
    look.placeholder = "输入，最多17个汉字";
    look.wordBar = "chat_talkbg";
    look.wordBarAlways = true;
    look.coolDown = kCoolDownSeconds;
    panel->setUp(look, listener);
    return panel;
}

void Emotion::onEnter()
{
    table::ChatPanel::onEnter();
    if (!m_laidOut) {
        m_laidOut = true;
        layOut();
    }
}

void Emotion::layOut()
{
    const engine::Size size = panelSize();
    const float w = size.width;
    const float h = size.height;
    engine::Node* background = getBackground();
    table::addDialogImage(background, "zzmj/chat/chat_top.png", {w / 2, h + 10});
    table::addDialogImage(background, "zzmj/chat/chat_choose.png", {w / 2, h - 63}, {0.5f, 0.5f}, 100);

    // The two tabs meet at the middle; the typed-text tab stays built but hidden.
    if (engine::Node* emoticons = getTabImage(1)) {
        emoticons->setAnchorPoint({1, 0.5f});
        emoticons->setPosition(w / 2, h - 67);
    }
    if (engine::Node* phrases = getTabImage(0)) {
        phrases->setAnchorPoint({0, 0.5f});
        phrases->setPosition(w / 2, h - 67);
        if (engine::Node* word = getTabImage(2)) {
            word->setAnchorPoint({0, 0.5f});
            word->setPosition(w / 2 + phrases->getContentSize().width, h - 67);
            word->setVisible(false);
        }
    }
    for (engine::Node* list : {getPhraseList(), getEmoticonList()}) {
        list->setAnchorPoint({0.5f, 0.5f});
        list->setPosition(w / 2, h / 2 + 5);
    }
    engine::Node* bar = getWordBar();
    bar->setAnchorPoint({0, 0});
    bar->setPosition(80, 10);
    engine::ui::EditBox* edit = getEditBox();
    edit->setAnchorPoint({0, 0});
    edit->setPosition(bar->getPosition());
    engine::Node* send = getSendButton();
    send->setAnchorPoint({0, 0});
    send->setPosition(w - send->getContentSize().width - 72, 10);
}

} // namespace zzmj
