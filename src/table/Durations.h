#pragma once

// Every duration and delay of the table, in seconds. Flights last 0.45 of their value while
// auto-complete runs.
namespace table::Durations {

constexpr double kDealFlight = 0.2;
constexpr double kDealDelayStep = 0.05;
constexpr double kDealTurnDelay = 1.25;
constexpr double kTurnHalf = 0.1;
constexpr double kMoveCard = 0.23;
constexpr double kToWaste = 0.25;
constexpr double kWasteClose = 0.3;
constexpr double kDropReturn = 0.3;
constexpr double kStockReset = 0.2;
constexpr double kUndoDraw = 0.2;
constexpr double kHintFlight = 0.5;
constexpr double kHintLinger = 0.3;
constexpr double kStockHint = 1.0;
constexpr double kWandFlight = 0.2;
constexpr double kRestoreFlight = 0.5;
constexpr double kRestoreTurnDelay = 0.5;
constexpr double kAutoPlayStep = 0.1;
constexpr double kAutoPlayFactor = 0.45;
constexpr double kShake = 0.3;

}  // namespace table::Durations
