/*
 * Gives the current wall time from a replaceable source and converts between instants and local
 * calendar time. Setting a source also tells the registered listeners. One mutex guards the source
 * and the listeners, and it is released before any of them is called, so they may call back into
 * these functions.
 */
#include "engine/WallClock.h"

#include <cstdio>

#include <ctime>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::mutex gMutex;
std::function<WallTime()> gSource;
std::map<int, std::function<void()>> gClockSetListeners;
int gNextListener = 0;

}  // namespace

WallTime Now() {
    std::function<WallTime()> source;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        source = gSource;
    }
    return source ? source() : std::chrono::system_clock::now();
}

void SetNow(std::function<WallTime()> source) {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gSource = std::move(source);
    }
    // Must come after the lock is released, because NotifyClockSet takes the same mutex, which is
    // not recursive.
    NotifyClockSet();
}

int AddClockSetListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> lock(gMutex);
    // Ids start at 1, so 0 never names a listener.
    gClockSetListeners[++gNextListener] = std::move(listener);
    return gNextListener;
}

void RemoveClockSetListener(int id) {
    std::lock_guard<std::mutex> lock(gMutex);
    gClockSetListeners.erase(id);
}

void NotifyClockSet() {
    // Listeners run from a copy, so they may add or remove listeners; one removed during the round
    // is still called in it.
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        for (const auto& [id, listener] : gClockSetListeners) {
            listeners.push_back(listener);
        }
    }
    for (const auto& listener : listeners) {
        listener();
    }
}

void SetNowForTests(const LocalDateTime& local) {
    const WallTime fixed = FromLocal(local);
    SetNow([fixed] { return fixed; });
}

LocalDateTime ToLocal(WallTime time) {
    // Floor to whole seconds so that instants before the epoch fall on the right second.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
    const std::time_t t = static_cast<std::time_t>(seconds);
    tzset();
    std::tm tm{};
    localtime_r(&t, &tm);
    // std::tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

WallTime FromLocal(const LocalDateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // A negative value lets mktime work out whether daylight saving time applies.
    tm.tm_isdst = -1;
    tzset();
    // mktime also normalises fields out of range: 32 January becomes 1 February.
    const std::time_t t = std::mktime(&tm);
    return std::chrono::system_clock::from_time_t(t);
}

std::string StampForName(WallTime time) {
    const LocalDateTime local = ToLocal(time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", local.year, local.month, local.day,
                  local.hour, local.minute, local.second);
    return text;
}

}  // namespace engine
