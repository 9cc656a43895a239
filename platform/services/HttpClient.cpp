/*
 * Runs HTTP GET requests either on a small pool of worker threads or directly on the caller's
 * thread. Get queues a job and starts a worker if too few are idle; Work takes jobs in order, runs
 * Fetch and posts the answer to the main-thread queue, while GetNow calls Fetch straight away.
 * Fetch parses the address, drives one httplib client and turns each outcome into an HttpResponse.
 * The job queue, the idle count and the set of running clients share one mutex, which the
 * destructor also takes to stop everything before joining the workers.
 */
#include "platform/services/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include <httplib.h>

#include "platform/services/MainThreadQueue.h"

namespace engine {

const char* ToString(HttpError error) {
  switch (error) {
    case HttpError::None:
      return "None";
    case HttpError::InvalidUrl:
      return "InvalidUrl";
    case HttpError::Connection:
      return "Connection";
    case HttpError::Timeout:
      return "Timeout";
    case HttpError::TooLarge:
      return "TooLarge";
    case HttpError::Tls:
      return "Tls";
    case HttpError::Read:
      return "Read";
    case HttpError::Canceled:
      return "Canceled";
    case HttpError::Other:
      return "Other";
  }
  return "Other";
}

namespace {

using Clock = std::chrono::steady_clock;

struct Url {
  std::string origin;  // scheme://host:port, as httplib's client takes it
  std::string target;  // path and query
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != prefix[i]) return false;
  return true;
}

std::optional<Url> ParseUrl(std::string_view url, std::string& why) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
      why = "spaces or control characters in the address";
      return std::nullopt;
    }
  std::string scheme;
  if (StartsWithNoCase(url, "http://"))
    scheme = "http";
  else if (StartsWithNoCase(url, "https://"))
    scheme = "https";
  else {
    why = "only http and https addresses are fetched";
    return std::nullopt;
  }
  std::string_view rest = url.substr(scheme.size() + 3);
  size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  std::string_view target = end == std::string_view::npos ? "" : rest.substr(end);
  // The fragment is not sent to a server. Without a '#', find returns npos and substr keeps the
  // whole target.
  target = target.substr(0, target.find('#'));
  if (authority.find('@') != std::string_view::npos) {
    why = "credentials in the address are not supported";
    return std::nullopt;
  }
  std::string_view host = authority;
  std::string_view port;
  // A bracketed IPv6 host contains colons itself, so its port is looked for only after the ']':
  // "[::1]:8080" gives host "[::1]" and port "8080".
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) {
      why = "unclosed [ in the host";
      return std::nullopt;
    }
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') {
        why = "bad host";
        return std::nullopt;
      }
      port = after.substr(1);
    }
  } else if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty() || host == "[]") {
    why = "no host in the address";
    return std::nullopt;
  }
  int portNumber = scheme == "https" ? 443 : 80;
  if (!port.empty()) {
    if (port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(std::string(port)) < 1 || std::stoi(std::string(port)) > 65535) {
      why = "bad port";
      return std::nullopt;
    }
    portNumber = std::stoi(std::string(port));
  }
  Url out;
  out.origin = scheme + "://" + std::string(host) + ":" + std::to_string(portNumber);
  out.target = target.empty()          ? "/"
               : target.front() == '?' ? "/" + std::string(target)
                                       : std::string(target);
  return out;
}

HttpResponse Failure(HttpError error, std::string message) {
  HttpResponse r;
  r.error = error;
  r.errorMessage = std::move(message);
  return r;
}

}  // namespace

// `mutex` guards jobs, workers, idle, stopping and active. `canceled` is atomic because a running
// transfer reads it without the lock; mainThread and maxWorkers are set once in the constructor,
// before any worker exists.
struct HttpClient::Impl {
  struct Job {
    HttpRequest request;
    Callback onDone;
  };

  MainThreadQueue::Poster mainThread;
  int maxWorkers;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::vector<std::thread> workers;
  int idle = 0;
  bool stopping = false;
  std::atomic<bool> canceled{false};
  std::set<httplib::Client*> active;

  HttpResponse Fetch(const HttpRequest& request);
  void Work();
};

