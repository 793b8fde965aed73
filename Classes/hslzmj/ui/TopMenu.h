#pragma once
// A small status strip (signal, clock, battery) among the game's classes; the table draws its
// own status bar, so nothing places this one.

#include "engine/ui/Layout.h"

#include <string>

namespace hslzmj {

// A level 0-100 as one of three pictures of a prefix: the first up to 30, the second up to 70, else
// the third.
std::string statusPicture(const char* prefix, int level);
// The local time as "%02d:%02d".
std::string clockText();

class TopMenu : public engine::ui::Layout {
public:
    static TopMenu* create();

    void onEnter() override;
    void update(float dt) override;
    void updateTime();
    void updateSignle();
    void updateBattery();
    bool init() override;

protected:
    TopMenu() = default;

private:
    engine::ui::Layout* m_pInner = nullptr;
};

} // namespace hslzmj
