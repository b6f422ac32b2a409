/*
 * Times two uses of the SQLite store on a real file: writing ten records and flushing them, and
 * reading one string back. TempStore opens the file in its own folder, and each benchmark checks
 * that the store is open before using it.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"

namespace {

// A store on a fresh file in the temporary folder, removed afterwards.
class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        store = platform::SqliteStore::Open(folder_ + "/prefs.db");
    }
    // The store is closed first, so the folder is removed with no database open in it.
    ~TempStore() {
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::unique_ptr<platform::SqliteStore> store;

private:
    std::string folder_;
};

// About 300 bytes, shaped like a saved record.
std::string Record(int key, int64_t version) {
    std::string text = "{\"id\":" + std::to_string(key) + ",\"version\":" + std::to_string(version) +
                       ",\"score\":1250,\"moves\":87,\"time\":412,\"cards\":\"";
    // Adds 8 characters at a time until 290 are reached. Key 0 at version 1 starts with 64, takes
    // 29 repeats to 296, and ends at 298 with the closing quote and brace.
    while (text.size() < 290) {
        text += "AS2H3C4D";
    }
    return text + "\"}";
}

void BM_FlushTenRecords(benchmark::State& state) {
    TempStore temp;
    if (!temp.store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    std::vector<std::string> keys;
    for (int k = 0; k < 10; ++k) {
        keys.push_back("record" + std::to_string(k));
    }
    int64_t version = 0;
    for (auto _ : state) {
        // The new version makes all ten texts differ from those of the last iteration, so each
        // flush has changed values to write.
        ++version;
        for (int k = 0; k < 10; ++k) {
            temp.store->SetString(keys[k], Record(k, version));
        }
        if (!temp.store->Flush()) {
            state.SkipWithError("flush failed");
            return;
        }
    }
}
BENCHMARK(BM_FlushTenRecords)->Unit(benchmark::kMicrosecond);

void BM_ReadString(benchmark::State& state) {
    TempStore temp;
    if (!temp.store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (int k = 0; k < 40; ++k) {
        temp.store->SetString("record" + std::to_string(k), Record(k, 1));
    }
    temp.store->Flush();
    // One of the 40 keys just stored, so the read finds a value and does not fall back.
    const std::string key = "record17";
    const std::string fallback;
    for (auto _ : state) {
        benchmark::DoNotOptimize(temp.store->GetString(key, fallback));
    }
}
BENCHMARK(BM_ReadString);

}  // namespace
