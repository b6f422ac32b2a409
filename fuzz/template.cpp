// The template loader on any JSON document: it builds a tree or refuses the document, and the
// tree it builds survives a frame of layout and drawing, a clone and its destruction.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzQuiet.h"
#include "engine/template/Template.h"
#include "platform/headless/HeadlessPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::HeadlessApp* app = [] {
        FuzzQuietLogs();
        return new platform::HeadlessApp();
    }();
    static engine::Node* layer = app->engine().CreateLayer("layer", 0);
    const nlohmann::json document = nlohmann::json::parse(
        reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size, nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    engine::Node* root = engine::InstantiateJson(document, layer, "Fuzz");
    if (root) {
        app->Step();
        engine::Node* copy = engine::Clone(*root, layer);
        root->Destroy();
        if (copy) {
            copy->Destroy();
        }
    }
    app->Step();
    FUZZ_CHECK(layer->children().empty());
    return 0;
}
