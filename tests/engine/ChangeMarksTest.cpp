// A still tree is known to be still without drawing it: every change a player could see marks the
// node and its ancestors, setting what is already there and changes nobody sees mark nothing, and
// the marks of a subtree come back after it was cleared once.
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Builds one small tree of nodes, labels, a sprite and widgets, clears its change marks, then
// makes single changes and asks the root whether it noticed. SetUp gives each test the same
// cleared tree, and the tests read hasChanges mostly at the root, so a mark has to travel up from
// the changed node to count. The tables hold lambdas that reach the fixture's members when they
// run, not when the table is built, so SetUp can be called again between rows and the same lambdas
// act on the new tree.
class ChangeMarksTest : public ::testing::Test {
protected:
    // Everything is attached first and clearChanges comes last, because adding a child is itself a
    // change and would leave the root marked before a test begins.
    void SetUp() override
    {
        // On a repeated call this lets go of the former root. The raw pointers are all overwritten
        // below, so none still points into the old tree.
        root = RefPtr<Scene>(Scene::create());
        panel = Node::create();
        root->addChild(panel);
        label = Label::createWithSystemFont("12:30", "", 20);
        // The table of still changes sets "12:30" again and expects no mark, so this text and that
        // row must stay the same.
        panel->addChild(label);
        sprite = Sprite::create("cards/back.png");
        panel->addChild(sprite, 2);
        other = Node::create();
        // The z of 1 is what the z-order rows build on: 5 is a change, 1 is not.
        panel->addChild(other, 1);
        text = ui::Text::create("score", "", 20);
        panel->addChild(text);
        box = ui::CheckBox::create();
        panel->addChild(box);
        bar = ui::LoadingBar::create();
        panel->addChild(bar);
        image = ui::ImageView::create();
        panel->addChild(image);
        strip = Node::create();
        blank = Label::createWithSystemFont("", "", 20);
        strip->addChild(blank);
        panel->addChild(strip);
        root->clearChanges();
    }

    // The one owning member. The others are borrowed pointers, kept alive by their place in the
    // tree.
    RefPtr<Scene> root;
    Node* panel = nullptr;
    Label* label = nullptr;
    Sprite* sprite = nullptr;
    Node* other = nullptr;
    ui::Text* text = nullptr;
    ui::CheckBox* box = nullptr;
    ui::LoadingBar* bar = nullptr;
    ui::ImageView* image = nullptr;
    Node* strip = nullptr;  // holds a label with no text
    Label* blank = nullptr;
};

using Change = std::pair<const char*, std::function<void()>>;

// Each row gets its own tree, since a mark left by one row would let the next pass without doing
// anything.
TEST_F(ChangeMarksTest, WhatChangesTheDrawingMarksTheNodeAndItsAncestors)
{
    const std::vector<Change> changes = {
        {"position", [&] { label->setPosition(3, 4); }},
        {"scale", [&] { sprite->setScale(2); }},
        {"scale on one axis", [&] { sprite->setScaleY(0.5f); }},
        {"rotation", [&] { sprite->setRotation(90); }},
        {"visibility", [&] { label->setVisible(false); }},
        {"opacity", [&] { sprite->setOpacity(100); }},
        {"colour", [&] { label->setColor(Color3B::YELLOW); }},
        {"text colour", [&] { label->setTextColor(Color4B(1, 2, 3, 255)); }},
        {"anchor", [&] { sprite->setAnchorPoint(Vec2(0, 0)); }},
        {"content size", [&] { sprite->setContentSize(Size(10, 10)); }},
        {"text given to an empty label", [&] { blank->setString("new"); }},
        {"z-order", [&] { other->setLocalZOrder(5); }},
        {"a child added", [&] { other->addChild(Node::create()); }},
        {"a child removed", [&] { other->removeFromParent(); }},
        {"all children removed", [&] { panel->removeAllChildren(); }},
        {"text", [&] { label->setString("12:31"); }},
        {"text of the same size", [&] { label->setString("12:21"); }},
        {"widget text", [&] { text->setString("points"); }},
        {"font size", [&] { label->setSystemFontSize(30); }},
        {"sprite file", [&] { sprite->setTexture("cards/front.png"); }},
        {"sprite flip", [&] { sprite->setFlippedX(true); }},
        {"check box ticked", [&] { box->setSelected(true); }},
        {"bar filled", [&] { bar->setPercent(40); }},
        {"widget greyed", [&] { box->setBright(false); }},
        {"picture", [&] { image->loadTexture("hall/bg.png"); }},
    };
    for (const auto& [what, change] : changes) {
        // Called by hand because some rows take the tree apart: after "all children removed" the
        // label would hang outside the tree, and the later "text" row could not reach the root.
        SetUp();
        // Shows that a mark found below comes from the change and not from building the tree.
        ASSERT_FALSE(root->hasChanges());
        change();
        EXPECT_TRUE(root->hasChanges()) << what;
        // The panel is asked as well, so a change reported at the root alone would not be enough.
        EXPECT_TRUE(panel->hasChanges()) << what;
    }
}

