#pragma once
// Reads layout files (docs/layout-format.md) into widget trees.

#include "engine/ui/LayoutDesc.h"
#include "engine/ui/Layout.h"

#include <string>

namespace engine::ui {

class LayoutReader {
public:
    static LayoutReader* getInstance();

    // Loads "<name>.json" through the resource search paths. A missing or malformed file logs
    // "[Error]LayoutReader <file>: <reason>" and yields an empty root Layout; never null.
    Widget* widgetFromJsonFile(const std::string& fileName);
    // The same from the text of a file (the name is only for the log line).
    Widget* widgetFromJsonText(const std::string& text, const std::string& fileName = "<text>");
    // Builds a tree from a parsed description.
    static Widget* createWidget(const WidgetDesc& desc);

private:
    LayoutReader() = default;
};

} // namespace engine::ui
