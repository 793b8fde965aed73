/*
 * Shows the bottom cards in a holder on the bar and passes menu events on to the listener.
 * m_bCardsSet guards the holder: after clearCardsFlag, showCards can only hide it until
 * setBottomCards brings new cards.
 */
#include "ddz/ui/TopMenu.h"

#include "ddz/ui/CardLoader.h"

#include "table/TableDialog.h"

#include "core/ZTLog.h"

#include "engine/ui/ImageView.h"

namespace ddz {

using table::makeWidget;

TopMenu* TopMenu::create(TopMenuListener* listener)
{
    TopMenu* bar = makeWidget<TopMenu>();
    bar->m_pListener = listener;
    bar->setBackGroundImage("ddz/lord/gndb.png");
    // Made only to read the picture's size for the bar; it is never added.
    engine::ui::ImageView* image = engine::ui::ImageView::create("ddz/lord/gndb.png");
    const engine::Size size = image->getVirtualRendererSize();
    bar->setContentSize(size);
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->m_pHolder = engine::ui::Layout::create();
    bar->m_pHolder->setContentSize({124, 56});
    bar->m_pHolder->setAnchorPoint({0.5f, 0.5f});
    bar->m_pHolder->setPosition(267, 66);
    bar->m_pHolder->setVisible(false);
    bar->addChild(bar->m_pHolder, 1, kHolderTag);
    return bar;
}

void TopMenu::setBottomCards(const CardList& cards)
{
    m_bCardsSet = true;
    m_pHolder->removeAllChildren();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        engine::ui::ImageView* card = CardLoader::getCard(CardLoader::CARD_BOTTOM, cards[i]);
        // A card without a picture is skipped but its place stays empty, since x comes from i: the
        // third card sits at 80 * 2 + 50 = 210.
        if (card == nullptr) {
            continue;
        }
        card->setScale(0.5f);
        card->setPosition(80 * static_cast<float>(i) + 50, 25);
        m_pHolder->addChild(card, static_cast<int>(i), 9 + static_cast<int>(i));
    }
    showCards(true);
}

void TopMenu::showCards(bool show)
{
    // Ends any action still running on the holder, so that it cannot undo the visibility chosen
    // below.
    m_pHolder->stopAllActions();
    if (show && !m_bCardsSet) {
        return;
    }
    m_pHolder->setVisible(show);
}

void TopMenu::onMenu(int event)
{
    ZTInfo("TopMenu", "onTouch, tag=%d", event);
    if (m_pListener != nullptr && event >= 0 && event <= 3) {
        m_pListener->onMenuEvent(event);
    }
}

} // namespace ddz
