/*
 * Keeps a set of 64-bit keys in one array with linear probing; insert makes room before it places
 * a key, so every probe ends at that key or an empty slot.
 */
#include "solver/TranspositionTable.h"

#include <algorithm>

namespace solver {
namespace {

constexpr size_t kFirstSlots = size_t{1} << 14;

}  // namespace

TranspositionTable::TranspositionTable(size_t maxSlots)
    : slots_(std::min(kFirstSlots, maxSlots)), maxSlots_(maxSlots) {}

bool TranspositionTable::place(uint64_t key) {
    // The mask replaces a modulo, so the slot count must be a power of two.
    size_t mask = slots_.size() - 1;
    for (size_t i = key & mask;; i = (i + 1) & mask) {
        if (slots_[i] == key)
            return false;
        if (slots_[i] == 0) {
            slots_[i] = key;
            return true;
        }
    }
}

void TranspositionTable::grow() {
    std::vector<uint64_t> old(slots_.size() * 2);
    old.swap(slots_);
    // The wider mask changes home slots, so keys are placed anew; used_ stays the same.
    for (uint64_t key : old) {
        if (key != 0)
            place(key);
    }
}

TranspositionTable::Insert TranspositionTable::insert(uint64_t key) {
    // Zero marks an empty slot.
    if (key == 0)
        key = 1;
    // Room is checked before the lookup, so at the cap even a key already held gets Full: with
    // 16384 slots, once 12288 are used.
    if ((used_ + 1) * 4 > slots_.size() * 3) {
        if (slots_.size() * 2 > maxSlots_)
            return Insert::Full;
        grow();
    } else if ((used_ + 1) * 2 > slots_.size() && slots_.size() * 2 <= maxSlots_) {
        grow();
    }
    if (!place(key))
        return Insert::Present;
    ++used_;
    return Insert::Added;
}

}  // namespace solver
