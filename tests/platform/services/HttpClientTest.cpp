#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/Engine.h"
#include "platform/services/HttpClient.h"
#include "platform/services/MainThreadQueue.h"

using namespace engine;
using ::testing::HasSubstr;
using SteadyClock = std::chrono::steady_clock;

namespace {

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/state", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(
          "{\"level\":1,\"name\":\"城堡 1\",\"q\":\"" + req.get_param_value("q") + "\"}",
          "application/json");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no", "text/plain");
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/state?q=moved");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(10000, 'x'), "application/octet-stream");
    });
    // No Content-Length: the limit has to stop it while it streams.
    server_.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream",
                                       [](size_t offset, httplib::DataSink& sink) {
                                         std::string chunk(4096, 'y');
                                         sink.write(chunk.data(), chunk.size());
                                         if (offset > (64u << 20)) sink.done();
                                         return true;
                                       });
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      release_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }

  void TearDown() override {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    release_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  static HttpRequest Request(std::string url, double timeout = 5.0, size_t limit = 1u << 20) {
    HttpRequest r;
    r.url = std::move(url);
    r.timeoutSeconds = timeout;
    r.maxBodyBytes = limit;
    return r;
  }

  Engine engine_;
  MainThreadQueue& queue_ = engine_.System<MainThreadQueue>();
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable release_;
  bool released_ = false;
};

}  // namespace

TEST_F(HttpClientTest, GetsTheBodyStatusAndTypeFollowingRedirects) {
  HttpClient client(queue_);
  HttpResponse r = client.GetNow(Request(Url("/state?q=hi")));
  EXPECT_TRUE(r.ok()) << r.errorMessage;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.contentType, "application/json");
  EXPECT_EQ(r.body, "{\"level\":1,\"name\":\"城堡 1\",\"q\":\"hi\"}");

  HttpResponse moved = client.GetNow(Request(Url("/moved")));
  EXPECT_EQ(moved.status, 200);
  EXPECT_THAT(moved.body, HasSubstr("\"q\":\"moved\""));

  HttpResponse missing = client.GetNow(Request(Url("/missing")));
  EXPECT_EQ(missing.error, HttpError::None);
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.ok());
}

TEST_F(HttpClientTest, FailuresComeBackAsResults) {
  // A port that was bound a moment ago and is closed now refuses connections.
  int closedPort = 0;
  {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    closedPort = ntohs(addr.sin_port);
    close(fd);
  }
  const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort) + "/state";

  struct Case {
    std::string url;
    size_t limit;
    HttpError error;
  };
  const std::vector<Case> cases = {
      {Url("/big"), 9999, HttpError::TooLarge},       // declared length past the limit
      {Url("/stream"), 100000, HttpError::TooLarge},  // no declared length
      {refused, 1000, HttpError::Connection},
      {"https://127.0.0.1:" + std::to_string(port_) + "/state", 1000, HttpError::Tls},
      {"ftp://127.0.0.1/state", 1000, HttpError::InvalidUrl},
      {"file:///etc/passwd", 1000, HttpError::InvalidUrl},
      {"http://", 1000, HttpError::InvalidUrl},
      {"http://127.0.0.1:99999/", 1000, HttpError::InvalidUrl},
      {"http://user:pw@127.0.0.1/", 1000, HttpError::InvalidUrl},
      {"http://127.0.0.1/a b", 1000, HttpError::InvalidUrl},
  };
  HttpClient client(queue_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    HttpResponse r = client.GetNow(Request(c.url, 5.0, c.limit));
    EXPECT_EQ(r.error, c.error) << ToString(r.error) << " " << r.errorMessage;
    EXPECT_FALSE(r.ok());
    EXPECT_THAT(r.errorMessage, HasSubstr(c.url));
    EXPECT_TRUE(r.body.empty());
  }
  EXPECT_EQ(client.GetNow(Request(Url("/big"), 5.0, 10000)).body.size(), 10000u);
}

TEST_F(HttpClientTest, ASlowServerTimesOut) {
  HttpClient client(queue_);
  auto start = SteadyClock::now();
  HttpResponse r = client.GetNow(Request(Url("/slow"), 0.3));
  double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
  EXPECT_EQ(r.error, HttpError::Timeout) << r.errorMessage;
  EXPECT_GE(seconds, 0.25);
  EXPECT_LT(seconds, 3.0);
}

TEST_F(HttpClientTest, AsyncAnswersArriveOnTheMainThreadInAFrame) {
  HttpClient client(queue_);
  std::vector<HttpResponse> answers;
  std::thread::id answeredOn;
  for (const char* q : {"a", "b", "c"})
    client.Get(Request(Url(std::string("/state?q=") + q)), [&](HttpResponse r) {
      answeredOn = std::this_thread::get_id();
      answers.push_back(std::move(r));
    });
  client.Get(Request("javascript:alert(1)"), [&](HttpResponse r) { answers.push_back(r); });
  EXPECT_TRUE(answers.empty());  // never inside the call
  auto deadline = SteadyClock::now() + std::chrono::seconds(10);
  while (answers.size() < 4 && SteadyClock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine_.Step(1 / 60.0f);
  }
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  int ok = 0;
  for (const HttpResponse& r : answers) ok += r.ok();
  EXPECT_EQ(ok, 3);
}

TEST_F(HttpClientTest, ShuttingDownCutsRequestsShortAndDropsTheirAnswers) {
  bool answered = false;
  auto start = SteadyClock::now();
  {
    HttpClient client(queue_);
    client.Get(Request(Url("/slow"), 30.0), [&](HttpResponse) { answered = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_LT(std::chrono::duration<double>(SteadyClock::now() - start).count(), 3.0);
  queue_.Drain();
  EXPECT_FALSE(answered);
}
