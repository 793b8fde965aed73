#include "engine/scene/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance()
{
    static auto* center = new NotificationCenter(); // lives as long as the process
    return center;
}

void NotificationCenter::addObserver(void* target, Callback callback, const std::string& name)
{
    if (hasObserver(target, name)) {
        return;
    }
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->name = name;
    observer->callback = std::move(callback);
    m_observers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(void* target, const std::string& name)
{
    std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target || o->name != name) {
            return false;
        }
        o->removed = true;
        return true;
    });
}

int NotificationCenter::removeAllObservers(void* target)
{
    int count = 0;
    std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target) {
            return false;
        }
        o->removed = true;
        ++count;
        return true;
    });
    return count;
}

bool NotificationCenter::hasObserver(void* target, const std::string& name) const
{
    return std::any_of(m_observers.begin(), m_observers.end(), [&](const std::shared_ptr<Observer>& o) {
        return o->target == target && o->name == name;
    });
}

void NotificationCenter::postNotification(const std::string& name, void* object)
{
    std::vector<std::shared_ptr<Observer>> receivers;
    for (const auto& o : m_observers) {
        if (o->name == name) {
            receivers.push_back(o);
        }
    }
    for (const auto& o : receivers) {
        if (!o->removed && o->callback) {
            const Callback callback = o->callback; // the observer may remove itself while it runs
            callback(object);
        }
    }
}

} // namespace engine
