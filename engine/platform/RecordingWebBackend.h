#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WebBackend.h"
#include "engine/platform/WebRequest.h"

namespace engine {

// Web access for tests and bots: no network. Every request is recorded and answered at
// the next frame from the scripted answers; an address without one gets a connection
// error, as if the machine were offline.
class RecordingWebBackend : public WebBackend {
 public:
  struct Recorded {
    std::string method, url, body, contentType;
  };

  void Send(std::shared_ptr<WebRequest> request) override;
  void Update() override;
  void Shutdown() override { pending_.clear(); }

  // Answers every later request for exactly this address with this status and body.
  void Respond(const std::string& url, int status, std::string body);
  // Requests for this address fail with a connection error.
  void Refuse(const std::string& url);
  // While held, requests stay unanswered (to test waiting and aborting).
  void SetHold(bool hold) { hold_ = hold; }

  const std::vector<Recorded>& requests() const { return requests_; }
  size_t pendingCount() const { return pending_.size(); }
  void Clear() { requests_.clear(); }

 private:
  struct Answer {
    WebResult result;
    int status;
    std::string body;
  };

  std::map<std::string, Answer> answers_;
  std::vector<Recorded> requests_;
  std::vector<std::shared_ptr<WebRequest>> pending_;
  bool hold_ = false;
};

}  // namespace engine
