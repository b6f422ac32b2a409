/*
 * Places, finds and clears the holders that Singleton<T>::Instance hands out. Instance registers
 * its forgetter, searches the live nodes through ForEachLiveComponent, and creates a child under
 * Root when that finds none. While an engine runs, the search covers its nodes and the detached
 * root, so a holder made before the engine started is still found.
 */
#include "data/Singletons.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace data::Singletons {
namespace {

// Stays null until Root first needs it; the search only looks at it and creates nothing.
std::unique_ptr<engine::Node>& DetachedRoot() {
    static std::unique_ptr<engine::Node> root;
    return root;
}

std::vector<void (*)()>& Forgetters() {
    static std::vector<void (*)()> forgetters;
    return forgetters;
}

void Visit(engine::Node& node, const std::function<void(engine::Component&)>& visit) {
    // A destroyed node hides its whole subtree, so Instance cannot pick up a holder that is on its
    // way out.
    if (node.IsDestroyed()) {
        return;
    }
    for (const auto& component : node.components()) {
        visit(*component);
    }
    for (const auto& child : node.children()) {
        Visit(*child, visit);
    }
}

}  // namespace

engine::Node& Root() {
    // While an engine tears its scene down, its roots are going away: park holders outside.
    if (engine::Engine* running = engine::Engine::Current(); running && !running->tearingDown()) {
        return running->persistent();
    }
    auto& root = DetachedRoot();
    if (!root) {
        root = std::make_unique<engine::Node>("Persistent");
    }
    return *root;
}

void ForEachLiveComponent(const std::function<void(engine::Component&)>& visit) {
    if (engine::Engine* running = engine::Engine::Current(); running && !running->tearingDown()) {
        Visit(running->scene(), visit);
        Visit(running->persistent(), visit);
    }
    if (const auto& root = DetachedRoot()) {
        Visit(*root, visit);
    }
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void Register(void (*forget)()) {
    Forgetters().push_back(forget);
}

void ResetForTests() {
    // Destroying a holder's node raises its quitting flag; the forgetters then clear it.
    if (engine::Engine* running = engine::Engine::Current()) {
        for (const auto& child : running->persistent().children()) {
            // rfind from position 0 matches only at the start of the name; this is the prefix
            // Instance gives its nodes, so persistent nodes named otherwise stay.
            if (child->name().rfind("(singleton) ", 0) == 0) {
                child->Destroy();
            }
        }
        running->persistent().CollectDestroyed();
    }
    DetachedRoot().reset();
    for (void (*forget)() : Forgetters()) {
        forget();
    }
}

}  // namespace data::Singletons
