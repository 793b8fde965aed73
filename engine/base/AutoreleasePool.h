#pragma once
// The pool of objects autoreleased during the current frame (main thread only). The Director
// drains it at the end of every frame.

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }
    // Releases every object once; objects autoreleased while draining wait for the next drain.
    void clear();

private:
    std::vector<Ref*> m_objects;
};

} // namespace engine
