/*
 * Builds one seat's panel from a Look and then changes its parts in place. The figure, nickname,
 * score and off-line mark sit in a content layer, while the ready mark and the speaking icon hang
 * on the panel itself. The head is a child of the figure and is found by its tag, not by a stored
 * pointer, because it changes between an image view for files and a sprite for decoded bytes.
 * initWithLook has to succeed before the setters are used, since they reach straight into the
 * parts it creates.
 */
#include "table/SeatPanel.h"

#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Actions.h"

#include <cstdio>
#include <vector>

namespace table {

std::string SeatPanel::defaultHeadFile(int faceId, bool male)
{
    char face[32];
    std::snprintf(face, sizeof face, "head/head_%d.png", faceId);
    if (engine::FileUtils::getInstance()->isFileExist(face)) {
        return face;
    }
    return male ? "head/head_0.png" : "head/head_50.png";
}

std::string SeatPanel::savedHeadPath(std::uint32_t userId)
{
    std::string path = engine::FileUtils::getInstance()->getWritablePath();
    // The platform's folder may come without a closing slash; one is added so that the user ID
    // becomes a file name and not part of the folder's name.
    if (path.empty() || path.back() != '/') {
        path += "/";
    }
    return path + std::to_string(userId) + ".png";
}

bool SeatPanel::initWithLook(const Look& look)
{
    if (!Layout::init()) {
        return false;
    }
    m_look = look;
    m_content = engine::ui::Layout::create();
    addChild(m_content, 0, kContentTag);

    m_figure = engine::ui::ImageView::create(look.emptyFigure);
    m_figure->setAnchorPoint({0.5f, 0.5f});
    m_figure->setPosition(look.figureAt);
    m_content->addChild(m_figure, 1, kFigureTag);

    engine::ui::ImageView* head = engine::ui::ImageView::create();
    head->setPosition(look.headAt);
    // replaceHead gives each new head this same tag and depth, so getHead keeps finding it and it
    // stays under the border at depth 1.
    m_figure->addChild(head, 0, kHeadTag);
    if (!look.headBorder.empty()) {
        m_border = engine::ui::ImageView::create(look.headBorder);
        m_border->setPosition(look.headAt);
        m_border->setScale(look.headBorderScale);
        m_figure->addChild(m_border, 1);
    }

    // Placed beside the figure and not inside it, so that hiding the figure in showOffline takes
    // the head and border away but leaves the mark visible.
    m_offline = engine::ui::ImageView::create(look.offlineMark);
    m_offline->setPosition(look.figureAt);
    m_offline->setVisible(false);
    m_content->addChild(m_offline, 2);

    m_nickname = engine::ui::Text::create("", look.fontName, look.fontSize);
    m_nickname->setAnchorPoint({0.5f, 0});
    m_nickname->setPosition(look.nicknameAt);
    m_content->addChild(m_nickname, 2, kNicknameTag);

    m_score = engine::ui::Text::create("0", look.fontName, look.fontSize);
    m_score->setAnchorPoint({0.5f, 1});
    m_score->setPosition(look.scoreAt);
    m_score->setVisible(false);
    m_content->addChild(m_score, 4, kScoreTag);

    // Without a ready picture m_ready stays null, and showReady then does nothing.
    if (!look.readyMark.empty()) {
        m_ready = engine::ui::ImageView::create(look.readyMark);
        m_ready->setPosition(look.readyAt);
        m_ready->setVisible(false);
        addChild(m_ready, 3);
    }
    return true;
}

void SeatPanel::setNickname(const std::string& nickname) { m_nickname->setString(nickname); }
std::string SeatPanel::getNickname() const { return m_nickname->getString(); }
void SeatPanel::setScoreText(const std::string& text) { m_score->setString(text); }
std::string SeatPanel::getScoreText() const { return m_score->getString(); }
void SeatPanel::showScore(bool show) { m_score->setVisible(show); }
void SeatPanel::setFigure(const std::string& file) { m_figure->loadTexture(file); }

void SeatPanel::showOffline(bool offline)
{
    m_figure->setVisible(!offline);
    m_offline->setVisible(offline);
}

bool SeatPanel::isOffline() const { return m_offline->isVisible(); }

void SeatPanel::showReady(bool ready)
{
    if (m_ready != nullptr) {
        m_ready->setVisible(ready);
    }
}

engine::Node* SeatPanel::getHead() const { return m_figure->getChildByTag(kHeadTag); }

void SeatPanel::replaceHead(engine::Node* head)
{
    // Position and anchor are read before the old head is removed, so the new one lands in the
    // same spot. The look's point and a centred anchor serve when there is no old head.
    engine::Node* old = getHead();
    const engine::Vec2 at = old != nullptr ? old->getPosition() : m_look.headAt;
    const engine::Vec2 anchor = old != nullptr ? old->getAnchorPoint() : engine::Vec2{0.5f, 0.5f};
    if (old != nullptr) {
        m_figure->removeChild(old, true);
    }
    head->setPosition(at);
    head->setAnchorPoint(anchor);
    m_figure->addChild(head, 0, kHeadTag);
}

void SeatPanel::showHeadFile(const std::string& file)
{
    auto* view = dynamic_cast<engine::ui::ImageView*>(getHead());
    // After showHeadImage the head is a plain sprite and the cast gives null, so an image view has
    // to take its place before a file can be loaded.
    if (view == nullptr) {
        view = engine::ui::ImageView::create();
        replaceHead(view);
    }
    view->loadTexture(file);
    view->setTouchEnabled(false);
    // Undoes an earlier hideHead, which only makes the node invisible.
    view->setVisible(true);
}

bool SeatPanel::showHeadImage(const unsigned char* data, std::size_t size)
{
    // Decoded before anything is replaced, so bytes that fail leave the present head as it was.
    engine::Sprite* sprite = engine::Sprite::createWithImageData(data, size);
    if (sprite == nullptr) {
        return false;
    }
    replaceHead(sprite);
    const engine::Size figure = m_figure->getContentSize();
    // Overrides the position replaceHead copied from the old head; the anchor stays the copied
    // one.
    sprite->setPosition(figure.width / 2, figure.height / 2);
    return true;
}

bool SeatPanel::showSavedHead(std::uint32_t userId)
{
    const std::string path = savedHeadPath(userId);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        return false;
    }
    const std::vector<unsigned char> bytes = files->getDataFromFile(path);
    return showHeadImage(bytes.data(), bytes.size());
}

