/*
 * Counts references atomically and deletes an object when the last one goes. The pool stores plain
 * pointers, each standing for one reference owed, and pays them back in clear().
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::Ref() = default;

Ref::~Ref() = default;

void Ref::retain()
{
    m_referenceCount.fetch_add(1, std::memory_order_relaxed);
}

void Ref::release()
{
    // fetch_sub returns the old count, so 1 means this was the last. Acquire-release makes other
    // threads' earlier writes visible before the delete.
    const unsigned before = m_referenceCount.fetch_sub(1, std::memory_order_acq_rel);
    assert(before > 0 && "release of an object without references");
    if (before == 1) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    // No retain: the caller's reference passes to the pool.
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

unsigned Ref::getReferenceCount() const
{
    return m_referenceCount.load(std::memory_order_relaxed);
}

AutoreleasePool& AutoreleasePool::getInstance()
{
    static auto* pool = new AutoreleasePool; // outlives every static that may still autorelease
    return *pool;
}

void AutoreleasePool::addObject(Ref* object)
{
    m_objects.push_back(object);
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

void AutoreleasePool::clear()
{
    std::vector<Ref*> draining;
    // Swapped out first, because a destructor may autorelease more objects; those wait for the
    // next clear().
    draining.swap(m_objects);
    for (Ref* object : draining) {
        object->release();
    }
}

} // namespace engine
