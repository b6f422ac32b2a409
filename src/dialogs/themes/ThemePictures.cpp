#include "dialogs/themes/ThemePictures.h"

#include <cmath>

#include "engine/widgets/Image.h"
#include "theme/ThemeNames.h"
#include "theme/UISpritePool.h"

namespace dialogs {
namespace {

// A colour on the hue circle, stepped by the golden angle so that neighbours differ: what a
// cell shows while its picture is not there (the previews load during the loading screen).
engine::Color Hue(int id, float saturation, float value) {
    const float hue = std::fmod(static_cast<float>(id) * 137.508f, 360.0f) / 60.0f;
    const float c = value * saturation;
    const float x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
    const float m = value - c;
    float r = 0;
    float g = 0;
    float b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1};
}

void Show(engine::Image& image, const std::string& sprite, engine::Color stand_in) {
    image.SetSprite(sprite);
    image.SetColor(sprite.empty() ? stand_in : engine::Color::White());
}

}  // namespace

void ShowBackgroundPreview(engine::Image& image, int id) {
    Show(image, theme::UISpritePool::Instance()->GetThemePreview(id), Hue(id, 0.45f, 0.55f));
}

void ShowCardBackThumbnail(engine::Image& image, int id) {
    Show(image, theme::UISpritePool::Instance()->GetUISpriteByName(theme::CardBackThumbName(id)),
         Hue(id + 7, 0.65f, 0.75f));
}

}  // namespace dialogs
