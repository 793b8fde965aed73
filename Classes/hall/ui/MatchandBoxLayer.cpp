/*
 * Builds a chooser with at most one item per entry of kLooks, then closes it and pushes a new
 * lobby scene when the player leaves. init loads the layout, hides its two template widgets and
 * lets addGameItems put real items at their positions. Tags tie the parts together: addGameItem
 * derives them from the kind, and isOverGameItem rebuilds the same tags to find the items again.
 * Both ways out, the back item and a touch released off the items, end in leave.
 */
#include "hall/ui/MatchandBoxLayer.h"

#include "hall/ui/MainLayer.h"

#include "core/DataManager.h"
#include "core/VisibleRect.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ScrollView.h"

MatchandBoxLayer* MatchandBoxLayer::s_pInstance = nullptr;

namespace {

struct KindLook {
    int kind;
    int templateTag;
    const char* normal;
    const char* selected;
};

// The order matters: m_pTemplates[i] is filled from kLooks[i], and addGameItem picks template 0
// for the first entry and 1 for the other.
const KindLook kLooks[] = {
    {MatchandBoxLayer::kFirstKind, MatchandBoxLayer::kFirstTemplateTag, "sgmj_0.png", "sgmj_1.png"},
    {MatchandBoxLayer::kSecondKind, MatchandBoxLayer::kSecondTemplateTag, "ermj_n.png", "ermj_d.png"},
};

const KindLook* lookOf(int kind)
{
    for (const KindLook& look : kLooks) {
        if (look.kind == kind) {
            return &look;
        }
    }
    return nullptr;
}

} // namespace

MatchandBoxLayer* MatchandBoxLayer::create()
{
    auto* layer = new MatchandBoxLayer();
    return adopt(layer, layer->init());
}

MatchandBoxLayer::~MatchandBoxLayer()
{
    forget(s_pInstance, this);
}

void MatchandBoxLayer::createObject()
{
    if (s_pInstance != nullptr) {
        return;
    }
    showOnce(s_pInstance, kDialogZOrder);
}

void MatchandBoxLayer::hideModal()
{
    hideAndForget(s_pInstance);
}

void MatchandBoxLayer::leave()
{
    // The chooser is hidden before the lobby is pushed. Since leave is static and reads no member,
    // it can carry on whatever hiding does to the instance.
    hideModal();
    if (engine::Scene* lobby = MainLayer::createScene()) {
        engine::Director::getInstance()->pushScene(lobby);
    }
}

bool MatchandBoxLayer::init()
{
    if (!initModal(Shade::Clear)) {
        return false;
    }
    if (engine::Sprite* background = engine::Sprite::create("matchandBox/bg.png")) {
        background->setPosition(VisibleRect::center());
        addChild(background);
    }
    // Made before the scroll view is looked up, so a layout without one still opens a chooser that
    // the back item can close.
    m_pBack = engine::MenuItemImage::create("commonresource/btn_back_n.png", "commonresource/btn_back_d.png",
                                            [](engine::Ref*) { leave(); });
    engine::Menu* backMenu = engine::Menu::createWithArray({m_pBack});
    // With the menu at the origin, the item's (55, 656) is a position in the layer itself.
    backMenu->setPosition(engine::Vec2::ZERO);
    m_pBack->setPosition(55, 656);
    addChild(backMenu, kBackZOrder);

    m_pRoot = addLayout("matchandBox/matchandBox.json", VisibleRect::center());
    m_pScroll = dynamic_cast<engine::ui::ScrollView*>(engine::ui::seekWidgetByTag(m_pRoot, kScrollTag));
    if (m_pScroll == nullptr) {
        return true;
    }
    m_pScroll->setLocalZOrder(2);
    m_pScroll->setTouchEnabled(true);
    for (int i = 0; i < 2; ++i) {
        m_pTemplates[i] = engine::ui::seekWidgetByTag(m_pScroll, kLooks[i].templateTag);
        if (m_pTemplates[i] != nullptr) {
            // The templates only lend their positions to the items, so they stay hidden even when
            // no room offers their game.
            m_pTemplates[i]->setVisible(false);
        }
    }
    addGameItems();

    // Every touch is the chooser's; one that ends away from the game items leaves it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (!isOverGameItem(touch->getLocation())) {
            leave();
        }
    };
    // Bound to m_pScroll, the listener is removed along with that node, which this layer's tree
    // owns; the captured this is therefore not used after the tree is gone.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_pScroll);
    return true;
}

void MatchandBoxLayer::addGameItems()
{
    DataManager* data = DataManager::getInstance();
    for (const tagGameServer* room : data->getServerList()) {
        if (data->getServerChat(room->wServerID) != nullptr) {
            continue;
        }
        // Many rooms can share a kind, but the first one adds a menu tagged kind + kMenuTagBase
        // and later ones find it. For kind 630 that tag is 11630. Kinds outside kLooks are passed
        // over, so addGameItem can use its look without a null check.
        if (lookOf(room->wKindID) != nullptr && m_pScroll->getChildByTag(room->wKindID + kMenuTagBase) == nullptr) {
            addGameItem(room->wKindID);
        }
    }
}

void MatchandBoxLayer::addGameItem(int kind)
{
    const KindLook* look = lookOf(kind);
    engine::ui::Widget* model = m_pTemplates[look == &kLooks[0] ? 0 : 1];
    // Choosing a game does nothing: no screen behind this chooser opens one.
    engine::MenuItemImage* item = engine::MenuItemImage::create(look->normal, look->selected, [](engine::Ref*) {});
    item->setTag(kind + kItemTagBase);
    item->setVisible(true);
    engine::Menu* menu = engine::Menu::create();
    menu->addItem(item, kItemZOrder, kind + kItemTagBase);
    menu->setPosition(model != nullptr ? model->getPosition() : engine::Vec2::ZERO);
    m_pScroll->addChild(menu, kItemZOrder, kind + kMenuTagBase);
}

bool MatchandBoxLayer::isOverGameItem(const engine::Vec2& world) const
{
    for (const KindLook& look : kLooks) {
        const engine::Node* menu = m_pScroll->getChildByTag(look.kind + kMenuTagBase);
        const engine::Node* item = menu != nullptr ? menu->getChildByTag(look.kind + kItemTagBase) : nullptr;
        if (item == nullptr) {
            continue;
        }
        // The item's bounding box is given in its parent's coordinates, so the touch is converted
        // into the menu's space and not the item's own.
        const engine::Vec2 local = item->getParent()->convertToNodeSpace(world);
        if (item->getBoundingBox().containsPoint(local)) {
            return true;
        }
    }
    return false;
}
