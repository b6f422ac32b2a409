#pragma once

namespace assetgen {

struct FilterOutput {
    float lowPass;
    float bandPass;
    float highPass;
};

// Two-pole state-variable filter (trapezoidal form): stays stable while its cutoff sweeps
// every sample, which the card slides need.
class StateVariableFilter {
public:
    explicit StateVariableFilter(double resonanceQ) : damping_(1.0 / resonanceQ) {}

    FilterOutput process(float input, double cutoffHz);

private:
    double damping_;
    double state1_ = 0.0;
    double state2_ = 0.0;
};

}  // namespace assetgen
