#pragma once

namespace engine {
class Image;
}

namespace dialogs {

// The small pictures of themes in the pickers and the options: a background's preview, a card
// back's thumbnail. Each theme has its own colour so that the choices tell apart.
void ShowBackgroundPreview(engine::Image& image, int id);
void ShowCardBackThumbnail(engine::Image& image, int id);

}  // namespace dialogs
