/*
 * Splits the drawing of the artwork into jobs and works them off on several threads. The folders
 * are made before a job starts, as the jobs write into them. Threads claim jobs through one shared
 * atomic counter, so jobs may overlap in time and must not rely on each other's output. The first
 * exception is kept, the counter is pushed to the end, and the error is rethrown once the threads
 * are joined.
 */
#include "assetgen/art/ArtSet.h"

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "assetgen/art/Backgrounds.h"
#include "assetgen/art/CardBacks.h"
#include "assetgen/art/CardLook.h"
#include "assetgen/art/Interface.h"
#include "assetgen/art/Layouts.h"
#include "assetgen/art/Sizes.h"

namespace art {

void WriteArt(const std::filesystem::path& artDir, const std::filesystem::path& dataDir, int threads) {
    const auto ui = artDir / "UI";
    const auto previews = artDir / "theme_preview";
    const auto bg = dataDir / "bg";
    for (const auto& folder : {ui, previews, bg, artDir / "Prefabs" / "Theme"}) {
        std::filesystem::create_directories(folder);
    }
    std::vector<std::function<void()>> jobs;
    // The longest first, so that two threads finish together.
    for (int index = 1; index <= kBackgrounds; ++index) {
        jobs.push_back([=] { WriteBackground(index, bg, previews, ui); });
    }
    jobs.push_back([=] { WriteCardFaces(ui); });
    jobs.push_back([=] { WriteCardBacks(ui); });
    jobs.push_back([=] { WriteInterface(ui); });
    jobs.push_back([=] { WriteThemeLayouts(artDir / "Prefabs" / "Theme"); });

    std::atomic<size_t> next{0};
    std::mutex failure;
    std::exception_ptr first;
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                std::lock_guard lock(failure);
                if (!first) {
                    first = std::current_exception();
                }
                // Makes the other threads find no further job; those already running are still
                // finished.
                next = jobs.size();
            }
        }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works too, so a count of 1 or less adds no thread.
    for (int t = 1; t < threads; ++t) {
        workers.emplace_back(work);
    }
    work();
    for (auto& worker : workers) {
        worker.join();
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

}  // namespace art
