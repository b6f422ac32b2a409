#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {

// Makes components by the type name that templates give them. The engine's own widgets are
// known from the start; the game registers its classes once at start-up:
//   engine::RegisterComponent<UIGame>("UIGame");
using ComponentCreator = std::function<std::unique_ptr<Component>()>;

void RegisterComponentCreator(const std::string& type, ComponentCreator creator);

template <typename T>
void RegisterComponent(const std::string& type) {
    RegisterComponentCreator(type, [] { return std::make_unique<T>(); });
}

// A new component of that type, or null when the type is unknown.
std::unique_ptr<Component> CreateComponent(const std::string& type);
bool IsComponentRegistered(const std::string& type);

}  // namespace engine