void SeatPanel::hideHead()
{
    if (engine::Node* head = getHead()) {
        head->setVisible(false);
    }
}

void SeatPanel::addSpeakingIcon(const std::string& chatFolder, float scale)
{
    auto* speaking = engine::ui::ImageView::create(chatFolder + "record_playing_0.png");
    speaking->setAnchorPoint({0.5f, 0});
    speaking->setPosition(m_look.voiceAnchor);
    speaking->setScale(scale);
    speaking->setVisible(false);
    addChild(speaking, 2);
    m_speaking = speaking;
    std::vector<engine::FiniteTimeAction*> frames;
    // Three pictures at 0.3 s each make a 0.9 s cycle. The loop is started once here, and
    // showRecordPlaying only changes the visibility.
    for (int i = 0; i < 3; ++i) {
        const std::string name = chatFolder + "record_playing_" + std::to_string(i) + ".png";
        frames.push_back(engine::CallFunc::create([speaking, name] { speaking->loadTexture(name); }));
        frames.push_back(engine::DelayTime::create(0.3f));
    }
    speaking->runAction(engine::RepeatForever::create(engine::Sequence::createWithVector(frames)));
}

void SeatPanel::showRecordPlaying(bool on)
{
    static constexpr int kLaterTag = 77;
    if (m_speaking == nullptr) {
        return;
    }
    m_speaking->setVisible(on);
    // A new start cancels the earlier timer: switched on at 0 s and again at 3 s, the icon hides
    // at 8 s, not at 5 s. Switching off cancels it too, along with the resume calls in its
    // callback.
    stopActionByTag(kLaterTag);
    if (!on) {
        return;
    }
    engine::Action* later = runAction(engine::Sequence::create(engine::DelayTime::create(5), engine::CallFunc::create([this] {
        m_speaking->setVisible(false);
        engine::AudioEngine::getInstance()->resumeAllEffects();
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    })));
    // The tag is what lets the next call find and stop this action without touching others on the
    // panel.
    later->setTag(kLaterTag);
}

} // namespace table
