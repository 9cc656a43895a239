// Servers that try to hold or swamp the client: each must be let go within the request's
// bounds, with a failure that says why.
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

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

// A server on a raw socket that answers each connection with `answer(fd, stop)`.
class RawServer {
 public:
  using Answer = std::function<void(int fd, const std::atomic<bool>& stop)>;
  explicit RawServer(Answer answer) : answer_(std::move(answer)) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &length);
    port_ = ntohs(addr.sin_port);
    ::listen(listen_, 4);
    thread_ = std::thread([this] {
      int fd = accept(listen_, nullptr, nullptr);
      if (fd < 0) return;
      char request[4096];
      (void)!recv(fd, request, sizeof request, 0);
      answer_(fd, stop_);
      close(fd);
    });
  }
  ~RawServer() {
    stop_ = true;
    shutdown(listen_, SHUT_RDWR);
    close(listen_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  Answer answer_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

bool Send(int fd, const std::string& text) {
  return send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

std::string Gzip(const std::string& plain) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, plain.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

HttpRequest Request(std::string url, double timeout, size_t limit = 1u << 20) {
  HttpRequest r;
  r.url = std::move(url);
  r.timeoutSeconds = timeout;
  r.maxBodyBytes = limit;
  return r;
}

double Since(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

}  // namespace

TEST(HttpHostile, ServersThatHoldOrSwampTheClientAreLetGoInTime) {
  struct Case {
    const char* what;
    RawServer::Answer answer;
    double timeout;
    HttpError error;
    const char* message;
  };
  const std::string bomb = Gzip(std::string(16u << 20, '\0'));
  const std::vector<Case> cases = {
      {"headers a byte at a time",
       [](int fd, const std::atomic<bool>& stop) {
         Send(fd, "HTTP/1.1 200 OK\r\nX-Slow: ");
         while (!stop && Send(fd, "a")) std::this_thread::sleep_for(std::chrono::milliseconds(300));
       },
       1.0, HttpError::Timeout, "time-out"},
      {"header lines without end",
       [](int fd, const std::atomic<bool>& stop) {
         Send(fd, "HTTP/1.1 200 OK\r\n");
         const std::string line = "X-Flood: " + std::string(1000, 'a') + "\r\n";
         while (!stop && Send(fd, line)) {
         }
       },
       10.0, HttpError::Read, "headers are larger"},
      {"a gzip body that unpacks past the limit",
       [&bomb](int fd, const std::atomic<bool>&) {
         Send(fd, "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                      std::to_string(bomb.size()) + "\r\n\r\n" + bomb);
       },
       10.0, HttpError::TooLarge, "larger than"},
      {"a chunked body past the limit",
       [](int fd, const std::atomic<bool>& stop) {
         Send(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
         const std::string chunk = "1000\r\n" + std::string(4096, 'y') + "\r\n";
         while (!stop && Send(fd, chunk)) {
         }
       },
       10.0, HttpError::TooLarge, "larger than"},
  };
  Engine engine;
  HttpClient client(engine.System<MainThreadQueue>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawServer server(c.answer);
    auto start = SteadyClock::now();
    HttpResponse r = client.GetNow(Request(server.Url(), c.timeout));
    EXPECT_EQ(r.error, c.error) << ToString(r.error) << " " << r.errorMessage;
    EXPECT_THAT(r.errorMessage, HasSubstr(c.message));
    EXPECT_TRUE(r.body.empty());
    EXPECT_LT(Since(start), c.timeout + 2.0);
  }
}

TEST(HttpHostile, RedirectsStayOnHttpAndEndAfterAFew) {
  httplib::Server server;
  server.Get("/ftp", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("ftp://127.0.0.1/secret");
  });
  server.Get("/file", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file:///etc/passwd");
  });
  server.Get("/loop",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
  server.Get("/hop/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
    int n = std::stoi(req.matches[1]);
    if (n == 0)
      res.set_content("here", "text/plain");
    else
      res.set_redirect("/hop/" + std::to_string(n - 1));
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  auto url = [&](const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  };

  Engine engine;
  HttpClient client(engine.System<MainThreadQueue>());
  EXPECT_EQ(client.GetNow(Request(url("/ftp"), 5.0)).error, HttpError::InvalidUrl);
  EXPECT_EQ(client.GetNow(Request(url("/file"), 5.0)).error, HttpError::InvalidUrl);
  HttpResponse loop = client.GetNow(Request(url("/loop"), 5.0));
  EXPECT_FALSE(loop.ok());
  EXPECT_NE(loop.error, HttpError::None);
  EXPECT_EQ(client.GetNow(Request(url("/hop/5"), 5.0)).body, "here");
  EXPECT_FALSE(client.GetNow(Request(url("/hop/6"), 5.0)).ok());

  server.stop();
  thread.join();
}
