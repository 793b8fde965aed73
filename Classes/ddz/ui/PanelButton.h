#pragma once
// The buttons of the bid and add-multiple panels: they answer on touch end with their tag.

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>

namespace ddz {

engine::ui::Button* makePanelButton(engine::Node* parent, int tag, const std::string& normal,
                                    const std::string& pressed, const std::string& disabled, float x, float y,
                                    std::function<void(int tag)> onTouch);

} // namespace ddz
