/*
 * Kills a process that is writing to a SqliteStore at random moments and checks that the file then
 * holds one whole round of values. RunWriter flushes round after round in a forked child and
 * reports its progress through shared memory, which outlives the child. The parent kills it,
 * reopens the store and compares it using HoldsRound. The round it finds becomes the starting
 * point of the next child, so all the kills hit the same growing history.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "platform/store/SqliteStore.h"

namespace {

using platform::SqliteStore;

constexpr int kKeys = 10;
constexpr int kKills = 30;

// Shared with the writer process. Round 0 means "nothing written yet".
struct Progress {
    std::atomic<int64_t> attempting{0};  // the round being flushed: it may or may not have landed
    std::atomic<int64_t> flushed{0};     // the last round whose Flush returned true
};

std::string Key(int k) {
    return "k" + std::to_string(k);
}

// Different for each key and round, so a value left from another round is recognised: key 4 in
// round 3 holds 34.
int32_t IntValue(int k, int64_t round) {
    return static_cast<int32_t>(round * kKeys + k);
}

std::string TextValue(int k, int64_t round) {
    std::string text =
        "{\"key\":" + std::to_string(k) + ",\"round\":" + std::to_string(round) + ",\"pad\":\"";
    // The padding depends on the round as well, so two rounds differ along most of the text and
    // not just in one number.
    while (text.size() < 300) {
        text += std::to_string(round * 7919 + k);
    }
    return text + "\"}";
}

// Even keys hold integers, odd keys strings; every round rewrites all of them in one flush.
void WriteRound(SqliteStore& store, int64_t round) {
    for (int k = 0; k < kKeys; ++k) {
        if (k % 2 == 0) {
            store.SetInt(Key(k), IntValue(k, round));
        } else {
            store.SetString(Key(k), TextValue(k, round));
        }
    }
}

// All keys must match the same round, so a flush that was applied in part matches no round. For
// round 0 none of the keys may exist.
bool HoldsRound(const SqliteStore& store, int64_t round) {
    for (int k = 0; k < kKeys; ++k) {
        const bool matches = round == 0 ? !store.HasKey(Key(k))
                             : k % 2 == 0
                                 ? store.HasKey(Key(k)) && store.GetInt(Key(k), -1) == IntValue(k, round)
                                 : store.GetString(Key(k), "") == TextValue(k, round);
        if (!matches) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void RunWriter(const std::string& path, Progress& progress) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The store is opened after the fork, since an SQLite connection must not be carried from a
    // parent into its child.
    auto store = SqliteStore::Open(path);
    // The child leaves by _exit, which skips the exit handlers and stream buffers inherited from
    // the parent. Codes 2 and 3 tell a failed open from a failed flush.
    if (!store) {
        ::_exit(2);
    }
    for (int64_t round = progress.flushed.load() + 1;; ++round) {
        WriteRound(*store, round);
        // The order matters: attempting is raised before Flush and flushed after it. A kill during
        // round 8 therefore leaves attempting at 8 and flushed at 7, and either round may be in
        // the file.
        progress.attempting.store(round);
        if (!store->Flush()) {
            ::_exit(3);
        }
        progress.flushed.store(round);
    }
}

TEST(SqliteStoreDurabilityTest, KilledWriterLeavesTheLastFlushedRoundOrTheOneInFlight) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    void* shared =
        ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    // The mapping is shared across fork, so the child's stores to these atomics are visible to the
    // parent.
    auto* progress = new (shared) Progress();

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to 60 ms; short delays can kill the child before it has opened the store or finished a
    // round.
    std::uniform_int_distribution<int> delayUs(0, 60000);

    int64_t stored = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // Both counters start at the round known to be in the file, so a child killed before its
        // first attempt leaves a correct expectation. This has to come before the fork, as the
        // child picks its first round from flushed.
        progress->attempting.store(stored);
        progress->flushed.store(stored);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RunWriter(path, *progress);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped, neither the counters nor the file can change any more, so they
        // may be compared.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status;

        const int64_t flushed = progress->flushed.load();
        const int64_t attempting = progress->attempting.load();
        auto store = SqliteStore::Open(path);
        ASSERT_NE(store, nullptr) << "after kill " << kill;
        // If the last confirmed round is not there, the one in flight must be, complete. An older
        // round would mean that a flush which returned true was lost.
        if (HoldsRound(*store, flushed)) {
            stored = flushed;
        } else {
            ASSERT_TRUE(attempting > flushed && HoldsRound(*store, attempting))
                << "after kill " << kill << " the store holds neither round " << flushed << " nor "
                << attempting;
            stored = attempting;
        }
    }
    EXPECT_GT(stored, kKills) << "the writer hardly flushed; the kills proved little";
    progress->~Progress();
    ::munmap(shared, sizeof(Progress));
}

}  // namespace
