#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "data/Singletons.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace data {

// The base of every data holder and manager, and the one way to reach one: `T::Instance()` gives
// the one live T, creating it on first use on a node of its own that lives until the program ends.
// T's Awake runs while it is being created; a data holder loads its record there. Instance never
// gives null while the program runs, so callers use it directly. Only once the holder has been
// destroyed (at shutdown) does it give null, with a warning, and no new one is created: code that
// can run while the program tears down (OnDestroy, destructors) checks the result.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance();

    // Raises the quitting flag of T. Final, so that no holder can skip it.
    void OnDestroy() final {
        applicationIsQuitting = true;
        if (_instance == this) {
            _instance = nullptr;
        }
    }

private:
    static void Forget() {
        _instance = nullptr;
        applicationIsQuitting = false;
    }

    static inline T* _instance = nullptr;
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
};

template <class T>
T* Singleton<T>::Instance() {
    static const bool registered = (Singletons::Register(&Forget), true);
    (void)registered;
    static const std::string type = Singletons::TypeName(typeid(T));
    if (applicationIsQuitting) {
        engine::LogWarning("[Singleton] Instance '" + type +
                           "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> hold(_lock);
    if (_instance) {
        return _instance;
    }
    std::vector<T*> live;
    Singletons::ForEachLiveComponent([&live](engine::Component& component) {
        if (auto* found = dynamic_cast<T*>(&component)) {
            live.push_back(found);
        }
    });
    if (live.size() > 1) {
        engine::LogError(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopenning "
            "the scene might fix it.");
        _instance = live.front();
        return _instance;
    }
    if (live.size() == 1) {
        _instance = live.front();
        engine::Log("[Singleton] Using instance already created: " + _instance->node()->name());
        return _instance;
    }
    engine::Node* node = Singletons::Root().CreateChild("(singleton) " + type);
    _instance = node->AddComponent<T>();
    engine::Log("[Singleton] An instance of " + type + " is needed in the scene, so '" + node->name() +
                "' was created; it survives scene changes.");
    return _instance;
}

}  // namespace data
