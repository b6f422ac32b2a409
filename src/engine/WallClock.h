#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

// A calendar date and time of day in the local zone (the TZ variable is honoured).
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// The wall-clock "now" that game code reads. It is the system clock unless a source is set.
WallTime Now();
// Replaces the source of Now(); an empty function restores the system clock.
void SetNow(std::function<WallTime()> source);
// Freezes Now() at a local date and time; tests use it to place the game on a given day.
void SetNowForTests(const LocalDateTime& local);

// Listeners told when the wall clock is set instead of running on: SetNow, SetNowForTests and the
// platform's watch of the system clock (on the loop's thread) call them, so that waits for a wall
// time can be measured again.
int AddClockSetListener(std::function<void()> listener);
void RemoveClockSetListener(int id);
void NotifyClockSet();

LocalDateTime ToLocal(WallTime time);
// The instant of a local date and time (mktime's choice when the clocks change at that time).
WallTime FromLocal(const LocalDateTime& local);
// The local time as "yyyyMMdd-HHmmss", for the names of kept copies.
std::string StampForName(WallTime time);

}  // namespace engine
