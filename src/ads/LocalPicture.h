#pragma once

#include <functional>
#include <string>

namespace engine {
class RawImage;
}

namespace ads {

// Shows a downloaded picture from its local file in `image` (a main-loop task: it lands on the
// next frame). A missing or unreadable file leaves the image unchanged and is logged; `done`
// runs in every case, unless the image went away meanwhile.
void SetLocalPicture(engine::RawImage* image, const std::string& path, std::function<void()> done);

}  // namespace ads
