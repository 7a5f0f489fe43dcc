#pragma once

#include <memory>

namespace engine {

class WebRequest;

// Carries web requests out. All calls come from the main thread.
class WebBackend {
 public:
  virtual ~WebBackend() = default;
  virtual void Send(std::shared_ptr<WebRequest> request) = 0;
  // Once per frame: finishes the requests whose answers have arrived.
  virtual void Update() = 0;
  // Cancels everything still running and waits for it; no request finishes afterwards.
  virtual void Shutdown() = 0;
};

}  // namespace engine
