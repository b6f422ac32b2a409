/*
 * Puts a picture file into an image widget on the next frame, after checking that the file begins
 * like a PNG or JPEG.
 */
#include "ads/LocalPicture.h"

#include "engine/Node.h"
#include "engine/widgets/RawImage.h"
#include "platform/files/Files.h"
#include "platform/services/MainLoop.h"
#include "util/VexaLog.h"

namespace ads {
namespace {

constexpr const char* kFileScheme = "file://";

// The first bytes of the picture formats the renderer decodes.
bool LooksLikePicture(const std::string& path) {
    // Files under four bytes are refused first, which keeps the index reads below in range.
    const auto bytes = platform::ReadFileBytes(path);
    if (!bytes || bytes->size() < 4) {
        return false;
    }
    const auto& b = *bytes;
    const bool png = b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
    const bool jpeg = b[0] == 0xFF && b[1] == 0xD8;
    return png || jpeg;
}

}  // namespace

void SetLocalPicture(engine::RawImage* image, const std::string& path, std::function<void()> done) {
    // Accepts a plain path or one with the file scheme, whose seven characters are cut off.
    const std::string file =
        path.rfind(kFileScheme, 0) == 0 ? path.substr(std::string(kFileScheme).size()) : path;
    if (!image) {
        util::VexaLog::Debug("SetTexture error: no image, path: " + file);
        platform::RunNextFrame(std::move(done));
        return;
    }
    // The raw image pointer says nothing about whether the widget still exists a frame later; this
    // reference does, so the task tests it before touching the image.
    engine::Node::Ref node = image->node()->GetRef();
    platform::RunNextFrame([image, node, file, done = std::move(done)] {
        if (!node) {
            return;
        }
        const bool ok = !file.empty() && LooksLikePicture(file);
        util::VexaLog::Debug(std::string("SetTexture error: ") + (ok ? "" : "not a picture") +
                             ", path: " + file);
        // The callback below runs even when the file was rejected, so it must not be taken as a
        // sign that the picture changed.
        if (ok) {
            image->SetTexture(file);
        }
        if (done) {
            done();
        }
    });
}

}  // namespace ads
