#pragma once
// The top bar: it shows the three bottom cards once the landlord is known.

#include "ddz/CardPattern.h"
#include "ddz/ui/LordListeners.h"

#include "engine/ui/Layout.h"

namespace ddz {

class TopMenu : public engine::ui::Layout {
public:
    static constexpr int kHolderTag = 8;
    static TopMenu* create(TopMenuListener* listener);
    void setBottomCards(const CardList& cards);
    void showCards(bool show);
    void clearCardsFlag() { m_bCardsSet = false; }
    bool hasCards() const { return m_bCardsSet; }
    engine::ui::Layout* getHolder() const { return m_pHolder; }
    void onMenu(int event);

protected:
    TopMenu() = default;

private:
    TopMenuListener* m_pListener = nullptr;
    engine::ui::Layout* m_pHolder = nullptr;
    bool m_bCardsSet = false;
};

} // namespace ddz
