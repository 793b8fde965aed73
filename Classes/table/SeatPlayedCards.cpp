/*
 * Shows a seat's last play, either in rows laid out by the PlayedRow base or as an animated fan
 * built card by card here. The direction, set once in initWithLook, picks the row shape and the
 * fan's starting spot, and replay mode only swaps the shape. Each play clears the previous cards
 * first and adds the banker's flag last.
 */
#include "table/SeatPlayedCards.h"

#include "core/VisibleRect.h"

#include "engine/scene/Actions.h"

namespace table {

bool SeatPlayedCards::initWithLook(const Look& look, int direction)
{
    if (!init()) {
        return false;
    }
    m_look = look;
    m_pictures = look.pictures;
    m_use = CardUse::Played;
    m_nDirection = direction;
    // Last, because shapeFor reads the look and the direction stored above.
    setShape(shapeFor(false));
    return true;
}

PlayedRow::Shape SeatPlayedCards::shapeFor(bool replaying) const
{
    Shape shape;
    shape.step = m_look.step;
    shape.rowStep = m_look.rowStep;
    shape.perRow = replaying ? 4 : 7;
    if (m_nDirection == 1) {
        shape.flow = Flow::Centred;
        shape.cardAnchor = {0, 0};
        shape.centreWidth = VisibleRect::getVisibleRect().size.width;
        shape.cardExtra = m_look.cardExtra;
    } else if (m_nDirection == 0) {
        shape.flow = Flow::LeftToRight;
        shape.cardAnchor = {0, 1};
    } else {
        shape.flow = Flow::RightAligned;
        shape.cardAnchor = {1, 1};
    }
    return shape;
}

void SeatPlayedCards::setReplaying(bool replaying)
{
    m_bReplaying = replaying;
    setShape(shapeFor(replaying));
}

void SeatPlayedCards::showPlay(const CardList& sorted, const CardList* fanned, bool banker)
{
    clearCards();
    if (fanned == nullptr) {
        showCards(sorted);
    } else {
        const bool own = m_nDirection != 0 && m_nDirection != 2;
        // Any direction other than 0 and 2 counts as the own seat, which keeps the index within
        // the three spots.
        engine::Vec2 spot = m_look.fanAt[static_cast<std::size_t>(own ? 1 : m_nDirection)];
        if (own) {
            spot.x += VisibleRect::getVisibleRect().size.width / 2;
        }
        for (std::size_t i = 0; i < fanned->size(); ++i) {
            engine::ui::ImageView* card = m_pictures->make(CardUse::Played, (*fanned)[i]);
            if (card == nullptr) {
                // Later cards keep their own index, so a card without a picture leaves its place
                // in the fan empty.
                continue;
            }
            card->setTag((*fanned)[i]);
            card->setAnchorPoint({0, 0.1f});
            card->setPosition(spot);
            addChild(card, static_cast<int>(i));
            // The first three start tilted at -20 and end at -20, 0 and 20; the fourth and fifth
            // stay upright and slide aside.
            if (i < 3) {
                card->setRotation(-20);
            }
            if (i == 1) {
                card->runAction(engine::RotateTo::create(0.2f, 0));
            } else if (i == 2) {
                card->runAction(engine::RotateTo::create(0.4f, 20));
            } else if (i == 3) {
                card->runAction(engine::MoveBy::create(0.2f, {m_look.fourthSlide, 0}));
            } else if (i == 4) {
                card->runAction(engine::MoveBy::create(0.22f, {m_look.fifthSlide, 0}));
            }
        }
    }
    // With no card on show there is no last child to carry the flag.
    if (banker && getChildrenCount() > 0) {
        engine::ui::ImageView* flag = engine::ui::ImageView::create(m_look.bankerFlag);
        flag->setAnchorPoint({1, 1});
        flag->setPosition(m_look.bankerFlagAt);
        getChildren().back()->addChild(flag, 2);
    }
}

} // namespace table
