#pragma once
// The cards left in another seat's hand; from three down a pulsing alert in place of the digits.

#include "engine/ui/Layout.h"

namespace ddz {

class CardsCount : public engine::ui::Layout {
public:
    static constexpr int kDigitsTag = 1;
    static constexpr int kAlertTag = 2;
    // 0 the previous seat, 2 the next one.
    static CardsCount* create(int direction);
    void setCount(int count);
    int getCount() const { return m_nCount; }

protected:
    CardsCount() = default;

private:
    int m_nDirection = 0;
    int m_nCount = 0;
};

} // namespace ddz
