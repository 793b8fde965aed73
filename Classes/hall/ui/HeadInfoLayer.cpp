/*
 * Shows a modal card with the current user's details, taken from UserInfo. createObject() puts the
 * layer up and keeps it in the static instance; init() loads the layout into m_pRoot, and
 * initHeadInfoData() then writes the picture, the name and the numbers into widgets found by tag.
 * Filling is a separate step, so a card that has just been created still shows the layout's own
 * contents. The close button leads through touchButton() to hideModal().
 */
#include "hall/ui/HeadInfoLayer.h"

#include "table/TextFit.h"

#include "hall/ui/MainLayer.h"

#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

#include <cstdio>

HeadInfoLayer* HeadInfoLayer::instance = nullptr;

namespace {
constexpr const char* kTag = "HeadInfoLayer";
constexpr float kCardMargin = 40.0f;
} // namespace

HeadInfoLayer* HeadInfoLayer::create()
{
    auto* layer = new HeadInfoLayer();
    return adopt(layer, layer->init());
}

HeadInfoLayer::~HeadInfoLayer()
{
    // Covers a card destroyed along with its scene, without hideModal(), which would otherwise
    // leave instance dangling.
    forget(instance, this);
}

void HeadInfoLayer::createObject()
{
    showOnce(instance, kDialogZOrder);
}

void HeadInfoLayer::hideModal()
{
    hideAndForget(instance);
}

bool HeadInfoLayer::init()
{
    if (!initModal(Shade::Dimmed)) {
        return false;
    }
    m_pRoot = addLayout("headinfo.json", VisibleRect::center());
    hookButton(m_pRoot, kCloseTag);
    return true;
}


void HeadInfoLayer::touchButton(engine::Ref* sender, engine::ui::TouchEventType type)
{
    const engine::Node* node = endedOn(sender, type);
    if (node != nullptr && node->getTag() == kCloseTag) {
        hideModal();
    }
}

void HeadInfoLayer::initHeadInfoData(MainLayer* lobby)
{
    // m_pRoot is null until init() has loaded the layout, and the lookups below start from it.
    if (lobby == nullptr || m_pRoot == nullptr) {
        return;
    }
    UserInfo* user = UserInfo::instance();
    ZTInfo(kTag, "%s", "设置用户头像");
    const std::string path = MainLayer::headImagePath();
    ZTInfo(kTag, "head url:%s", path.c_str());

    auto* head = dynamic_cast<engine::ui::ImageView*>(engine::ui::seekWidgetByTag(m_pRoot, kHeadTag));
    if (head != nullptr) {
        // Makes the widget take the loaded picture's own size, so the width read below is the
        // picture's and not one set in the layout.
        head->ignoreContentAdaptWithSize(true);
        head->loadTexture(path);
        const float width = head->getContentSize().width;
        // A picture that could not be read has no width to scale by.
        if (width > 0) {
            // Brings the picture to a width of 120 whatever its own size: one 96 wide is scaled by
            // 1.25, one 240 wide by 0.5.
            head->setScale(kHeadWidth / width);
            if (engine::ui::Widget* frame = engine::ui::seekWidgetByTag(m_pRoot, kFrameTag)) {
                const float frameWidth = frame->getContentSize().width;
                if (frameWidth > 0) {
                    frame->setScale((width + 20) / frameWidth);
                }
            }
        }
    }
    // A tag that is missing or is not a Text is passed over, so a changed layout loses one label
    // and not the whole card.
    auto setText = [this](int tag, const std::string& text) {
        if (auto* t = dynamic_cast<engine::ui::Text*>(engine::ui::seekWidgetByTag(m_pRoot, tag))) {
            t->setString(text);
        }
    };
    if (auto* nickname = dynamic_cast<engine::ui::Text*>(engine::ui::seekWidgetByTag(m_pRoot, kNicknameTag))) {
        // Up to the card's border, less the margin the labels keep on the left.
        const float card = m_pRoot->getContentSize().width;
        // With a card 600 wide and the label at x 200, the name gets 600 - 200 - 40 = 360.
        table::setTextWithin(nickname, user->m_strNickName, card - nickname->getPositionX() - kCardMargin);
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(user->m_dwOpenGameCount));
    setText(kRoomCardsTag, buffer);
    std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(user->m_dwGameID));
    setText(kGameIdTag, buffer);
    const std::uint32_t address = user->m_dwClientAddr;
    ZTInfo(kTag, "dwClientAddr=%u", static_cast<unsigned>(address));
    // The lowest byte is printed first, so 0x0100007F reads 127.0.0.1.
    std::snprintf(buffer, sizeof buffer, "%d.%d.%d.%d", static_cast<int>(address & 0xFF),
                  static_cast<int>((address >> 8) & 0xFF), static_cast<int>((address >> 16) & 0xFF),
                  static_cast<int>((address >> 24) & 0xFF));
    setText(kAddressTag, buffer);
}
