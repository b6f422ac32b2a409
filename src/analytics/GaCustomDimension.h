#pragma once

#include <string>
#include <vector>

#include "data/JsonRecord.h"

namespace analytics {

// Custom-dimension tags restored at every start, in the order first set, without duplicates.
struct GaCustomDimension {
    std::vector<std::string> customDimension01;
    std::vector<std::string> customDimension02;
    std::vector<std::string> customDimension03;
    DATA_RECORD(GaCustomDimension, customDimension01, customDimension02, customDimension03)
};

inline constexpr const char* kCustomDimensionKey = "Vexa_CustomDimension";

}  // namespace analytics
