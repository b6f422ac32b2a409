#pragma once

#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/JsonRecord.h"
#include "engine/OutsideJson.h"

// The two JSON forms in which records are stored. Both write compact text with the members in
// their declared order, enumerations as integers, lists as arrays and booleans as true/false; on
// reading, a member missing from the text keeps the value the record's constructor gave it and a
// member the record does not have is ignored. They differ where the stored text differs:
//
//   General: a missing list (an empty std::optional) is written as null; dictionaries are objects.
//   Field:   there is no null, so a missing list is written as []; dictionaries cannot be written
//            (a compile error) and go through VexaSerialization::Dictionary.
//
// Either way null reads as an empty list, and a record that has OnBeforeSerialize() /
// OnAfterDeserialize() hears them just before it is written and just after it is read.
namespace data {

enum class JsonDialect { General, Field };

// A stored text that is not a valid record of the type asked for.
class RecordParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json_detail {

using Json = nlohmann::ordered_json;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

struct AnyMember {
    template <class M>
    void operator()(const char*, M&) const {}
};

template <class T>
concept Record = requires(T& record) {
    VisitMembers(record, AnyMember{});
};
template <class T>
concept HasBeforeSerialize = requires(T& record) {
    record.OnBeforeSerialize();
};
template <class T>
concept HasAfterDeserialize = requires(T& record) {
    record.OnAfterDeserialize();
};

[[noreturn]] inline void Fail(const std::string& path, const std::string& what) {
    throw RecordParseError((path.empty() ? std::string("record") : path) + ": " + what);
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        static_assert(std::is_integral_v<K>, "dictionary keys are strings or integers");
        return std::to_string(key);
    }
}

template <class K>
K KeyFromText(const std::string& text, const std::string& path) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        K key{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
        if (error != std::errc() || end != text.data() + text.size()) {
            Fail(path, "key \"" + text + "\" is not an integer");
        }
        return key;
    }
}

template <JsonDialect D, class T>
Json Write(const T& value);

template <JsonDialect D, class T>
Json WriteMembers(const T& record) {
    Json object = Json::object();
    VisitMembers(record, [&](const char* name, const auto& member) { object[name] = Write<D>(member); });
    return object;
}

template <JsonDialect D, class T>
Json Write(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            return Write<D>(*value);
        }
        return D == JsonDialect::General ? Json(nullptr) : Json::array();
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) {
            array.push_back(Write<D>(static_cast<const typename T::value_type&>(element)));
        }
        return array;
    } else if constexpr (IsMap<T>::value) {
        static_assert(D == JsonDialect::General,
                      "the field dialect cannot write a dictionary: use VexaSerialization::Dictionary");
        Json object = Json::object();
        for (const auto& [key, element] : value) {
            object[KeyText(key)] = Write<D>(element);
        }
        return object;
    } else {
        static_assert(Record<T>, "declare the record's members with DATA_RECORD");
        if constexpr (HasBeforeSerialize<T>) {
            T copy = value;
            copy.OnBeforeSerialize();
            return WriteMembers<D>(std::as_const(copy));
        } else {
            return WriteMembers<D>(value);
        }
    }
}

template <JsonDialect D, class T>
void Read(const Json& json, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            Fail(path, "expected true or false");
        }
        out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        bool fits = false;
        if (json.is_number_unsigned()) {
            fits = std::in_range<T>(json.get<uint64_t>());
        } else if (json.is_number_integer()) {
            fits = std::in_range<T>(json.get<int64_t>());
        } else {
            Fail(path, "expected an integer");
        }
        if (!fits) {
            Fail(path, "integer out of range");
        }
        out = json.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            Fail(path, "expected a number");
        }
        out = json.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_null()) {
            out.clear();
        } else if (!json.is_string()) {
            Fail(path, "expected a string");
        } else {
            out = json.get<std::string>();
        }
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        Read<D>(json, raw, path);
        out = static_cast<T>(raw);
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type value{};
        Read<D>(json, value, path);
        out = std::move(value);
    } else if constexpr (IsVector<T>::value) {
        if (json.is_null()) {
            out.clear();
            return;
        }
        if (!json.is_array()) {
            Fail(path, "expected a list");
        }
        T list;
        list.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            Read<D>(json[i], element, path + "[" + std::to_string(i) + "]");
            list.push_back(std::move(element));
        }
        out = std::move(list);
    } else if constexpr (IsMap<T>::value) {
        static_assert(D == JsonDialect::General,
                      "the field dialect cannot read a dictionary: use VexaSerialization::Dictionary");
        if (json.is_null()) {
            out.clear();
            return;
        }
        if (!json.is_object()) {
            Fail(path, "expected an object");
        }
        T map;
        for (const auto& [keyText, element] : json.items()) {
            typename T::mapped_type value{};
            Read<D>(element, value, path + "." + keyText);
            map.insert_or_assign(KeyFromText<typename T::key_type>(keyText, path), std::move(value));
        }
        out = std::move(map);
    } else {
        static_assert(Record<T>, "declare the record's members with DATA_RECORD");
        if (!json.is_object()) {
            Fail(path, "expected an object");
        }
        VisitMembers(out, [&](const char* name, auto& member) {
            const auto found = json.find(name);
            if (found != json.end()) {
                Read<D>(*found, member, path.empty() ? std::string(name) : path + "." + name);
            }
        });
        if constexpr (HasAfterDeserialize<T>) {
            out.OnAfterDeserialize();
        }
    }
}

}  // namespace json_detail

// The record as JSON text; empty when it cannot be written (a string that is not valid UTF-8).
template <JsonDialect D, class T>
std::string ToJsonText(const T& record) {
    try {
        return json_detail::Write<D>(record).dump();
    } catch (const nlohmann::json::exception&) {
        return "";
    }
}

// The record read from JSON text, starting from a default-constructed record.
// Throws RecordParseError when the text is not JSON or does not fit the record.
template <JsonDialect D, class T>
T FromJsonText(const std::string& text) {
    if (!engine::JsonTextNestsWithin(text)) {
        throw RecordParseError("nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels");
    }
    json_detail::Json json;
    try {
        json = json_detail::Json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw RecordParseError(error.what());
    }
    T record{};
    json_detail::Read<D>(json, record, "");
    return record;
}

}  // namespace data
