#pragma once

#include "engine/platform/DeviceBackend.h"

namespace engine {

// Device facts for tests and bots, set by the test. Starts as a phone that can vibrate
// and reports a network (which the recording web access then never answers unless told).
class RecordingDevice : public DeviceBackend {
 public:
  bool supportsVibration() const override { return vibration_; }
  NetworkReachability internetReachability() const override { return reachability_; }
  std::string model() const override { return "Test Device"; }

  void SetSupportsVibration(bool value) { vibration_ = value; }
  void SetInternetReachability(NetworkReachability value) { reachability_ = value; }

 private:
  bool vibration_ = true;
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine
