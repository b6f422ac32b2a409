#pragma once

#include <functional>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Node.h"

// The bookkeeping shared by every Singleton holder type.
namespace data::Singletons {

// Where holders live: the running engine's persistent nodes, or, while no engine runs (tools,
// tests of data code), a root kept here.
engine::Node& Root();

// Every component on a live node, in the scene, the persistent nodes and the root kept here.
void ForEachLiveComponent(const std::function<void(engine::Component&)>& visit);

// The demangled name of a type, e.g. "data::GameSaveData".
std::string TypeName(const std::type_info& type);

// A holder type registers, on its first use, how to forget its instance and its quitting flag.
void Register(void (*forget)());

// Destroys every holder and clears every quitting flag, so that the next Instance creates a
// fresh holder. Only tests call this; the game keeps its holders until it ends.
void ResetForTests();

}  // namespace data::Singletons
