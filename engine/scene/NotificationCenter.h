#pragma once
// Named notifications between screens and controllers, delivered synchronously on the posting
// (main) thread. The object passed with a post may be null or a record that lives only for the
// duration of the post. Observers may add or remove observers, themselves included, while a post
// is being delivered: one removed meanwhile is not called any more; one added meanwhile is first
// called by the next post.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    using Callback = std::function<void(void* object)>;

    static NotificationCenter* getInstance();

    // A second registration of the same target and name is ignored.
    void addObserver(void* target, Callback callback, const std::string& name);
    void removeObserver(void* target, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(void* target);
    void postNotification(const std::string& name, void* object = nullptr);
    bool hasObserver(void* target, const std::string& name) const;
    size_t getObserverCount() const { return m_observers.size(); }

private:
    NotificationCenter() = default;
    struct Observer {
        void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> m_observers;
};

} // namespace engine
