#pragma once
// The chat panel of a table: quick phrases, emoticons and a line of typed text on three tabs.
// It sends nothing itself: each choice goes to the listener as one event (0 phrase and its
// index, 1 emoticon and its index, 2 typed text with index 1) and the panel hides. A game gives
// its art, its phrases and its emoticon tags.

#include "table/TableDialog.h"

#include "engine/ui/EditBox.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class ListView;
}

namespace table {

class ChatListener {
public:
    virtual ~ChatListener() = default;
    virtual void onEmotionEvent(int /*kind*/, int /*index*/, std::string /*text*/) {}
};

struct ChatLook {
    std::string background = "ddz/common/bg_common.png";
    engine::Size panelSize{667, 427};
    std::string closeNormal = "ddz/common/btn_close_n.png";
    std::string closePressed = "ddz/common/btn_close_d.png";
    engine::Vec2 closeAt{711, 447};
    std::string folder = "ddz/chat/";   // tabs, lists, emoticons and the send button
    std::vector<std::string> phrases;
    int emoticons = 18;
    int emoticonTagBase = 27;
    std::string placeholder = "请输入聊天内容，最多17个汉字";
    std::string logTag = "Emotion ";
    // Seconds a player waits after one choice before the next is passed on; 0 for no wait.
    int coolDown = 0;
};

class ChatPanel : public TableDialog, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kPhrasesTab = 3;
    static constexpr int kWordTab = 4;
    static constexpr int kEmoticonTab = 5;
    static constexpr int kSendTag = 6;
    static constexpr int kPhraseTag = 7;   // + index
    static constexpr int kMaxChineseChars = 17;
    static constexpr std::size_t kMaxBytes = 51;

    static ChatPanel* create(const ChatLook& look, ChatListener* listener);

    // 0 phrases, 1 emoticons, 2 typed text; the current tab changes nothing.
    void changeState(int tab);
    int getTab() const { return m_nTab; }
    // A touch that ended on the tagged widget.
    void onTouch(int tag);
    void sendText();
    void hide() { setVisible(false); }
    // Seconds left before the next choice is passed on, and its once-a-second tick.
    int getCoolDown() const { return m_nCoolDown; }
    void updateTime();

    engine::ui::EditBox* getEditBox() const { return m_pEdit; }
    engine::Node* getPhraseItem(int index) const;
    engine::Node* getEmoticon(int index) const;
    engine::Node* getTabImage(int tab) const;
    engine::Node* getSendButton() const { return m_pSend; }
    engine::Node* getPhraseList() const { return m_pPhraseBg; }
    engine::Node* getEmoticonList() const { return m_pEmoticonBg; }

    void onEnter() override;
    void editBoxReturn(engine::ui::EditBox*) override {}

protected:
    ChatPanel() = default;
    void onTouchOutside() override;

private:
    void build();
    void showTab();
    void raise(int kind, int index, const std::string& text);
    // True, with the prompt for the kind of choice (0 phrase, 1 emoticon, 2 text) and the
    // seconds left, while the cool-down runs.
    bool coolingDown(int kind) const;
    void startCoolDown();

    ChatLook m_look;
    ChatListener* m_pListener = nullptr;
    int m_nTab = 1;
    int m_nCoolDown = 0;
    bool m_built = false;
    engine::Node* m_pPhraseBg = nullptr;
    engine::Node* m_pEmoticonBg = nullptr;
    engine::Node* m_pWordBg = nullptr;
    engine::ui::EditBox* m_pEdit = nullptr;
    engine::Node* m_pSend = nullptr;
    engine::ui::ListView* m_pList = nullptr;
};

} // namespace table
