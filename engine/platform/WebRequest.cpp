/*
 * Builds HTTP requests and tracks them to their end. Get and Post go through Send, which hands the
 * request to the platform's web backend or, if it cannot, finishes it with a connection error.
 * Finish is the one way out of InProgress, and the first call wins, so an answer that arrives
 * after Abort is ignored.
 */
#include "engine/platform/WebRequest.h"

#include <cctype>

#include "engine/platform/PlatformSystem.h"

namespace engine {

WebRequest::WebRequest(std::string method, std::string url, std::string body, std::string contentType, float timeout)
    : method_(std::move(method)),
      url_(std::move(url)),
      requestBody_(std::move(body)),
      contentType_(std::move(contentType)),
      timeout_(timeout > 0.0f ? timeout : kDefaultTimeout) {}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, float timeoutSeconds) {
  return Send(std::make_shared<WebRequest>("GET", url, std::string(), std::string(), timeoutSeconds));
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, std::string body, std::string contentType,
                                             float timeoutSeconds) {
  return Send(std::make_shared<WebRequest>("POST", url, std::move(body), std::move(contentType), timeoutSeconds));
}

// A refused request is already done when it is returned, before the caller could set a callback,
// so isDone must be checked.
std::shared_ptr<WebRequest> WebRequest::Send(std::shared_ptr<WebRequest> request) {
  if (!IsSupportedUrl(request->url())) {
    request->Finish(WebResult::ConnectionError, 0, {}, "unsupported address (only http and https without spaces)");
    return request;
  }
  PlatformSystem* platform = PlatformSystem::Find();
  if (!platform) {
    request->Finish(WebResult::ConnectionError, 0, {}, "no web access in this world");
    return request;
  }
  platform->web().Send(request);
  return request;
}

bool WebRequest::IsSupportedUrl(const std::string& url) {
  std::string lower;
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
    lower += static_cast<char>(std::tolower(u));
  }
  auto hostAfter = [&](const std::string& prefix) {
    return lower.compare(0, prefix.size(), prefix) == 0 && lower.size() > prefix.size() && lower[prefix.size()] != '/';
  };
  return hostAfter("http://") || hostAfter("https://");
}

void WebRequest::Abort() {
  if (isDone()) return;
  // Set before Finish, because the callback runs inside Finish and may read it.
  abortRequested_ = true;
  Finish(WebResult::ConnectionError, 0, {}, "aborted");
}

void WebRequest::Finish(WebResult result, int responseCode, std::string text, std::string error) {
  if (isDone() || result == WebResult::InProgress) return;
  result_ = result;
  responseCode_ = responseCode;
  text_ = std::move(text);
  error_ = std::move(error);
  if (onComplete_) {
    // Moved out before the call so that it runs once, and stays alive while running even if it
    // sets a new callback.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    callback(*this);
  }
}

}  // namespace engine
