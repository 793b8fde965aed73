#pragma once
// The add-multiple strip: add or not, and not by itself when the time runs out.

#include "engine/ui/Layout.h"

#include <functional>

namespace ddz {

class AddMuti : public engine::ui::Layout {
public:
    // The choice (2 add, 1 no add) goes to `send`.
    static AddMuti* create(std::function<void(int choice)> send);
    void show(float seconds);
    void choose(int choice);

protected:
    AddMuti() = default;

private:
    std::function<void(int)> m_send;
};

} // namespace ddz