// Performs one blocking exchange on the calling thread. It must be called without the mutex held,
// since it locks it to register and unregister its client.
HttpResponse HttpClient::Impl::Fetch(const HttpRequest& request) {
  std::string why;
  std::optional<Url> url = ParseUrl(request.url, why);
  if (!url) return Failure(HttpError::InvalidUrl, request.url + ": " + why);

  double seconds = request.timeoutSeconds;
  if (!(seconds > 0.001)) seconds = 0.001;  // also catches NaN
  // The cap also keeps an infinite or huge time-out from overflowing the conversion to
  // microseconds.
  seconds = std::min(seconds, 3600.0);
  auto timeout =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + timeout;

  // An exception leaving a worker thread would end the process, so whatever is thrown in here
  // becomes an ordinary failed response.
  try {
    httplib::Client client(url->origin);
    if (!client.is_valid()) return Failure(HttpError::InvalidUrl, request.url + ": bad address");
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    client.set_follow_location(true);
    client.set_keep_alive(false);
    {
      // Checking `stopping` and registering under one lock leaves no gap: either the destructor
      // finds this client in `active` and stops it, or this request sees the shutdown and does not
      // start.
      std::lock_guard lock(mutex);
      if (stopping) return Failure(HttpError::Canceled, request.url + ": the client shut down");
      active.insert(&client);
    }
    // Declared after `client`, so it is destroyed first on every way out: the pointer leaves
    // `active` before the client dies, and the destructor cannot stop a dead client.
    struct Unregister {
      Impl& impl;
      httplib::Client* client;
      ~Unregister() {
        std::lock_guard lock(impl.mutex);
        impl.active.erase(client);
      }
    } unregister{*this, &client};

    httplib::Headers headers;
    for (const auto& [name, value] : request.headers) headers.emplace(name, value);

    std::string body;
    bool tooLarge = false;
    bool timedOut = false;
    // The client's own read time-out applies to each read separately, so a server that trickles
    // data could go on far longer. This check, made as the transfer progresses, holds the whole
    // exchange to the deadline.
    auto keepGoing = [&] {
      if (canceled) return false;
      if (Clock::now() > deadline) timedOut = true;
      return !timedOut;
    };
    httplib::Result result = client.Get(
        url->target, headers,
        [&](const httplib::Response& head) {
          if (head.has_header("Content-Length")) {
            const std::string& length = head.get_header_value("Content-Length");
            char* end = nullptr;
            unsigned long long declared = std::strtoull(length.c_str(), &end, 10);
            // A declared length over the limit ends the request before its body is downloaded. A
            // value without leading digits is ignored here, and the count of received bytes below
            // still applies.
            if (end != length.c_str() && declared > request.maxBodyBytes) tooLarge = true;
          }
          return !tooLarge && keepGoing();
        },
        [&](const char* data, size_t length) {
          // Checked before appending, so `body` stays within the limit: with a limit of 10 and 8
          // bytes stored, a chunk of 2 is accepted and one of 3 is refused.
          if (body.size() + length > request.maxBodyBytes) {
            tooLarge = true;
            return false;
          }
          body.append(data, length);
          return keepGoing();
        },
        [&](uint64_t, uint64_t) { return keepGoing(); });

    const std::string what = request.url + ": ";
    // When a callback returns false, httplib reports only a cancellation, so the flags set by the
    // callbacks are looked at before its error code.
    if (tooLarge)
      return Failure(HttpError::TooLarge, what + "the body is larger than " +
                                              std::to_string(request.maxBodyBytes) + " bytes");
    if (canceled) return Failure(HttpError::Canceled, what + "the client shut down");
    // A socket time-out may fire slightly before the deadline, so the last twentieth counts as
    // late: with 10 seconds, a read failure after 9.5 seconds is a Timeout, one after 3 seconds a
    // Read error.
    const bool late = timedOut || Clock::now() >= deadline - timeout / 20;
    httplib::Error error = result.error();
    if (error != httplib::Error::Success || !result) {
      std::string detail = httplib::to_string(error);
      switch (error) {
        case httplib::Error::ConnectionTimeout:
          return Failure(HttpError::Timeout, what + "no connection within the time-out");
        case httplib::Error::Read:
        case httplib::Error::Canceled:
        case httplib::Error::Unknown:
          // httplib reports a read that timed out as a plain read failure.
          if (late) return Failure(HttpError::Timeout, what + "no answer within the time-out");
          return Failure(HttpError::Read, what + detail);
        case httplib::Error::Connection:
          return Failure(late ? HttpError::Timeout : HttpError::Connection, what + detail);
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
        case httplib::Error::SSLServerVerification:
          return Failure(HttpError::Tls, what + detail);
        default:
          return Failure(HttpError::Other, what + detail);
      }
    }
    // Any status that arrives counts as an answer: a 404 has error None and status 404, and only
    // ok() tells it from a success.
    HttpResponse response;
    response.status = result->status;
    response.contentType = result->get_header_value("Content-Type");
    response.body = std::move(body);
    return response;
  } catch (const std::exception& e) {
    return Failure(HttpError::Other, request.url + ": " + e.what());
  } catch (...) {
    return Failure(HttpError::Other, request.url + ": unexpected failure");
  }
}

