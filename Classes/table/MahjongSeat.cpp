#include "table/MahjongSeat.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace table {

void closeDetailOnTableTap(engine::Node* scene, int& detailTag)
{
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    int* tag = &detailTag;
    touch->onTouchBegan = [scene, tag](engine::Touch*, engine::Event*) {
        if (*tag != 0) {
            scene->removeChildByTag(*tag);
            *tag = 0;
        }
        return true;
    };
    touch->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    touch->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
}

} // namespace table
