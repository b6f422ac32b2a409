#pragma once

#include <string>
#include <utility>

#include "engine/Resources.h"

// Templates that only tests use live in tests/fixtures, outside the shipped assets; packaged
// resources are looked up there after the game's own.
inline void UseTestTemplates() {
    engine::Resources resources = engine::GetResources();
    resources.AddAssetsDir(std::string(KLONDIKE_SOURCE_DIR) + "/tests/fixtures");
    engine::SetResources(std::move(resources));
}
