/*
 * Sets up the shared chat panel with this game's art and limits, then rearranges its widgets.
 * create fills in a look and hands it to setUp with the listener. The rearranging waits for the
 * first onEnter and works from the panel's size, so positions follow the background art.
 */
#include "zzmj/ui/Emotion.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace zzmj {

Emotion* Emotion::create(table::ChatListener* listener)
{
    Emotion* panel = table::makeWidget<Emotion>();
    table::ChatLook look = table::chatLookIn("zzmj/chat/", "zzmj/chat/", kQuickPhrases, kEmoticonTagBase);
    // The panel takes its background's size, and the close button sits on its top right corner.
    engine::Sprite* probe = engine::Sprite::create(look.background);
    look.panelSize = probe->getContentSize();
    look.closeAt = {look.panelSize.width, look.panelSize.height};
    look.placeholder = "输入，最多17个汉字";
    look.wordBar = "chat_talkbg";
    look.wordBarAlways = true;
    look.coolDown = kCoolDownSeconds;
    panel->setUp(look, listener);
    return panel;
}

// The flag keeps a second entry from adding the header and tab frame again.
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
        // Anchored by its right edge, this tab ends at the middle, where the phrases tab, anchored
        // by its left edge, begins.
        emoticons->setAnchorPoint({1, 0.5f});
        emoticons->setPosition(w / 2, h - 67);
    }
    if (engine::Node* phrases = getTabImage(0)) {
        phrases->setAnchorPoint({0, 0.5f});
        phrases->setPosition(w / 2, h - 67);
        if (engine::Node* word = getTabImage(2)) {
            word->setAnchorPoint({0, 0.5f});
            // The hidden tab is placed from the phrases tab's width, hence the nesting.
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
    // With the same corner anchor and position, the edit box lies on the bar.
    edit->setPosition(bar->getPosition());
    engine::Node* send = getSendButton();
    send->setAnchorPoint({0, 0});
    // Leaves 72 to the right of the button: with w 800 and a button 100 wide, x is 628 and its
    // right edge 728.
    send->setPosition(w - send->getContentSize().width - 72, 10);
}

} // namespace zzmj
