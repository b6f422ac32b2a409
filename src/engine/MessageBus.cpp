/*
 * Keeps one channel per message name, holding its argument types and its listeners in order of
 * registration. Both Add and Send go through Matches first, so the casts inside the stored
 * invokers meet the types they expect.
 */
#include "engine/MessageBus.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {
namespace {

std::string Describe(const std::vector<std::type_index>& types) {
    std::string s = "(";
    for (size_t i = 0; i < types.size(); ++i) {
        s += (i ? ", " : "") + std::string(types[i].name());
    }
    return s + ")";
}

}  // namespace

// Creates the channel when the name is new, so even a broadcast nobody hears fixes the types. On a
// mismatch the channel stays as it was.
bool MessageBus::Matches(const std::string& name, const std::vector<std::type_index>& types,
                         const char* what) {
    auto it = channels_.find(name);
    if (it == channels_.end()) {
        channels_[name].types = types;
        return true;
    }
    if (it->second.types != types) {
        LogError(std::string("message '") + name + "': " + what + " with arguments " + Describe(types) +
                 " but the message carries " + Describe(it->second.types));
        return false;
    }
    return true;
}

MessageBus::ListenerId MessageBus::Add(const std::string& name, std::vector<std::type_index> types,
                                       Invoker invoke) {
    if (!Matches(name, types, "listener registered")) {
        return 0;
    }
    // Ids start at 1, which leaves 0 to mean that the listener was refused.
    const ListenerId id = next_++;
    channels_[name].listeners.push_back({id, std::move(invoke)});
    return id;
}

// Searches each channel, as the id does not tell its name; an unknown id changes nothing. An
// emptied channel keeps its argument types.
void MessageBus::RemoveListener(ListenerId id) {
    for (auto& [name, channel] : channels_) {
        auto& ls = channel.listeners;
        ls.erase(std::remove_if(ls.begin(), ls.end(), [id](const Listener& l) { return l.id == id; }),
                 ls.end());
    }
}

bool MessageBus::Send(const std::string& name, const std::vector<std::type_index>& types,
                      const std::vector<std::any>& args) {
    if (!Matches(name, types, "broadcast")) {
        return false;
    }
    // Listeners may add or remove listeners while the message is delivered.
    const std::vector<Listener> listeners = channels_[name].listeners;
    // Runs over the copy, so a listener added during delivery first hears the next broadcast, and
    // one removed during it still gets this message.
    for (const auto& l : listeners) {
        l.invoke(args);
    }
    return true;
}

int MessageBus::ListenerCount(const std::string& name) const {
    auto it = channels_.find(name);
    return it == channels_.end() ? 0 : static_cast<int>(it->second.listeners.size());
}

// Forgets the argument types too, so a name can be used with other types afterwards.
void MessageBus::Clear() {
    channels_.clear();
}

}  // namespace engine
