#pragma once

#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the machine reports about itself.
class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;
  virtual bool supportsVibration() const = 0;
  virtual NetworkReachability internetReachability() const = 0;
  virtual std::string model() const = 0;
};

}  // namespace engine
