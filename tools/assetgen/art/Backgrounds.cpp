/*
 * Paints a scene once at full size and scales that same picture down for the preview and the
 * medium JPEG, so the scene is not drawn again for them.
 */
#include "assetgen/art/Backgrounds.h"

#include <cmath>

#include "assetgen/art/Names.h"
#include "assetgen/art/Paint.h"
#include "assetgen/art/Scenes.h"
#include "assetgen/art/Sizes.h"

namespace art {
namespace {

constexpr int kFullQuality = 84;
constexpr int kSmallQuality = 88;

void SaveSmaller(const Picture& full, int w, int h, const std::filesystem::path& path) {
    Picture small(w, h);
    cairo_t* cr = small.cr();
    // Each axis has its own factor, so the whole picture fills w by h; another aspect ratio would
    // stretch it. The source is set after scaling because cairo fixes a pattern to the coordinates
    // in force at that moment.
    cairo_scale(cr, static_cast<double>(w) / full.w(), static_cast<double>(h) / full.h());
    cairo_set_source_surface(cr, full.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    small.SaveJpeg(path, kSmallQuality);
}

}  // namespace

void WriteBackground(int index, const std::filesystem::path& bg, const std::filesystem::path& previews,
                     const std::filesystem::path& ui) {
    Picture full(kBackgroundW, kBackgroundH);
    DrawScene(index, full);
    full.SaveJpeg(bg / ("bg" + std::to_string(index)), kFullQuality);
    SaveSmaller(full, kPreviewW, kPreviewH, previews / ("bg" + std::to_string(index) + ".jpg"));
    SaveSmaller(full, kMediumW, kMediumH, ui / (MediumName(index) + ".jpg"));
}

}  // namespace art
