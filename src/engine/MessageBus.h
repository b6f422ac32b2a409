#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// Named messages with zero to two typed arguments, delivered synchronously on the main thread.
// The first listener or broadcast of a name fixes its argument types; a listener or broadcast
// with other types is refused with an error line.
class MessageBus {
public:
    using ListenerId = long;

    ListenerId AddListener(const std::string& name, std::function<void()> fn) {
        return Add(name, {}, [fn](const std::vector<std::any>&) { fn(); });
    }
    template <typename A>
    ListenerId AddListener(const std::string& name, std::function<void(A)> fn) {
        return Add(name, {typeid(A)},
                   [fn](const std::vector<std::any>& args) { fn(std::any_cast<A>(args[0])); });
    }
    template <typename A, typename B>
    ListenerId AddListener(const std::string& name, std::function<void(A, B)> fn) {
        return Add(name, {typeid(A), typeid(B)}, [fn](const std::vector<std::any>& args) {
            fn(std::any_cast<A>(args[0]), std::any_cast<B>(args[1]));
        });
    }
    void RemoveListener(ListenerId id);

    // Returns false when the arguments do not match the message's types.
    bool Broadcast(const std::string& name) { return Send(name, {}, {}); }
    template <typename A>
    bool Broadcast(const std::string& name, A a) {
        return Send(name, {typeid(A)}, {std::any(std::move(a))});
    }
    template <typename A, typename B>
    bool Broadcast(const std::string& name, A a, B b) {
        return Send(name, {typeid(A), typeid(B)}, {std::any(std::move(a)), std::any(std::move(b))});
    }

    int ListenerCount(const std::string& name) const;
    void Clear();

private:
    using Invoker = std::function<void(const std::vector<std::any>&)>;
    struct Listener {
        ListenerId id;
        Invoker invoke;
    };
    struct Channel {
        std::vector<std::type_index> types;
        std::vector<Listener> listeners;
    };

    ListenerId Add(const std::string& name, std::vector<std::type_index> types, Invoker invoke);
    bool Send(const std::string& name, const std::vector<std::type_index>& types,
              const std::vector<std::any>& args);
    bool Matches(const std::string& name, const std::vector<std::type_index>& types, const char* what);

    std::map<std::string, Channel> channels_;
    ListenerId next_ = 1;
};

}  // namespace engine
