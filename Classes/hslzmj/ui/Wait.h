#pragma once
// The waiting overlay shown while the server looks for a seat. Its picture comes with the
// table's widgets; the controller creates it once and shows or hides it.

#include "engine/scene/Node.h"

namespace hslzmj {

class Wait : public engine::Node {
public:
    static Wait* create();
};

} // namespace hslzmj
