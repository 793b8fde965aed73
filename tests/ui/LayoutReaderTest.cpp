// Reading layout files into widget trees, and searching them.
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

// Writes a layout into the test's writable folder, where the resource lookup also searches.
void writeLayout(const std::string& name, const std::string& text)
{
    // The name is appended with no separator between, so it works only where the writable path
    // already ends in one.
    FileUtils* f = FileUtils::getInstance();
    const std::string path = f->getWritablePath() + name;
    const size_t slash = path.find_last_of('/');
    // The folder is made before the write because names such as "dialog/dialog.json" carry a
    // folder of their own. For that name the part up to the last slash is the writable path plus
    // "dialog".
    f->createDirectory(path.substr(0, slash));
    // A failed ASSERT here leaves this helper but not the calling test, which goes on to its load
    // and fails on the checks there.
    ASSERT_TRUE(f->writeStringToFile(text, path));
}

// Both panels hold a Text with tag 10 and the name "title", and the duplicate search test depends
// on that pair and on their order. Tags 30, 40, 42 and 50 are looked up from the root, so each has
// to stay unique in the whole tree. The root has a name but no tag.
const char* kDialog = R"({
  "version": 1,
  "root": { "class": "Layout", "name": "dialog", "size": [800, 500],
    "children": [
      { "class": "Layout", "tag": 1, "name": "left", "size": [400, 500],
        "children": [
          { "class": "Text", "tag": 10, "name": "title", "text": "左", "fontSize": 30 },
          { "class": "Button", "tag": 20, "name": "ok", "normal": "a.png", "size": [120, 60],
            "position": [200, 80], "titleText": "确定" }
        ] },
      { "class": "Layout", "tag": 2, "name": "right", "size": [400, 500], "position": [400, 0],
        "children": [
          { "class": "Text", "tag": 10, "name": "title", "text": "右" },
          { "class": "CheckBox", "tag": 30, "background": "b.png", "cross": "c.png", "selected": true,
            "size": [40, 40] },
          { "class": "ListView", "tag": 40, "size": [300, 200], "itemMargin": 5,
            "children": [
              { "class": "Layout", "tag": 41, "size": [300, 50] },
              { "class": "Layout", "tag": 42, "size": [300, 50] }
            ] },
          { "class": "TextField", "tag": 50, "placeholder": "房间号", "maxLength": 6, "size": [200, 40] }
        ] }
    ] } })";

} // namespace

// Each lookup is followed by a cast to the expected class, so a null result means either that the
// widget was not found or that the reader built another class. The ASSERT after it stops the test
// before the pointer is used.
TEST(LayoutReader, BuildsTheTreeWithItsProperties)
{
    writeLayout("dialog/dialog.json", kDialog);
    Widget* root = LayoutReader::getInstance()->widgetFromJsonFile("dialog/dialog.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "dialog");
    EXPECT_EQ(root->getContentSize(), Size(800, 500));
    ASSERT_EQ(root->getChildrenCount(), 2u);

    auto* ok = dynamic_cast<Button*>(seekWidgetByName(root, "ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTitleText(), "确定");
    EXPECT_EQ(ok->getContentSize(), Size(120, 60));
    EXPECT_EQ(ok->getPosition(), Vec2(200, 80));
    // The layout says nothing about touch, so this checks the state a Button has when the file
    // leaves it out.
    EXPECT_TRUE(ok->isTouchEnabled());

    auto* check = dynamic_cast<CheckBox*>(seekWidgetByTag(root, 30));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isSelected());

    auto* list = dynamic_cast<ListView*>(seekWidgetByTag(root, 40));
    ASSERT_NE(list, nullptr);
    // The size is asserted first because the next check dereferences item 1, the second child in
    // the file, which has tag 42.
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(1)->getTag(), 42);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 5.f);
    // Items live in the list's inner container, and the search still finds them.
    EXPECT_EQ(seekWidgetByTag(root, 42), list->getItem(1));

    // The layout class "TextField" is built as an EditBox.
    auto* field = dynamic_cast<EditBox*>(seekWidgetByTag(root, 50));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPlaceHolder(), "房间号");
    EXPECT_EQ(field->getMaxLength(), 6);
}

// Tags need not be unique in a tree. A caller that wants a particular duplicate first finds a
// parent that holds just one of them, then searches from there.
TEST(LayoutReader, DuplicateTagsAreFoundFirstInChildOrderAndScopedToAParent)
{
    writeLayout("dialog/dialog.json", kDialog);
    Widget* root = LayoutReader::getInstance()->widgetFromJsonFile("dialog/dialog.json");

    // Depth-first in child order: the left panel's title comes first.
    auto* first = dynamic_cast<Text*>(seekWidgetByTag(root, 10));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "左");

    // Scoped to the right panel, the same tag names the other text.
    Widget* right = seekWidgetByTag(root, 2);
    ASSERT_NE(right, nullptr);
    auto* second = dynamic_cast<Text*>(seekWidgetByTag(right, 10));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getString(), "右");
    // Comparing pointers shows that the search by name and the search by tag reach the same
    // widget, not merely two with equal text.
    EXPECT_EQ(seekWidgetByName(right, "title"), second);

    // The root itself is searched, and a miss is null.
    EXPECT_EQ(seekWidgetByName(root, "dialog"), root);
    EXPECT_EQ(seekWidgetByTag(root, 999), nullptr);
    // A null start gives null, so a search may be fed the result of an earlier one that missed.
    EXPECT_EQ(seekWidgetByTag(nullptr, 1), nullptr);
}

// A load that fails still returns a usable Layout with no children and zero size, so callers get
// no null for it and the log is where the failure shows.
TEST(LayoutReader, MissingOrMalformedFileLogsAndYieldsAnEmptyRoot)
{
    // The capture has to exist before the load, or the error line would be missed.
    testsupport::LogCapture log;
    Widget* missing = LayoutReader::getInstance()->widgetFromJsonFile("nowhere/none.json");
    ASSERT_NE(missing, nullptr);
    EXPECT_NE(dynamic_cast<Layout*>(missing), nullptr);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
    EXPECT_TRUE(log.contains("[Error]LayoutReader nowhere/none.json"));

    // This text is well-formed JSON. What makes it unreadable is the string "x" where a tag takes
    // a number, and one such child leaves the root without any children.
    writeLayout("bad/bad.json", R"({"root":{"class":"Layout","children":[{"class":"Button","tag":"x"}]}})");
    // Clearing drops the line of the first load, so the last check sees just what this load logs.
    log.clear();
    Widget* bad = LayoutReader::getInstance()->widgetFromJsonFile("bad/bad.json");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("[Error]LayoutReader bad/bad.json"));
}

// No layout is written here: the file has to be found by the resource lookup itself. The tags 364,
// 649 and 23 are a contract between that file and the code that searches it, so renumbering one
// side breaks the other.
TEST(LayoutReader, BundledPromptLayoutHasTheTagsTheToastUses)
{
    Widget* root = LayoutReader::getInstance()->widgetFromJsonFile("prompt/prompt.json");
    // The two later searches start from this panel, so the image and the text must lie beneath it
    // and not just somewhere in the tree.
    Widget* panel = seekWidgetByTag(root, 364);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(dynamic_cast<ImageView*>(seekWidgetByTag(panel, 649)), nullptr);
    EXPECT_NE(dynamic_cast<Text*>(seekWidgetByTag(panel, 23)), nullptr);
}
