#pragma once

#include <nlohmann/json.hpp>

// Declares the stored members of a record. Inside the struct, after its members:
//
//     struct DataGameUserSave {
//         int coins = 100;
//         std::vector<int> finishedDays;
//         DATA_RECORD(DataGameUserSave, coins, finishedDays)
//     };
//
// For a type that cannot be edited, DATA_RECORD_EXTERNAL(Type, members...) at namespace scope
// (in the type's namespace) does the same. Members are written under their own names, in the
// order given; a member left out of the list is not stored.
#define DATA_RECORD(Type, ...)                                                     \
    template <class Visitor>                                                       \
    friend void VisitMembers(Type& record, Visitor&& visit) {                      \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DATA_RECORD_MEMBER, __VA_ARGS__)) \
    }                                                                              \
    template <class Visitor>                                                       \
    friend void VisitMembers(const Type& record, Visitor&& visit) {                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DATA_RECORD_MEMBER, __VA_ARGS__)) \
    }

#define DATA_RECORD_EXTERNAL(Type, ...)                                            \
    template <class Visitor>                                                       \
    inline void VisitMembers(Type& record, Visitor&& visit) {                      \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DATA_RECORD_MEMBER, __VA_ARGS__)) \
    }                                                                              \
    template <class Visitor>                                                       \
    inline void VisitMembers(const Type& record, Visitor&& visit) {                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DATA_RECORD_MEMBER, __VA_ARGS__)) \
    }

#define DATA_RECORD_MEMBER(member) visit(#member, record.member);