// The loop of one worker thread. `idle` counts the workers inside the wait and changes only under
// the mutex, since Get relies on it to decide whether to start another thread. On shutdown the
// worker leaves at once, even with jobs still queued, and their callbacks are not called.
void HttpClient::Impl::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex);
      ++idle;
      wake.wait(lock, [&] { return stopping || !jobs.empty(); });
      --idle;
      if (stopping) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    // Runs with the mutex released, so other workers and Get carry on during the transfer.
    HttpResponse response = Fetch(job.request);
    if (canceled) return;  // shutting down: the answer is dropped
    if (job.onDone)
      mainThread.Post([onDone = std::move(job.onDone), response = std::move(response)]() mutable {
        onDone(std::move(response));
      });
  }
}

HttpClient::HttpClient(MainThreadQueue& mainThread, int workers) : impl_(std::make_unique<Impl>()) {
  impl_->mainThread = mainThread.poster();
  // At least one worker must be allowed, or with a count of 0 queued jobs would wait forever.
  impl_->maxWorkers = std::max(1, workers);
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
    impl_->canceled = true;
    // Closes the sockets of requests in flight, so no worker waits out its time-out.
    for (httplib::Client* client : impl_->active) client->stop();
  }
  impl_->wake.notify_all();
  // Joined after the lock is released, because workers need the mutex to leave their wait and to
  // unregister their clients.
  for (std::thread& t : impl_->workers) t.join();
}

void HttpClient::Get(HttpRequest request, Callback onDone) {
  std::lock_guard lock(impl_->mutex);
  impl_->jobs.push_back({std::move(request), std::move(onDone)});
  // A woken worker still counts as idle until it gets the mutex back, so the count is compared
  // with the queue length, not with zero. With one idle worker, a first job starts no thread (1 <
  // 1 is false), but a second one queued right behind it does (1 < 2).
  if (impl_->idle < static_cast<int>(impl_->jobs.size()) &&
      static_cast<int>(impl_->workers.size()) < impl_->maxWorkers) {
    try {
      // The raw pointer stays valid because the destructor joins every worker before impl_ is
      // freed.
      impl_->workers.emplace_back([impl = impl_.get()] { impl->Work(); });
    } catch (const std::system_error& e) {
      // If other workers exist, the failed start is harmless: the job stays queued and one of them
      // takes it.
      if (impl_->workers.empty()) {
        // No thread at all to run it: answer with the failure instead of never answering.
        Impl::Job job = std::move(impl_->jobs.back());
        impl_->jobs.pop_back();
        impl_->mainThread.Post([job = std::move(job), why = std::string(e.what())]() mutable {
          if (job.onDone)
            job.onDone(Failure(HttpError::Other, job.request.url + ": no worker thread: " + why));
        });
        return;
      }
    }
  }
  impl_->wake.notify_one();
}

// Uses no worker, so it does not count towards the worker limit.
HttpResponse HttpClient::GetNow(const HttpRequest& request) { return impl_->Fetch(request); }

}  // namespace engine
