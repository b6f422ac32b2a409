#pragma once

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "data/JsonRecord.h"

// Wrappers that let the field dialect store a bare list or a dictionary as a record.
namespace data::VexaSerialization {

template <class T>
struct List {
    std::vector<T> target;

    List() = default;
    explicit List(std::vector<T> list) : target(std::move(list)) {}
    std::vector<T> ToList() const { return target; }

    DATA_RECORD(List, target)
};

// Stored as two parallel lists, keys[i] belonging to values[i].
template <class K, class V>
struct Dictionary {
    std::vector<K> keys;
    std::vector<V> values;
    std::map<K, V> target;

    Dictionary() = default;
    explicit Dictionary(std::map<K, V> dictionary) : target(std::move(dictionary)) {}
    std::map<K, V> ToDictionary() const { return target; }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : target) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // Surplus keys or values (a damaged text) are dropped; a repeated key keeps its last value.
    void OnAfterDeserialize() {
        const size_t count = std::min(keys.size(), values.size());
        target.clear();
        for (size_t i = 0; i < count; ++i) {
            target.insert_or_assign(keys[i], values[i]);
        }
    }

    DATA_RECORD(Dictionary, keys, values)
};

}  // namespace data::VexaSerialization
