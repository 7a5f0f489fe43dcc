#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError };

// An asynchronous HTTP request. It runs off the main thread; its result becomes visible
// on the main thread at the start of a frame, so a routine polls it:
//   auto request = WebRequest::Get(url);
//   auto done = [request] { return request->isDone(); };
//   co_await WaitUntil(done);
// An HTTP status of 400 or more is a protocol error; no answer at all (refused, timed
// out, aborted, bad address) is a connection error.
class WebRequest {
 public:
  static std::shared_ptr<WebRequest> Get(const std::string& url, float timeoutSeconds = kDefaultTimeout);
  static std::shared_ptr<WebRequest> Post(const std::string& url, std::string body, std::string contentType,
                                          float timeoutSeconds = kDefaultTimeout);

  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }
  const std::string& requestBody() const { return requestBody_; }
  const std::string& contentType() const { return contentType_; }
  float timeout() const { return timeout_; }

  bool isDone() const { return result_ != WebResult::InProgress; }
  WebResult result() const { return result_; }
  // HTTP status of the answer; 0 without one.
  int responseCode() const { return responseCode_; }
  // The answer's body read as text.
  const std::string& text() const { return text_; }
  const std::string& error() const { return error_; }

  // Gives up on the request: it is done at once with a connection error.
  void Abort();
  bool abortRequested() const { return abortRequested_; }

  // Runs on the main thread once the request is done.
  void SetOnComplete(std::function<void(const WebRequest&)> callback) { onComplete_ = std::move(callback); }

  // For web backends, on the main thread: ends the request (once).
  void Finish(WebResult result, int responseCode, std::string text, std::string error);

  static constexpr float kDefaultTimeout = 10.0f;
  // Addresses a request may use: http and https only.
  static bool IsSupportedUrl(const std::string& url);

  WebRequest(std::string method, std::string url, std::string body, std::string contentType, float timeout);

 private:
  static std::shared_ptr<WebRequest> Send(std::shared_ptr<WebRequest> request);

  std::string method_;
  std::string url_;
  std::string requestBody_;
  std::string contentType_;
  float timeout_;
  WebResult result_ = WebResult::InProgress;
  int responseCode_ = 0;
  std::string text_;
  std::string error_;
  bool abortRequested_ = false;
  std::function<void(const WebRequest&)> onComplete_;
};

}  // namespace engine
