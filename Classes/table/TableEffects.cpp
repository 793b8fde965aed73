/*
 * Makes sprites whose whole life is one action sequence: change pictures or fly across the screen,
 * then remove themselves. Nothing here adds a sprite to a parent, so the caller has to do that for
 * it to be seen. The screen's edges and centre are read when an effect is made, not while it runs.
 */
#include "table/TableEffects.h"

#include "core/VisibleRect.h"

#include "engine/scene/Actions.h"

#include <vector>

namespace table {

// A picture swap and a wait alternate for each number, so the sequence lasts (last - first + 1) *
// delay seconds: the bomb's 11 frames at 0.1 s take 1.1 s. The swaps hold the bare sprite pointer,
// which works because the sprite itself runs them.
engine::Sprite* frameAnimation(const std::string& prefix, int first, int last, float delay, const engine::Vec2& at)
{
    auto file = [&prefix](int i) { return prefix + std::to_string(i) + ".png"; };
    engine::Sprite* sprite = engine::Sprite::create(file(first));
    sprite->setPosition(at);
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = first; i <= last; ++i) {
        const std::string name = file(i);
        steps.push_back(engine::CallFunc::create([sprite, name] { sprite->setTexture(name); }));
        steps.push_back(engine::DelayTime::create(delay));
    }
    steps.push_back(engine::RemoveSelf::create());
    sprite->runAction(engine::Sequence::createWithVector(steps));
    return sprite;
}

engine::Sprite* sheetAnimation(const std::string& sheet, float width, float height, int perRow, int frames, float delay,
                               const engine::Vec2& at)
{
    engine::Sprite* sprite = engine::Sprite::create(sheet, engine::Rect(width, 0, width, height));
    sprite->setPosition(at);
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = 1; i <= frames; ++i) {
        // The column is the remainder and the row the quotient: with 5 cells of 175 by 114 in a
        // row, i = 7 gives column 2 and row 1, the cell at (350, 114). perRow is a divisor and
        // must not be zero.
        const engine::Rect cell(width * static_cast<float>(i % perRow), height * static_cast<float>(i / perRow), width, height);
        steps.push_back(engine::CallFunc::create([sprite, cell] { sprite->setTextureRect(cell); }));
        steps.push_back(engine::DelayTime::create(delay));
    }
    steps.push_back(engine::RemoveSelf::create());
    sprite->runAction(engine::Sequence::createWithVector(steps));
    return sprite;
}

namespace {

// The flight takes one second whatever the distance, so it is faster on a larger screen.
engine::Sprite* flyingSprite(const std::string& file, const engine::Vec2& from, const engine::Vec2& to)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(from);
    sprite->runAction(engine::Sequence::create(engine::MoveTo::create(1, to), engine::RemoveSelf::create()));
    return sprite;
}

} // namespace

engine::Sprite* bombEffect(const std::string& folder)
{
    return frameAnimation(folder + "lord_anim_bomb_frame", 1, 11, 0.1f, VisibleRect::center());
}

engine::Sprite* planeEffect(const std::string& folder)
{
    const float y = VisibleRect::center().y + 100;
    return flyingSprite(folder + "lord_anim_plane.png", {VisibleRect::right().x + 180, y}, {VisibleRect::left().x - 180, y});
}

engine::Sprite* rocketEffect(const std::string& folder)
{
    const float x = VisibleRect::center().x;
    return flyingSprite(folder + "lord_anim_rocket.png", {x, VisibleRect::bottom().y - 184}, {x, VisibleRect::top().y + 184});
}

engine::Sprite* chainPairsEffect(const std::string& folder)
{
    const engine::Vec2 c = VisibleRect::center();
    return sheetAnimation(folder + "lord_anim_chainpairs.png", 175, 114, 5, 10, 0.2f, {c.x, c.y + 60});
}

engine::Sprite* straightEffect(const std::string& folder)
{
    const engine::Vec2 c = VisibleRect::center();
    return sheetAnimation(folder + "lord_anim_straight.png", 200, 70, 6, 12, 0.2f, {c.x, c.y + 60});
}

void shake(engine::Node* node)
{
    // The offsets run -12, 0, 12, 0, -12, 0 over 0.18 s. A changed step must keep the sum at zero,
    // or the node drifts with each shake.
    node->runAction(engine::Sequence::create(engine::MoveBy::create(0.03f, {-12, 0}), engine::MoveBy::create(0.03f, {12, 0}),
                                             engine::MoveBy::create(0.03f, {12, 0}), engine::MoveBy::create(0.03f, {-12, 0}),
                                             engine::MoveBy::create(0.03f, {-12, 0}), engine::MoveBy::create(0.03f, {12, 0})));
}

} // namespace table
