#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WebBackend.h"

namespace engine {

// Web requests on libcurl, one worker thread per request. Answers are handed back to
// the main thread in Update; Shutdown (and the destructor) cancel and join every worker.
class CurlWebBackend : public WebBackend {
 public:
  CurlWebBackend();
  ~CurlWebBackend() override;
  CurlWebBackend(const CurlWebBackend&) = delete;
  CurlWebBackend& operator=(const CurlWebBackend&) = delete;

  void Send(std::shared_ptr<WebRequest> request) override;
  void Update() override;
  void Shutdown() override;

  // Larger answers are refused (connection error) instead of filling memory.
  static constexpr size_t kMaxBodyBytes = 4u << 20;
  size_t running() const { return jobs_.size(); }

  struct Job;

 private:
  std::vector<std::unique_ptr<Job>> jobs_;
  std::string userAgent_;
};

}  // namespace engine
