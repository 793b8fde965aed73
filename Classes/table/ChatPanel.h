#pragma once
// The chat panel of a table: quick phrases, emoticons and a line of typed text on three tabs.
// It sends nothing itself: each choice goes to the listener as one event (0 phrase and its
// index, 1 emoticon and its index, 2 typed text with index 1) and the panel hides. A game gives
// its art, its phrases and its emoticon tags.

#include "table/TableDialog.h"

#include "engine/ui/EditBox.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class ListView;
}

namespace table {

// The twelve quick phrases of the poker tables, exactly as they are shown (several end in a space).
extern const std::array<const char*, 12> kPokerPhrases;
// The twelve quick phrases of the mahjong tables.
extern const std::array<const char*, 12> kMahjongPhrases;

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
    // The typed-text bar's background (in the folder), and whether it stays up on every tab.
    std::string wordBar = "chat_item";   // + ".png"
    bool wordBarAlways = false;
    // Seconds after a phrase, an emoticon or a press of send in which nothing more goes out
    // (0: none); the rest keeps counting while the panel is hidden.
    int coolDown = 0;
};

// A look with the usual background and close button pictures of `commonFolder` (bg_common, and
// btn_close_n and btn_close_d), the tabs and lists in `folder`, and the twelve phrases.
ChatLook chatLookIn(const std::string& commonFolder, const std::string& folder,
                    const std::array<const char*, 12>& phrases, int emoticonTagBase);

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

    engine::ui::EditBox* getEditBox() const { return m_pEdit; }
    engine::Node* getPhraseItem(int index) const;
    engine::Node* getEmoticon(int index) const;
    engine::Node* getTabImage(int tab) const;
    engine::Node* getSendButton() const { return m_pSend; }
    engine::Node* getPhraseList() const { return m_pPhraseBg; }
    engine::Node* getEmoticonList() const { return m_pEmoticonBg; }
    engine::Node* getWordBar() const { return m_pWordBg; }
    int getCoolDown() const { return m_nCoolDown; }

    void onEnter() override;
    void editBoxReturn(engine::ui::EditBox*) override {}

protected:
    ChatPanel() = default;
    void onTouchOutside() override;
    // For a game's panel that derives from this one: the look and the listener before it enters.
    void setUp(const ChatLook& look, ChatListener* listener);
    // Called once the panel is built, before the first tab is shown: a game's own placement.
    virtual void arrange() {}
    const ChatLook& look() const { return m_look; }

private:
    void build();
    void showTab();
    void raise(int kind, int index, const std::string& text);
    // True while the cool-down runs, after the toast that says what cannot go out and for how long.
    bool coolingDown(const char* what) const;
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
