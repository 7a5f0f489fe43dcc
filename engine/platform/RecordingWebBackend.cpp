/*
 * Stands in for the network: Send logs a copy of the request's data and queues the request, and
 * Update finishes the queue from answers keyed by exact address. The lookup happens in Update, so
 * an answer scripted after Send still counts.
 */
#include "engine/platform/RecordingWebBackend.h"

namespace engine {

void RecordingWebBackend::Send(std::shared_ptr<WebRequest> request) {
  requests_.push_back(Recorded{request->method(), request->url(), request->requestBody(), request->contentType()});
  pending_.push_back(std::move(request));
}

void RecordingWebBackend::Update() {
  if (hold_) {
    // Requests that are already done leave the queue even while answers are held.
    std::erase_if(pending_, [](const std::shared_ptr<WebRequest>& r) { return r->isDone(); });
    return;
  }
  // A Send made while a request is being finished lands in pending_ for the next Update and cannot
  // disturb this loop.
  auto due = std::move(pending_);
  pending_.clear();
  for (auto& request : due) {
    auto it = answers_.find(request->url());
    if (it == answers_.end()) {
      request->Finish(WebResult::ConnectionError, 0, {}, "no connection (nothing answers " + request->url() + ")");
      continue;
    }
    const Answer& answer = it->second;
    std::string error = answer.result == WebResult::ProtocolError ? "HTTP status " + std::to_string(answer.status)
                        : answer.result == WebResult::ConnectionError ? "connection refused"
                                                                        : "";
    request->Finish(answer.result, answer.status, answer.body, error);
  }
}

void RecordingWebBackend::Respond(const std::string& url, int status, std::string body) {
  // A 404 becomes a ProtocolError and a 302 a Success; scripting the same address again replaces
  // its answer.
  answers_[url] = Answer{status >= 400 ? WebResult::ProtocolError : WebResult::Success, status, std::move(body)};
}

void RecordingWebBackend::Refuse(const std::string& url) { answers_[url] = Answer{WebResult::ConnectionError, 0, {}}; }

}  // namespace engine
