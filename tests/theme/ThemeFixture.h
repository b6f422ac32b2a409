/*
 * Gives theme tests a running headless app whose data and persistent folders belong to the test,
 * while assets and artwork still come from the previous setup. The constructor swaps the global
 * resources and the destructor puts them back, so tests run one after another don't see each
 * other's files. Pictures and texts are written beneath the data folder before the code under test
 * asks for them.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "engine/widgets/ImageSize.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TestEnv.h"
#include "theme/ResourceLoader.h"
#include "theme/UISpritePool.h"

// A headless app whose data folder is the test's own (with "bg/" pictures the test writes)
// while layouts and pictures come from the generated artwork.
class ThemeFixture : public TestEnv {
protected:
    // The current resources are copied before the body replaces them; the new value is built from
    // that copy, and the destructor restores it.
    ThemeFixture() : previous_(engine::GetResources()) {
        std::filesystem::create_directories(File("data/bg"));
        engine::SetResources(
            engine::Resources(previous_.assetsDir(), File("data"), File("persistent"), previous_.artDir()));
        // Sizes are dropped after each swap of folders, so a picture of the same name in another
        // test can't be given a stale size.
        engine::ClearImageSizes();
        layer = app.engine().CreateLayer("CanvasBg", 0);
    }
    ~ThemeFixture() override {
        engine::SetResources(previous_);
        engine::ClearImageSizes();
    }

    // A tiny valid PNG (the header is all the loader reads) of w x h pixels.
    void WritePicture(const std::string& relative, unsigned w, unsigned h) {
        // Only data/bg is created by the constructor, and ofstream makes no folders: a path in
        // another folder would silently write nothing.
        std::ofstream out(File("data/" + relative), std::ios::binary);
        // These are the 8 signature bytes, the chunk length 13, the IHDR tag, then width and
        // height with the high byte first. A width of 1080 becomes 0, 0, 4, 56.
        const unsigned char head[24] = {0x89,
                                        'P',
                                        'N',
                                        'G',
                                        '\r',
                                        '\n',
                                        0x1A,
                                        '\n',
                                        0,
                                        0,
                                        0,
                                        13,
                                        'I',
                                        'H',
                                        'D',
                                        'R',
                                        static_cast<unsigned char>(w >> 24),
                                        static_cast<unsigned char>(w >> 16),
                                        static_cast<unsigned char>(w >> 8),
                                        static_cast<unsigned char>(w),
                                        static_cast<unsigned char>(h >> 24),
                                        static_cast<unsigned char>(h >> 16),
                                        static_cast<unsigned char>(h >> 8),
                                        static_cast<unsigned char>(h)};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    void WriteText(const std::string& relative, const std::string& text) {
        // Binary mode keeps line ends exactly as given on every platform.
        std::ofstream out(File("data/" + relative), std::ios::binary);
        out << text;
    }

    theme::UISpritePool& pool() { return *theme::UISpritePool::Instance(); }
    theme::ResourceLoader& loader() { return *theme::ResourceLoader::Instance(); }

    // As a member, the app exists before the constructor body runs, which needs it to create the
    // layer, and it is still alive while the destructor body restores the resources.
    platform::HeadlessApp app;
    engine::Node* layer = nullptr;

private:
    engine::Resources previous_;
};
