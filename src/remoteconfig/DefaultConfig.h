#pragma once

#include <map>
#include <string>

#include "remoteconfig/RemoteConfigProvider.h"

namespace remoteconfig {

// The local defaults: the values of the resource "Text/default". Typed reads keep the base
// answers (0, false, empty); only GetValue sees the local values.
class DefaultConfig : public RemoteConfigProvider {
public:
    void Init() override;
    bool Ready() override { return ready; }
    std::string GetValue(const std::string& key) override;
    RemoteMode GetMode() const override { return RemoteMode::Local; }
    // Ready or not, that is settled by Init: there is nothing to wait for.
    bool CallWhenReady(std::function<void()> /*onReady*/) override { return true; }

private:
    std::map<std::string, std::string> defaultParams;
    bool ready = false;
};

}  // namespace remoteconfig
