/*
 * Supplies the steps for filling a record list from a row template. takeTemplate is called once
 * when the dialog is built; for each reply resetList then clears and sizes the list before addRow
 * places rows in it. addRow measures from the inner height that resetList set, so both must get
 * the same pitch.
 */
#include "hall/ui/RecordRows.h"

#include "core/Util.h"

#include "engine/ui/Layout.h"

#include <algorithm>
#include <cstdio>

namespace recordrows {

std::string dateText(const SYSTEMTIME& time)
{
    // Six 16-bit fields of up to five digits and five separators make 35 characters at most, so 64
    // bytes hold even a senseless date.
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
                  time.wMinute, time.wSecond);
    return text;
}

engine::ui::Widget* takeTemplate(engine::ui::Widget* root, engine::ui::ScrollView* list, int tag)
{
    engine::ui::Widget* rowTemplate = list != nullptr ? engine::ui::seekWidgetByTag(list, tag) : nullptr;
    if (rowTemplate == nullptr) {
        return nullptr;
    }
    // Removing the widget from its parent drops the parent's reference, which could free it. The
    // extra reference bridges the gap until root holds the widget, and is then given back.
    rowTemplate->retain();
    rowTemplate->removeFromParent();
    root->addChild(rowTemplate);
    rowTemplate->release();
    rowTemplate->setVisible(false);
    return rowTemplate;
}

void resetList(engine::ui::ScrollView* list, float pitch, std::size_t rows)
{
    list->getInnerContainer()->removeAllChildren();
    const float needed = pitch * static_cast<float>(rows);
    // Never shorter than the visible list, so a few rows start at the top. Three rows at pitch 107
    // need 321, and a list 500 high keeps 500.
    const float height = std::max(list->getContentSize().height, needed);
    list->setInnerContainerSize(engine::Size(list->getInnerContainerSize().width, height));
    list->jumpToTop();
}

engine::ui::Widget* addRow(engine::ui::ScrollView* list, const engine::ui::Widget* rowTemplate, std::size_t index,
                           float pitch)
{
    auto* row = engine::ui::Layout::create();
    row->setContentSize(rowTemplate->getContentSize());
    row->setAnchorPoint(rowTemplate->getAnchorPoint());
    const float top = list->getInnerContainerSize().height;
    // Rows count down from the top edge. With an inner height of 500 and pitch 107, row 0 stands
    // at 393 and row 1 at 286.
    row->setPosition(engine::Vec2(rowTemplate->getPosition().x, top - static_cast<float>(index + 1) * pitch));
    row->setVisible(true);
    list->addChild(row, 1);
    return row;
}

engine::ui::Text* addText(engine::Node* row, const std::string& text, float fontSize, const engine::Color3B& colour,
                          const engine::ui::Widget* place, const engine::Vec2& at)
{
    auto* label = engine::ui::Text::create(text, kFont, fontSize);
    label->setColor(colour);
    // The text keeps its own size, so that no number wraps inside a narrow place.
    if (place != nullptr) {
        label->setAnchorPoint(place->getAnchorPoint());
    }
    label->setPosition(at);
    row->addChild(label);
    return label;
}

std::string fitName(const std::string& name, float width, float fontSize)
{
    std::string cut = name;
    return getStrWithWidthLimit(name, width, kFont, fontSize, cut);
}

engine::ui::TextAtlas* addRowNumber(engine::Node* row, std::size_t number)
{
    // The strip's first cell is the digit 0 and each digit takes one cell of kDigitWidth by
    // kDigitHeight.
    auto* digits =
        engine::ui::TextAtlas::create(std::to_string(number), kDigits, kDigitWidth, kDigitHeight, "0");
    row->addChild(digits);
    return digits;
}

int rowOfButton(int tag, int base, std::size_t rows)
{
    // The lower bound is tested first, so the cast never sees a negative number. With base 100 and
    // 3 rows, tag 102 gives 2 and tag 103 gives -1.
    return tag >= base && static_cast<std::size_t>(tag - base) < rows ? tag - base : -1;
}

void hideAll(engine::ui::Widget* root, std::initializer_list<int> tags)
{
    for (int tag : tags) {
        if (engine::ui::Widget* widget = engine::ui::seekWidgetByTag(root, tag)) {
            widget->setVisible(false);
        }
    }
}

} // namespace recordrows
