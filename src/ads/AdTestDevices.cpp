/*
 * Loads the shipped list of test device ids on the next frame, splits it at line feeds and passes
 * the pieces to the caller's callback.
 */
#include "ads/AdTestDevices.h"

#include "engine/Resources.h"
#include "platform/files/Files.h"
#include "platform/services/MainLoop.h"
#include "util/VexaLog.h"

namespace ads {

void ReadTestDevices(std::function<void(std::vector<std::string>)> done) {
    // Read as a file: the HTTP client fetches only http and https addresses.
    const std::string path = engine::GetResources().DataPath("test_devices.txt");
    platform::RunNextFrame([path, done = std::move(done)] {
        const auto text = platform::ReadFile(path);
        if (!text) {
            util::VexaLog::Debug("test_devices.txt: cannot read " + path);
            return;
        }
        // Without this check the split below would report one empty id for an empty file.
        if (text->empty()) {
            return;
        }
        std::vector<std::string> ids;
        size_t start = 0;
        for (size_t feed; (feed = text->find('\n', start)) != std::string::npos; start = feed + 1) {
            ids.push_back(text->substr(start, feed - start));
        }
        // The piece after the last line feed: "a\nb" gives "a" and "b", "a\n" gives "a" and an
        // empty string.
        ids.push_back(text->substr(start));
        done(std::move(ids));
    });
}

}  // namespace ads
