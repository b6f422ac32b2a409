#pragma once

namespace app {

// Makes the components of every library known to the templates, once, before the main scene
// is made. A library with components of its own adds its registration here.
void RegisterComponents();

}  // namespace app
