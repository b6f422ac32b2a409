#pragma once

#include <string>

namespace ads {

// One paid impression, the payload of "Msg_AdAdmob_OnPaidInfoEvent".
struct AdPaidInfo {
    double value = 0;          // currency units: the network's micros / 1,000,000
    std::string currencyCode;  // ISO code
    std::string adNetwork;     // ad source instance name of the serving adapter; empty when unknown
    std::string adSource;      // ad source name of the serving adapter; empty when unknown
    std::string adFormat;      // one of AdFormat
    std::string adUnit;
};

}  // namespace ads
