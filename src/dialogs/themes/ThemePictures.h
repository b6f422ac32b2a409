#pragma once

namespace engine {
class Image;
}

namespace dialogs {

// The small pictures of themes in the pickers and the options: a background's preview, a card
// back's thumbnail, from the theme resources. Until their set is loaded each theme shows a colour
// of its own, so that the choices still tell apart.
void ShowBackgroundPreview(engine::Image& image, int id);
void ShowCardBackThumbnail(engine::Image& image, int id);

}  // namespace dialogs
