#pragma once
// Reference-counted objects. A new object holds one reference; autorelease hands that reference
// to the pool, which gives it back at the end of the current frame.

#include <atomic>

namespace engine {

class Ref {
public:
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const;

protected:
    Ref();

private:
    // Atomic because message objects and sockets are created on worker threads and released on
    // the main thread.
    std::atomic<unsigned> m_referenceCount{1};
};

// Holds a reference for as long as it lives; the common way to keep a node alive across a call
// that may remove it.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* p) : m_p(p) { if (m_p) m_p->retain(); }
    RefPtr(const RefPtr& o) : m_p(o.m_p) { if (m_p) m_p->retain(); }
    RefPtr(RefPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(m_p, o.m_p); return *this; }
    ~RefPtr() { if (m_p) m_p->release(); }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(m_p, o.m_p); }

private:
    T* m_p = nullptr;
};

} // namespace engine
