#pragma once
// The Pao De Kuai table seated against the stand-in, with what chat, expressions and voice leave
// on it: the requests of one kind among those sent, the bubbles and expressions by their
// pictures, and the chat request's kind and text.

#include "TableFixture.h"

#include "support/TableScript.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace zmzui {

class TalkFixture : public TableFixture {
protected:
    static std::vector<testsupport::PeerFrame> framesOf(const std::vector<testsupport::PeerFrame>& sent, RoomCommand command)
    {
        std::vector<testsupport::PeerFrame> out;
        for (const testsupport::PeerFrame& f : sent) {
            if (f.mainId == command.mainId && f.subId == command.subId) {
                out.push_back(f);
            }
        }
        return out;
    }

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

    // A chat request's kind and its text (ASCII only).
    static std::pair<int, std::string> chatOf(const testsupport::PeerFrame& frame)
    {
        const auto& p = frame.payload;
        std::string text;
        for (std::size_t i = 10; i + 1 < p.size(); i += 2) {
            if (p[i] != 0) {
                text.push_back(static_cast<char>(p[i]));
            }
        }
        return {p.at(2), text};
    }
};

} // namespace zmzui
