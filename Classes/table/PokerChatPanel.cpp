/*
 * Gives the shared chat panel its card-table look and moves its parts into place. create hands the
 * pictures, phrases and listener to setUp, while arrange works on widgets that must already exist:
 * it reads the panel size and the look's folder, then shifts the tabs, lists and text line and
 * adds two hidden images.
 */
#include "table/PokerChatPanel.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"

namespace table {

namespace {

ChatLook pokerChatLook()
{
    ChatLook look;
    look.background = "zmz/common/bg_common.png";
    look.panelSize = {};
    look.closeNormal = "zmz/common/btn_close_n.png";
    look.closePressed = "zmz/common/btn_close_d.png";
    look.folder = "zmz/chat/";
    look.phrases.assign(kPokerPhrases.begin(), kPokerPhrases.end());
    look.placeholder = "输入，最多17个汉字";
    look.wordBar = "chat_talkbg";
    look.wordBarAlways = true;
    return look;
}

// A null node is skipped, so optional parts of the panel can be passed in directly.
void place(engine::Node* node, const engine::Vec2& anchor, const engine::Vec2& at)
{
    if (node != nullptr) {
        node->setAnchorPoint(anchor);
        node->setPosition(at);
    }
}

} // namespace

PokerChatPanel* PokerChatPanel::create(ChatListener* listener)
{
    PokerChatPanel* panel = makeWidget<PokerChatPanel>();
    panel->setUp(pokerChatLook(), listener);
    return panel;
}

void PokerChatPanel::arrange()
{
    const engine::Size p = panelSize();
    const std::string& dir = look().folder;
    // The close button sits on the panel's top right corner.
    for (engine::Node* child : getPanel()->getChildren()) {
        // The close button is recognised by its z-order of 2 together with its type, so another
        // button given that z-order would be moved to the corner too.
        if (child->getLocalZOrder() == 2 && dynamic_cast<engine::ui::Button*>(child) != nullptr) {
            child->setPosition(p.width, p.height);
        }
    }
    // Both tabs meet in the middle of the top edge; the text tab is never offered.
    const float tabY = p.height - 47;
    // Tab 1 is anchored by its right edge and tab 0 by its left, so they touch at the middle
    // whatever their widths.
    place(getTabImage(1), {1, 0.5f}, {p.width / 2, tabY});
    place(getTabImage(0), {0, 0.5f}, {p.width / 2, tabY});
    if (engine::Node* word = getTabImage(2)) {
        place(word, {0, 1}, {p.width / 2 + word->getContentSize().width + 20, tabY});
        word->setVisible(false);
    }
    for (int tab = 0; tab <= 1; ++tab) {
        getTabImage(tab)->setLocalZOrder(100);
    }
    place(getPhraseList(), {0.5f, 0.5f}, {p.width / 2, p.height / 2 + 5});
    place(getEmoticonList(), {0.5f, 0.5f}, {p.width / 2, p.height / 2 + 5});
    // Both images start hidden and carry their own tags, by which they can be found later.
    addDialogImage(getBackground(), dir + "chat_top.png", {p.width / 2, p.height + 10}, {0.5f, 0.5f}, 0, kTopTag)
        ->setVisible(false);
    addDialogImage(getBackground(), dir + "chat_choose.png", {p.width / 2, p.height - 63}, {0.5f, 0.5f}, 100, kChoiceTag)
        ->setVisible(false);

    // The line of typed text along the bottom: its frame, the field on it, the send button.
    engine::Node* frame = getWordBar();
    place(frame, {0, 0}, {80, 40});
    engine::ui::EditBox* edit = getEditBox();
    edit->setContentSize(frame->getContentSize());
    place(edit, {0, 0}, {80, 40});
    engine::Node* send = getSendButton();
    // The anchor is the left corner, so the button's own width is taken off to leave 72 at the
    // right: on a panel 800 wide, a button of 120 starts at 608 and ends at 728.
    place(send, {0, 0}, {p.width - send->getContentSize().width - 72, 40});
}

} // namespace table
