/*
 * Tests web requests at two levels: the curl backend talking to an HTTP server on the loopback
 * interface, and the recording backend answering from a script. A request is created by
 * WebRequest::Get or Post and completes as the world runs frames, so the tests drive frames until
 * it is done or a deadline passes. LocalServer handles requests on threads of its own and shares
 * its state with the test through one mutex. WebWorld combines the real web backend with recording
 * ones for the rest of the platform.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/CurlWebBackend.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/WebRequest.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// A local server the requests go to: /ok, /missing, and /slow, which answers only once
// released (or after five seconds).
class LocalServer {
 public:
  LocalServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"inRegion\":false}", "application/json");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      // The predicate covers both a release that came before this wait and a spurious wake-up.
      released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    server_.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      posted_ = req.body;
      res.set_content("ok", "text/plain");
    });
    // Binding happens before the thread starts, so the port is known and Url works as soon as the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Stopping a server that has not started running yet would not stop it.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    // Release comes first: a /slow handler still waiting would otherwise hold up the shutdown for
    // as long as five seconds.
    Release();
    server_.stop();
    thread_.join();
  }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    release_ = true;
    released_.notify_all();
  }
  // Returns a copy made under the lock, since a handler thread may be writing the body.
  std::string posted() {
    std::lock_guard<std::mutex> lock(mutex_);
    return posted_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::string posted_;
};

// A port nobody listens on.
int ClosedPort() {
  // The zeroed port asks the system for a free one, and getsockname reads back which it chose.
  // Closing the unused socket leaves a port number that refuses connections, unless another
  // process takes it in the meantime.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  // The socket API keeps ports in network byte order, while the URL needs the host's.
  return ntohs(address.sin_port);
}

// A world whose web access is the real one.
class WebWorld : public engine::World {
 public:
  WebWorld() : engine::World(testing::World::DefaultOptions()) {
    // Starts from the recording set and replaces only the web backend, so no other platform
    // service is real here.
    PlatformBackends backends = PlatformBackends::Recording();
    backends.web = std::make_unique<CurlWebBackend>();
    InstallPlatform(*this, std::move(backends));
  }
  // The cast is valid because the constructor installed a CurlWebBackend as this world's web
  // backend.
  CurlWebBackend& curl() { return static_cast<CurlWebBackend&>(GetSystem<PlatformSystem>()->web()); }

  // Frames until the request is done; the deadline only guards against a hang.
  bool StepUntilDone(const WebRequest& request) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
      Frame();
      // Gives the network threads time to work instead of spinning through frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.isDone();
  }
};

class WebRequestTest : public ::testing::Test {
 protected:
  // A fixture member outlives the WebWorld inside a test body, so a world can cancel its requests
  // while the server is still up.
  LocalServer server;
};

TEST_F(WebRequestTest, AnswersArriveWithStatusAndBody) {
  struct Case {
    const char* path;
    WebResult result;
    int status;
    const char* body;
  };
  const Case cases[] = {
      {"/ok", WebResult::Success, 200, "{\"inRegion\":false}"},
      {"/missing", WebResult::ProtocolError, 404, "not here"},
  };
  WebWorld world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = WebRequest::Get(server.Url(c.path));
    // Must be false however fast the server is: completion is delivered by a frame, and none has
    // run since Get.
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(world.StepUntilDone(*request));
    // A 404 is a ProtocolError with the status and body kept, unlike a ConnectionError, where no
    // response arrived at all.
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->responseCode(), c.status);
    EXPECT_EQ(request->text(), c.body);
  }
  // Counts transfers still in progress in the backend; finished ones must not linger.
  EXPECT_EQ(world.curl().running(), 0u);
}

TEST_F(WebRequestTest, ARefusedConnectionIsAConnectionError) {
  WebWorld world;
  auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/getconfig/pubvendors");
  ASSERT_TRUE(world.StepUntilDone(*request));
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_EQ(request->text(), "");
  EXPECT_FALSE(request->error().empty());
}

TEST_F(WebRequestTest, ASlowAnswerTimesOut) {
  WebWorld world;
  // The limit of 0.2 seconds is far below the handler's five, so the timeout decides the outcome
  // and not the late answer.
  auto request = WebRequest::Get(server.Url("/slow"), 0.2f);
  ASSERT_TRUE(world.StepUntilDone(*request));
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
  server.Release();
}

TEST_F(WebRequestTest, OnlyHttpAddressesAreRequested) {
  WebWorld world;
  // Covers other schemes, an http address without a host, and one with a space in the host. Each
  // is refused inside Get: the request is done with no frame run and nothing handed to curl.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "http://", "http://a b", "gopher://x"}) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebResult::ConnectionError);
  }
  EXPECT_EQ(world.curl().running(), 0u);
}

TEST_F(WebRequestTest, AbortingEndsTheRequestAtOnce) {
  WebWorld world;
  auto request = WebRequest::Get(server.Url("/slow"));
  // Gives the backend a frame to take up the request, so that the abort meets a transfer under way
  // and not one still unsent.
  world.Frame();
  request->Abort();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), "aborted");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (world.curl().running() > 0 && std::chrono::steady_clock::now() < deadline) world.Frame();
  // Abort finishes the request at once, but its transfer winds down over later frames; this checks
  // that it does so while /slow is still unreleased.
  EXPECT_EQ(world.curl().running(), 0u) << "the worker was cancelled without the server answering";
  // The cancelled transfer ending later must not overwrite the aborted result.
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
}

TEST_F(WebRequestTest, EndingTheWorldCancelsRequestsInFlight) {
  // Declared outside the scope so that the test still holds the request after its world is gone.
  std::shared_ptr<WebRequest> request;
  {
    WebWorld world;
    request = WebRequest::Get(server.Url("/slow"));
    world.Frame();
  }  // joins the worker without waiting for the server
  // No frame runs after the cancellation to deliver an outcome, so the request stays unfinished;
  // code holding one past its world cannot wait for it.
  EXPECT_FALSE(request->isDone());
}

TEST_F(WebRequestTest, PostsCarryTheirBody) {
  WebWorld world;
  auto request = WebRequest::Post(server.Url("/events"), "{\"event\":\"game_started\"}", "application/json");
  ASSERT_TRUE(world.StepUntilDone(*request));
  EXPECT_EQ(request->result(), WebResult::Success);
  EXPECT_EQ(server.posted(), "{\"event\":\"game_started\"}");
}

// A routine polls the request, as game code does.
class Fetcher : public Behaviour {
 public:
  std::string url;
  WebResult result = WebResult::InProgress;
  std::string body;
  // Counts evaluations of the wait condition, including the last one, which finds the request
  // done.
  int framesWaited = 0;

  void Start() override { StartCoroutine(Fetch()); }

  Routine Fetch() {
    auto request = WebRequest::Get(url);
    // Capturing the shared pointer by value keeps the request alive while the routine is
    // suspended. The condition also writes through this, so the component must exist as long as it
    // is polled.
    auto done = [this, request] {
      ++framesWaited;
      return request->isDone();
    };
    co_await WaitUntil(done);
    result = request->result();
    body = request->text();
  }
};

TEST_F(WebRequestTest, ARoutineWaitsForTheAnswer) {
  WebWorld world;
  Fetcher& fetcher = *GameObject::Create("Fetcher")->AddComponent<Fetcher>();
  // Set after AddComponent, so the component's Start, which reads the address, must not run until
  // a later frame.
  fetcher.url = server.Url("/ok");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // InProgress is the initial value and the routine overwrites it only after its wait, so the loop
  // ends when the routine has resumed, not merely when the request is done.
  while (fetcher.result == WebResult::InProgress && std::chrono::steady_clock::now() < deadline) {
    world.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(fetcher.result, WebResult::Success);
  EXPECT_NE(fetcher.body.find("false"), std::string::npos);
  EXPECT_GE(fetcher.framesWaited, 1);
}

// The recording backend needs no network or waiting: requests stay open until a frame runs, and
// one Step completes all four. An address without a script behaves like a refused one, so a test
// notices a request it did not plan for.
TEST(RecordingWebBackendTest, AnswersFromItsScriptAtTheNextFrame) {
  World world;
  RecordingWebBackend& web = *world.web();
  web.Respond("https://consent.test/getconfig/pubvendors", 200, "{\"x\":false}");
  web.Respond("https://consent.test/missing", 500, "boom");
  web.Refuse("https://down.test/");

  struct Case {
    const char* url;
    WebResult result;
    int status;
    const char* body;
  };
  const Case cases[] = {
      {"https://consent.test/getconfig/pubvendors", WebResult::Success, 200, "{\"x\":false}"},
      {"https://consent.test/missing", WebResult::ProtocolError, 500, "boom"},
      {"https://down.test/", WebResult::ConnectionError, 0, ""},
      {"https://unscripted.test/", WebResult::ConnectionError, 0, ""},
  };
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (const Case& c : cases) requests.push_back(WebRequest::Get(c.url));
  for (auto& r : requests) EXPECT_FALSE(r->isDone());
  world.Step();
  for (size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(cases[i].url);
    EXPECT_EQ(requests[i]->result(), cases[i].result);
    EXPECT_EQ(requests[i]->responseCode(), cases[i].status);
    EXPECT_EQ(requests[i]->text(), cases[i].body);
  }
  // The log includes the refused and unscripted requests and keeps the order of the calls, so
  // index 3 is the unscripted address.
  ASSERT_EQ(web.requests().size(), 4u);
  EXPECT_EQ(web.requests()[0].method, "GET");
  EXPECT_EQ(web.requests()[3].url, "https://unscripted.test/");
}

TEST(RecordingWebBackendTest, HeldRequestsWaitAndCanBeAborted) {
  World world;
  RecordingWebBackend& web = *world.web();
  web.Respond("https://a.test/", 200, "yes");
  // While held, even a scripted address stays unanswered, which lets a test act on a request in
  // flight.
  web.SetHold(true);
  auto kept = WebRequest::Get("https://a.test/");
  auto dropped = WebRequest::Get("https://a.test/");
  world.Step(3);
  EXPECT_FALSE(kept->isDone());
  dropped->Abort();
  world.Step();
  // The abort removed one of the two held requests and left the other waiting.
  EXPECT_EQ(web.pendingCount(), 1u);
  web.SetHold(false);
  world.Step();
  EXPECT_EQ(kept->text(), "yes");
  EXPECT_EQ(dropped->result(), WebResult::ConnectionError);
  // The aborted request must stay empty although its address has the answer "yes" and the hold was
  // lifted.
  EXPECT_EQ(dropped->text(), "");
}

}  // namespace
}  // namespace engine::testing
