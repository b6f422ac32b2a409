#pragma once

#include <functional>
#include <string>

#include "remoteconfig/RemoteMode.h"

namespace remoteconfig {

// A source of remote parameters: string values for string keys. Every answer here is the empty
// one; providers override what their source can answer.
class RemoteConfigProvider {
public:
    virtual ~RemoteConfigProvider() = default;

    virtual void Init() {}
    virtual bool Ready() { return false; }
    virtual std::string GetValue(const std::string& /*key*/) { return ""; }
    virtual RemoteMode GetMode() const { return RemoteMode::Undefine; }
    virtual double DoubleValue(const std::string& /*key*/) { return 0; }
    virtual bool BoolValue(const std::string& /*key*/) { return false; }
    virtual std::string StringValue(const std::string& /*key*/) { return ""; }
    virtual bool HasKey(const std::string& /*key*/) { return false; }
    // A provider that learns when it turns ready keeps `onReady`, calls it once it does (on the
    // loop's thread) and answers true; one that cannot tell answers false and is asked again.
    virtual bool CallWhenReady(std::function<void()> /*onReady*/) { return false; }
};

}  // namespace remoteconfig
