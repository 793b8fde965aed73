#pragma once
// The card counter beside another seat of the Pao De Kuai table: the alert shows when few are left.

#include "engine/ui/Layout.h"

namespace zmz {

class CardsCount : public engine::ui::Layout {
public:
    static constexpr int kDigitsTag = 1;
    static constexpr int kAlertTag = 2;
    // 0 the left seat, 2 the right one.
    static CardsCount* create(int side);
    void setCount(int count);
    int getCount() const { return m_nCount; }

protected:
    CardsCount() = default;

private:
    int m_nCount = 0;
};

} // namespace zmz
