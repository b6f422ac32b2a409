#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

// Set of visited state keys, open addressing. It grows by doubling up to `maxSlots` and then
// reports Full instead of growing, which keeps a search's memory bounded.
class TranspositionTable {
public:
    enum class Insert { Added, Present, Full };

    explicit TranspositionTable(size_t maxSlots);

    Insert insert(uint64_t key);
    size_t size() const { return used_; }
    size_t bytes() const { return slots_.size() * sizeof(uint64_t); }

private:
    void grow();
    bool place(uint64_t key);

    std::vector<uint64_t> slots_;
    size_t used_ = 0;
    size_t maxSlots_;
};

}  // namespace solver
