#pragma once

#include "engine/platform/DeviceBackend.h"

namespace engine {

// The facts of the machine the game runs on. A network counts as reachable when an
// interface other than loopback is up and running with an address.
class SystemDevice : public DeviceBackend {
 public:
  bool supportsVibration() const override;
  NetworkReachability internetReachability() const override;
  std::string model() const override;
};

}  // namespace engine