// The rows share one tree without clearing it. Once a row leaves a mark, all later rows fail too,
// so the first name reported is the one to look at.
TEST_F(ChangeMarksTest, SettingWhatIsThereAndWhatIsNotDrawnMarksNothing)
{
    const std::vector<Change> stills = {
        {"the same text", [&] { label->setString("12:30"); }},
        {"the same widget text", [&] { text->setString("score"); }},
        {"the same position", [&] { label->setPosition(label->getPosition()); }},
        {"the same visibility", [&] { sprite->setVisible(true); }},
        {"the same opacity", [&] { sprite->setOpacity(255); }},
        {"the same colour", [&] { label->setColor(label->getColor()); }},
        {"the same scale", [&] { sprite->setScale(1); }},
        {"the same z-order", [&] { other->setLocalZOrder(1); }},
        {"a tag", [&] { label->setTag(7); }},
        {"a node that draws nothing moved", [&] { other->setPosition(50, 50); }},
        {"a strip with no text scrolled", [&] { strip->setPositionX(-10); }},
        {"an empty label tinted", [&] { blank->setColor(Color3B::YELLOW); }},
        {"a name", [&] { label->setName("clock"); }},
        {"user data", [&] { label->setUserData(this); }},
        {"touch", [&] { box->setTouchEnabled(true); }},
    };
    for (const auto& [what, change] : stills) {
        change();
        EXPECT_FALSE(root->hasChanges()) << what;
    }
}

TEST_F(ChangeMarksTest, TextTakenAwayIsSeen)
{
    // The label draws nothing afterwards, yet the change counts because "12:30" was on screen
    // before. This differs from tinting a label that was empty all along.
    label->setString("");
    EXPECT_TRUE(root->hasChanges());
}

TEST_F(ChangeMarksTest, ADeepChangeIsSeenAgainAfterTheMarksWereCleared)
{
    Node* deep = Sprite::create("cards/back.png");
    other->addChild(deep);
    // Adding the sprite marked the tree, so the marks are cleared before the loop starts to count.
    root->clearChanges();
    for (int i = 1; i <= 3; ++i) {
        // The steps 1, 2, 3 differ from each other and from the starting 0. A repeated value would
        // mark nothing and fail the check below.
        deep->setPositionX(static_cast<float>(i));
        EXPECT_TRUE(root->hasChanges()) << "change " << i;
        root->clearChanges();
        EXPECT_FALSE(root->hasChanges());
        // Clearing at the root has to reach down to the changed node, three levels below.
        EXPECT_FALSE(deep->hasChanges());
    }
}

TEST_F(ChangeMarksTest, ANodeChangedWhileOffTheTreeMarksTheTreeItJoins)
{
    // Holds the node while it has no parent, so that it does not depend on the tree for its life.
    RefPtr<Node> loose(other);
    other->removeFromParent();
    // Taking the node out marked the tree. Without clearing here, the next check could not tell
    // that mark from one made by the detached node.
    root->clearChanges();
    Node* inner = Sprite::create("cards/back.png");
    other->addChild(inner);
    inner->setOpacity(10);
    EXPECT_FALSE(root->hasChanges()) << "a node off the tree is not drawn";
    panel->addChild(other);
    EXPECT_TRUE(root->hasChanges());
    root->clearChanges();
    inner->setOpacity(20);
    EXPECT_TRUE(root->hasChanges()) << "the re-joined subtree was cleared with the tree";
}

} // namespace
