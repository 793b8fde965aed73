#pragma once
// The panel of one seat at a table: a figure background with the head picture inside, a head
// border, the nickname, the score, the off-line and ready marks, and the anchors where chat
// bubbles, expressions and the voice icon of this seat appear. A game derives from it for its
// role marks and gives the look; the head picture follows the shown player's gender when the
// player has no picture of his own.

#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace table {

class SeatPanel : public engine::ui::Layout {
public:
    static constexpr int kContentTag = 0;
    static constexpr int kFigureTag = 1;
    static constexpr int kHeadTag = 2;
    static constexpr int kNicknameTag = 3;
    static constexpr int kScoreTag = 5;

    struct Look {
        std::string emptyFigure;       // figure background of an empty seat
        std::string headBorder;        // drawn over the head, inside the figure background
        float headBorderScale = 1;
        std::string offlineMark;
        std::string readyMark;         // "" when the game shows ready marks elsewhere
        std::string fontName = "微软雅黑";
        float fontSize = 24;
        engine::Vec2 figureAt{50, 50};
        engine::Vec2 headAt{53, 53};
        engine::Vec2 nicknameAt{53, 109};
        engine::Vec2 scoreAt{53, -5};
        engine::Vec2 readyAt{53, 53};
        // Panel coordinates of what other widgets put at this seat.
        engine::Vec2 chatAnchor{110, 110};
        engine::Vec2 expressionAnchor{53, 53};
        engine::Vec2 voiceAnchor{53, 134};
    };

    // "head/head_<face>.png" when that file exists, else the gender's default picture.
    static std::string defaultHeadFile(int faceId, bool male);
    // Writable folder + user ID + ".png": where a downloaded head is saved.
    static std::string savedHeadPath(std::uint32_t userId);

    void setNickname(const std::string& nickname);
    std::string getNickname() const;
    void setScoreText(const std::string& text);
    std::string getScoreText() const;
    void showScore(bool show);
    void setFigure(const std::string& file);
    // Off line: the figure background gives way to the off-line mark.
    void showOffline(bool offline);
    bool isOffline() const;
    void showReady(bool ready);

    // The head becomes an image view of the file (visible, not touch-enabled).
    void showHeadFile(const std::string& file);
    // The head becomes a sprite of decoded pixels, centred in the figure background; false when
    // they do not decode.
    bool showHeadImage(const unsigned char* data, std::size_t size);
    // The saved head of the user, when it exists and decodes.
    bool showSavedHead(std::uint32_t userId);
    void hideHead();

    // The icon shown while this seat's voice clip plays: the three frames "<folder>record_playing_%d.png"
    // in a loop, 0.3 s each, at the voice anchor (anchored at its bottom centre), hidden.
    void addSpeakingIcon(const std::string& chatFolder, float scale = 1);
    // On: the icon shows for 5 s, then hides and the effects and the music resume. Off: hidden at once.
    void showRecordPlaying(bool on);
    engine::Node* getSpeaking() const { return m_speaking; }

    engine::ui::ImageView* getFigure() const { return m_figure; }
    engine::Node* getHead() const;
    engine::ui::Layout* getContent() const { return m_content; }
    engine::Vec2 getChatAnchor() const { return m_look.chatAnchor; }
    engine::Vec2 getExpressionAnchor() const { return m_look.expressionAnchor; }
    engine::Vec2 getVoiceAnchor() const { return m_look.voiceAnchor; }

protected:
    SeatPanel() = default;
    bool initWithLook(const Look& look);
    void replaceHead(engine::Node* head);

    Look m_look;
    engine::ui::Layout* m_content = nullptr;
    engine::ui::ImageView* m_figure = nullptr;
    engine::ui::Text* m_nickname = nullptr;
    engine::ui::Text* m_score = nullptr;
    engine::ui::ImageView* m_offline = nullptr;
    engine::ui::ImageView* m_ready = nullptr;
    engine::ui::ImageView* m_border = nullptr;
    engine::ui::ImageView* m_speaking = nullptr;
};

} // namespace table
