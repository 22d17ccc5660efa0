#pragma once
// A widget event: listeners added at run time, and scene-bound calls of a method by name with a
// constant argument (the scene says "on click call ChooseModel(2) on TapPanel").

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Object.h"

namespace df {

template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Drops the run-time listeners; scene-bound calls stay, as they are part of the scene.
    void RemoveAllListeners() { listeners_.clear(); }

    void AddPersistentCall(Component* target, std::string method, MethodArg arg = {}) {
        persistent_.push_back({Handle<Component>(target), std::move(method), std::move(arg)});
    }
    void ClearPersistentCalls() { persistent_.clear(); }

    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    int persistentCallCount() const { return static_cast<int>(persistent_.size()); }

    // Scene-bound calls first, then run-time listeners in the order they were added. A listener
    // that adds or removes listeners affects the next invoke, not this one.
    void Invoke(Args... args) {
        const auto persistent = persistent_;
        for (const auto& call : persistent) {
            Component* target = call.target.get();
            if (!target) continue;  // its object died with the scene
            if (!Methods::Call(*target, call.method, call.arg))
                Log::Warning("no method ", call.method, " with that argument on the click target");
        }
        const auto listeners = listeners_;
        for (const auto& l : listeners) l.fn(args...);
    }

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    struct PersistentCall {
        Handle<Component> target;
        std::string method;
        MethodArg arg;
    };
    std::vector<Entry> listeners_;
    std::vector<PersistentCall> persistent_;
    int nextId_ = 1;
};

}  // namespace df
