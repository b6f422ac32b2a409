#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/Singletons.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "platform/store/SqliteStore.h"
#include "support/LogCapture.h"
#include "util/PackageInstalledUtils.h"
#include "util/VexaLog.h"

// A fresh world for each test: its own temporary folder with a new SQLite store set as the
// process store, no holders yet, the system clock, every log level on, and captured log lines.
class TestEnv : public testing::Test {
protected:
    TestEnv() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-test-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        data::Singletons::ResetForTests();
        engine::SetNow({});
        util::VexaLog::SetLogType(util::VexaLog::Enable_Debug | util::VexaLog::Enable_Info |
                                  util::VexaLog::Enable_Warning | util::VexaLog::Enable_Error);
        util::PackageInstalledUtils::SetAppPackageId("");
        util::PackageInstalledUtils::SetProbe(nullptr);
        ReopenStore();
        log.lines.clear();
    }

    ~TestEnv() override {
        data::Singletons::ResetForTests();
        engine::GetServices().store = nullptr;
        store_.reset();
        engine::SetNow({});
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Closes the store and opens it again from its file, as a restarted game would: only what
    // was flushed is still there.
    void ReopenStore() {
        engine::GetServices().store = nullptr;
        store_.reset();
        store_ = platform::SqliteStore::Open(File("prefs.db"));
        ASSERT_NE(store_, nullptr);
        engine::GetServices().store = store_.get();
    }

    std::string File(const std::string& name) const { return folder_ + "/" + name; }
    engine::KeyValueStore& store() { return *store_; }

    LogCapture log;

private:
    std::string folder_;
    std::unique_ptr<platform::SqliteStore> store_;
};
