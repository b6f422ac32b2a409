#pragma once

namespace assetgen {

// Level of a struck sound t seconds after the strike: a smooth rise over attack, then an
// exponential fall with time constant decay.
float strike(double t, double attack, double decay);

// Level of a held sound: rises over attack, holds until length, then falls to zero over release.
float swell(double t, double attack, double length, double release);

}  // namespace assetgen
