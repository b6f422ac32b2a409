#pragma once

namespace daily {

// The state of one calendar day, stored as its integer value.
enum class DayState { isLock = 0, unLock = 1, isFinish = 2 };

}  // namespace daily
