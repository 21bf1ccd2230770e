// Event<Args...>: a list of listeners called in order (button clicks, toggle changes, notifications).
#pragma once

#include <functional>
#include <vector>

namespace tusk {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }

    // Listeners added or removed while it runs take effect from the next call.
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners;
        for (const Listener& listener : snapshot) listener(args...);
    }

private:
    std::vector<Listener> listeners;
};

}  // namespace tusk
