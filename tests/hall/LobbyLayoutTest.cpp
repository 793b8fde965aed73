// Where the lobby's parts sit at 1280 x 800: nothing overlaps its neighbour, buttons keep clear
// of each other and of the screen's edge, texts stay inside their boxes, and a card's title
// stays inside the card.
#include "HallFixture.h"

#include "hall/ui/ExitLayer.h"
#include "hall/ui/HeadInfoLayer.h"
#include "hall/ui/LoginLayer_weichat.h"

#include "engine/platform/PangoTextMeasure.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using halltest::ScreenFixture;

namespace {

// The node's own rectangle in world space.
engine::Rect worldBox(const engine::Node* node)
{
    // Only two opposite corners are converted, which is exact for nodes that are moved, scaled or
    // mirrored but not for rotated ones. Taking the smaller corner and the absolute difference
    // keeps the size positive when an ancestor flips an axis.
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: 0 to 10 beside 10
// to 20 fails at 10 < 10.
bool overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Searches depth first, a node before its children, and returns the first match. A null start
// comes back as null through the same line as a match.
engine::Node* named(engine::Node* node, const std::string& name)
{
    if (node == nullptr || node->getName() == name) {
        return node;
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = named(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Twelve characters, more than the user panel has room for; the nickname test relies on that.
const char* const kLongNickname = "一二三四五六七八九十百千";

// The lobby is built for a user who is already signed in, with no connection behind it. Both
// pointers are borrowed from the running scene, so they are good only while that scene is.
class LobbyLayout : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Installed before the lobby is built, so that its texts get their sizes from real glyph
        // measurements; the box checks on texts depend on those sizes.
        engine::installPangoTextMeasure();
        UserInfo* user = UserInfo::instance();
        // The user has to be in place before runLobby(). With the ID at 0 the lobby would come up
        // with the sign-in popup, as the tick box test uses it.
        user->m_dwUserID = 4242;
        user->m_strNickName = kLongNickname;
        user->m_dwOpenGameCount = 12;
        lobby = runLobby();
        ASSERT_NE(lobby, nullptr);
        root = lobby->getRoot();
    }
    MainLayer* lobby = nullptr;
    engine::ui::Widget* root = nullptr;
};

} // namespace

TEST_F(LobbyLayout, TheRoomCardIconAndCountKeepOffTheNoticeBar)
{
    const engine::Rect bar = worldBox(widget(root, MainLayer::kNoticePanelTag));
    engine::Node* icon = named(root, "room_card_icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(overlap(worldBox(icon), bar));
    // The count is a plain Label and not a widget, so it is fetched as a direct child of the root
    // instead of through widget().
    engine::Node* count = root->getChildByTag(MainLayer::kRoomCardLabelTag);
    ASSERT_NE(count, nullptr);
    EXPECT_FALSE(overlap(worldBox(count), bar));
    EXPECT_FALSE(overlap(worldBox(count), worldBox(icon))) << "the count sits beside its icon";
}

TEST_F(LobbyLayout, EveryGamesButtonIsInSightAndApartFromItsNeighbours)
{
    // Each button is compared with those already seen, so every pair is checked once.
    std::vector<engine::Rect> boxes;
    for (int tag : MainLayer::kGameButtonTags) {
        engine::Node* button = widget(root, tag);
        ASSERT_NE(button, nullptr) << tag;
        const engine::Rect box = worldBox(button);
        EXPECT_GE(box.getMinX(), 0.0f) << tag;
        EXPECT_LE(box.getMaxX(), 1280.0f) << tag << ": past the right edge, seen only by sliding";
        for (const engine::Rect& other : boxes) {
            EXPECT_FALSE(overlap(box, other)) << tag;
        }
        boxes.push_back(box);
    }
}

TEST_F(LobbyLayout, RefreshAndTopUpKeepApartAndOffTheScreensEdge)
{
    const engine::Rect refresh = worldBox(widget(root, MainLayer::kRoomCardRefreshTag));
    const engine::Rect topUp = worldBox(widget(root, MainLayer::kTopUpTag));
    // The gap is signed, so an overlap fails as well as a narrow space: with refresh ending at
    // 1100, top-up may start at 1108 at the earliest.
    EXPECT_GE(topUp.getMinX() - refresh.getMaxX(), 8.0f) << "the two buttons touch";
    EXPECT_LE(topUp.getMaxX(), 1280.0f - 16.0f) << "the top-up button sits against the edge";
}

TEST_F(LobbyLayout, TheNoticeShowsFromItsFirstStepAndIsClippedAtTheBarsInnerEdge)
{
    DataManager::getInstance()->insertMessage(testsupport::LoginServerStandIn::notice("欢迎来到棋牌大厅"));
    // Just over one 0.2 s step of the strip: the notice has been taken from the queue, but has
    // hardly begun to move.
    testsupport::runSeconds(0.25, 0.05f);
    engine::ui::Widget* scroll = widget(root, MainLayer::kNoticeScrollTag);
    engine::ui::Widget* strip = widget(root, MainLayer::kNoticeStripTag);
    ASSERT_NE(strip, nullptr);
    // A blank strip for seconds on end: the text starts beyond the clipped view.
    EXPECT_LE(strip->getPositionX(), scroll->getContentSize().width) << "the text starts outside the view";
    // The view clips at the bar's inside, not a stretch before the bar ends.
    const engine::Rect bar = worldBox(widget(root, MainLayer::kNoticePanelTag));
    const engine::Rect view = worldBox(scroll);
    EXPECT_LE(bar.getMaxX() - view.getMaxX(), 16.0f);
    EXPECT_LE(view.getMinX() - bar.getMinX(), 16.0f);
}

TEST_F(LobbyLayout, ALongNicknameIsCutToTheUserPanelAndToTheProfileCard)
{
    engine::ui::Widget* panel = widget(root, MainLayer::kUserPanelTag);
    auto* nickname = dynamic_cast<engine::ui::Text*>(widget(panel, MainLayer::kNicknameTag));
    ASSERT_NE(nickname, nullptr);
    // The string itself must have been shortened; text that was only clipped by the panel would
    // still compare equal.
    EXPECT_NE(nickname->getString(), kLongNickname);
    EXPECT_LE(worldBox(nickname).getMaxX(), worldBox(panel).getMaxX());

    HeadInfoLayer::createObject();
    ASSERT_NE(HeadInfoLayer::instance, nullptr);
    // createObject() only sets up the instance; the card's texts are to be read after this call
    // has filled them in.
    HeadInfoLayer::instance->initHeadInfoData(lobby);
    engine::ui::Widget* card = HeadInfoLayer::instance->getRoot();
    auto* onCard = dynamic_cast<engine::ui::Text*>(widget(card, HeadInfoLayer::kNicknameTag));
    ASSERT_NE(onCard, nullptr);
    // The card keeps a margin of 20 points on the right, where the panel above only needs the name
    // not to pass its edge.
    EXPECT_LE(worldBox(onCard).getMaxX(), worldBox(card).getMaxX() - 20.0f);
    // rfind with position 0 is a prefix test: the cut has to take characters from the end and
    // leave the beginning alone.
    EXPECT_EQ(onCard->getString().rfind("一二三", 0), 0u) << onCard->getString();
}

TEST_F(LobbyLayout, TheSignInTickBoxStandsRightBesideItsText)
{
    UserInfo::instance()->m_dwUserID = 0;
    // A second lobby replaces the one from SetUp, this time with no user, which brings up the
    // popup. The root member still belongs to the first lobby, so the search below starts from the
    // popup.
    lobby = runLobby();
    ASSERT_NE(MainLayer::s_pLoginLayer, nullptr);
    engine::Node* text = nullptr;
    engine::Node* box = nullptr;
    // A std::function, because the lambda has to call itself. The two parts are recognised by
    // their picture files, and the walk does not stop at a match, so the last one found would win.
    std::function<void(engine::Node*)> look = [&](engine::Node* node) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite != nullptr && sprite->getTextureFile() == "login/agree.png") {
            text = node;
        }
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(node); image != nullptr && image->getTextureFile() == "login/dldgk.png") {
            box = node;
        }
        for (engine::Node* child : node->getChildren()) {
            look(child);
        }
    };
    look(MainLayer::s_pLoginLayer);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(box, nullptr);
    // Measured from the box's right edge to the text's left edge, so a text placed left of the box
    // gives a negative gap and fails too.
    const float gap = worldBox(text).getMinX() - worldBox(box).getMaxX();
    EXPECT_GE(gap, 0.0f) << "the box covers the text";
    EXPECT_LE(gap, 12.0f) << "the box sits apart from its text";
}

TEST_F(LobbyLayout, TheExitDialogsTitleStaysInsideItsCard)
{
    ExitLayer::createObject();
    ASSERT_NE(ExitLayer::instance, nullptr);
    engine::Node* card = ExitLayer::instance->getChildByTag(ExitLayer::kBgTag);
    ASSERT_NE(card, nullptr);
    engine::Node* title = nullptr;
    for (engine::Node* child : card->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite != nullptr && sprite->getTextureFile() == "exit/tip.png") {
            title = child;
        }
    }
    ASSERT_NE(title, nullptr);
    // Y grows upwards, so getMaxY() is the top edge: with the card's top at 600 the title may
    // reach 590.
    EXPECT_LE(worldBox(title).getMaxY(), worldBox(card).getMaxY() - 10.0f) << "the card's border cuts the title";
}
