#pragma once
// The Pao De Kuai table seated against the stand-in, with what chat, expressions and voice leave
// on it: the requests of one kind among those sent, and the bubbles and expressions by their
// pictures.

#include "TableFixture.h"

#include "support/RoomRequests.h"
#include "support/TableScript.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace zmzui {

class TalkFixture : public TableFixture {
protected:

    // The nodes of the table's main layout that show the picture.
    std::vector<engine::Node*> onTable(const std::string& file) const
    {
        std::vector<engine::Node*> out;
        for (engine::Node* child : table()->getMainLayout()->getChildren()) {
            auto* image = dynamic_cast<engine::ui::ImageView*>(child);
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if ((image != nullptr && image->getTextureFile() == file) || (sprite != nullptr && sprite->getTextureFile() == file)) {
                out.push_back(child);
            }
        }
        return out;
    }

    static std::string bubbleText(engine::Node* bubble)
    {
        auto* text = bubble != nullptr ? bubble->getChildByTag<engine::ui::TextBase*>(1) : nullptr;
        return text != nullptr ? text->getString() : "<none>";
    }

};

} // namespace zmzui
