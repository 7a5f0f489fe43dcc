/*
 * Runs each web request on its own thread with its own curl multi handle. Send copies the request
 * into a Job and starts the worker, which fills in the result and sets done. Update, on the main
 * thread, passes on aborts, joins finished workers and calls Finish. Shutdown cancels and joins
 * whatever is left.
 */
#include "engine/platform/CurlWebBackend.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/Application.h"
#include "engine/platform/WebRequest.h"

namespace engine {

// Shared by the main thread and one worker. The main thread owns it and must join the thread
// before destroying it, as the worker holds a raw pointer.
struct CurlWebBackend::Job {
  std::shared_ptr<WebRequest> request;  // touched on the main thread only
  // Copies the worker reads.
  std::string method, url, body, contentType, userAgent;
  long timeoutMs = 10000;
  CURLM* multi = nullptr;
  std::atomic<bool> cancel{false};
  // Once this reads true the worker no longer touches the job, so the result fields can be read
  // without a lock.
  std::atomic<bool> done{false};
  // Written by the worker before done is set.
  WebResult result = WebResult::ConnectionError;
  int code = 0;
  std::string text, error;
  bool tooLarge = false;
  std::thread thread;

  void Cancel() {
    cancel.store(true);
    // Interrupts curl_multi_poll, which could otherwise sleep up to a second before seeing the
    // flag. multi must still exist, so it is cleaned up only after the join.
    curl_multi_wakeup(multi);
  }
};

namespace {

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<CurlWebBackend::Job*>(user);
  size_t bytes = size * count;
  // Checked before appending, so text never grows past the limit, even when the server announces
  // no length.
  if (job->text.size() + bytes > CurlWebBackend::kMaxBodyBytes) {
    job->tooLarge = true;
    return 0;  // makes the transfer fail
  }
  job->text.append(data, bytes);
  return bytes;
}

void Configure(CURL* easy, CurlWebBackend::Job& job, char* errorBuffer, curl_slist* headers) {
  curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
  // Stops curl from using signals for timeouts, which is unsuitable with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are held to the same two schemes, so a server can't send the transfer to a file or
  // another protocol.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.timeoutMs);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, job.userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
  if (job.method == "POST") {
    // curl keeps this pointer without copying; the body lives in the job, which outlasts the
    // transfer. The explicit size lets it contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  }
}

// Drives one transfer until it completes, fails or is cancelled. A cancel leaves outcome at
// CURLE_OK, so the caller must check the flag first.
CURLcode Transfer(CURLM* multi, CURL* easy, const std::atomic<bool>& cancel) {
  curl_multi_add_handle(multi, easy);
  CURLcode outcome = CURLE_OK;
  bool finished = false;
  while (!cancel.load() && !finished) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      outcome = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        outcome = message->data.result;
        finished = true;
      }
    }
    // Sleeps until there is socket activity, a wakeup or one second has passed, instead of
    // spinning.
    if (!finished && curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
      outcome = CURLE_FAILED_INIT;
      break;
    }
  }
  curl_multi_remove_handle(multi, easy);
  return outcome;
}

void Work(CurlWebBackend::Job* job) {
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  if (job->method == "POST") headers = curl_slist_append(headers, ("Content-Type: " + job->contentType).c_str());
  CURL* easy = curl_easy_init();
  CURLcode outcome = CURLE_FAILED_INIT;
  if (easy) {
    Configure(easy, *job, errorBuffer, headers);
    outcome = Transfer(job->multi, easy, job->cancel);
  }
  if (job->cancel.load()) {
    job->result = WebResult::ConnectionError;
    job->error = "aborted";
  } else if (outcome != CURLE_OK) {
    job->result = WebResult::ConnectionError;
    job->error = job->tooLarge ? "answer larger than the limit"
                               : std::string(errorBuffer[0] ? errorBuffer : curl_easy_strerror(outcome));
    // Drops a partly received body so that a failure doesn't deliver half an answer.
    job->text.clear();
  } else {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    job->code = static_cast<int>(status);
    // A 404 is a completed transfer: it becomes ProtocolError but keeps its code and body.
    job->result = status >= 400 ? WebResult::ProtocolError : WebResult::Success;
    if (status >= 400) job->error = "HTTP status " + std::to_string(status);
  }
  if (easy) curl_easy_cleanup(easy);
  curl_slist_free_all(headers);
  // Must stay last, since Update may join and free the job as soon as it sees this.
  job->done.store(true);
}

}  // namespace

CurlWebBackend::CurlWebBackend() {
  // Not thread-safe, so done once on the main thread before any worker exists.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlWebBackend::~CurlWebBackend() { Shutdown(); }

void CurlWebBackend::Send(std::shared_ptr<WebRequest> request) {
  auto job = std::make_unique<Job>();
  job->method = request->method();
  job->url = request->url();
  job->body = request->requestBody();
  job->contentType = request->contentType();
  job->userAgent = Application::productName() + "/" + Application::version();
  // The request's timeout is in seconds: 2.5 becomes 2500 ms.
  job->timeoutMs = static_cast<long>(request->timeout() * 1000.0f);
  job->multi = curl_multi_init();
  job->request = std::move(request);
  if (!job->multi) {
    // No worker exists yet, so Finish runs inside Send here rather than from a later Update.
    job->request->Finish(WebResult::ConnectionError, 0, {}, "could not start the request");
    return;
  }
  // The worker's pointer stays valid when the unique_ptr moves into jobs_, because the Job itself
  // doesn't move.
  job->thread = std::thread(Work, job.get());
  jobs_.push_back(std::move(job));
}

void CurlWebBackend::Update() {
  for (auto& job : jobs_) {
    if (job->request->abortRequested()) job->Cancel();
  }
  // Finishing may start new requests from callbacks, so finished jobs are taken out first.
  std::vector<std::unique_ptr<Job>> finished;
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if ((*it)->done.load()) {
      finished.push_back(std::move(*it));
      it = jobs_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& job : finished) {
    // done is already set, so this waits only for the thread to exit.
    job->thread.join();
    curl_multi_cleanup(job->multi);
    job->request->Finish(job->result, job->code, std::move(job->text), std::move(job->error));
  }
}

void CurlWebBackend::Shutdown() {
  // Every job is cancelled before the first join, so the workers wind down together rather than
  // one after another. Finish is not called for them, and a second Shutdown finds jobs_ empty.
  for (auto& job : jobs_) job->Cancel();
  for (auto& job : jobs_) {
    job->thread.join();
    curl_multi_cleanup(job->multi);
  }
  jobs_.clear();
}

}  // namespace engine
