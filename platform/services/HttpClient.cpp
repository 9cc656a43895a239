/*
 * Fetches web addresses with libcurl, using one easy and one multi handle per request. Get queues
 * a job and starts worker threads as needed; a worker takes the job, runs Fetch and posts the
 * callback with its answer to the main thread, while GetNow runs the same Fetch on the calling
 * thread. Fetch checks the address, sets up the transfer and drives it in a loop that shutdown can
 * interrupt. One mutex guards the queue, the idle count and the set of running transfers. The
 * destructor raises the stop flags under it, wakes the threads and joins them before the shared
 * state goes.
 */
#include "platform/services/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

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
  std::string origin;  // scheme://host:port
  std::string target;  // path and query
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `text` is lowered, so `prefix` must be given in lower case.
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
  target = target.substr(0, target.find('#'));
  if (authority.find('@') != std::string_view::npos) {
    why = "credentials in the address are not supported";
    return std::nullopt;
  }
  std::string_view host = authority;
  std::string_view port;
  // An IPv6 host has colons of its own, so the port is looked for only after the bracket:
  // "[::1]:8080" gives the host "[::1]" and the port "8080".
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
  // An empty port, as in "host:", keeps the scheme's default. The length and digit checks come
  // first because std::stoi throws on text that is no number or does not fit an int.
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

constexpr long kMaxRedirects = 5;
constexpr size_t kMaxHeaderBytes = 64u << 10;  // all header lines of every answer together

// Fetch can run on several threads at once, so the process-wide set-up of libcurl goes through
// call_once.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the callbacks of one transfer share.
struct Transfer {
  const HttpRequest* request;
  std::string body;
  size_t headerBytes = 0;
  bool tooLarge = false;
  bool headersTooLarge = false;
};

// Returning fewer bytes than were handed over makes libcurl abort the transfer; the flag tells
// Fetch why. With a limit of 10 and 8 bytes held, a piece of 2 is taken and a piece of 3 is
// refused whole.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t length = size * count;
  // Counted after decoding, so a small compressed body cannot unpack past the limit.
  if (t->body.size() + length > t->request->maxBodyBytes) {
    t->tooLarge = true;
    return 0;
  }
  t->body.append(data, length);
  return length;
}

// Keeps no header text, only the running total, which is not reset between redirects.
size_t OnHeader(char*, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t length = size * count;
  t->headerBytes += length;
  if (t->headerBytes > kMaxHeaderBytes) {
    t->headersTooLarge = true;
    return 0;
  }
  return length;
}

// Codes without a case, such as too many redirects, become Other. An abort by OnBody or OnHeader
// would land there too, so Fetch looks at the Transfer flags before it calls this.
HttpError ErrorOf(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::Timeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return HttpError::Connection;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return HttpError::InvalidUrl;
    case CURLE_FILESIZE_EXCEEDED:
      return HttpError::TooLarge;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_INITFAILED:
      return HttpError::Tls;
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return HttpError::Read;
    default:
      return HttpError::Other;
  }
}

}  // namespace

// State shared by the client and its workers. `canceled` is atomic because the transfer loop reads
// it without the mutex; `stopping` is read and written under it.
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
  // Workers now waiting for a job; Get compares this with the queue length to decide whether to
  // start another.
  int idle = 0;
  bool stopping = false;
  std::atomic<bool> canceled{false};
  std::set<CURLM*> active;  // woken on shutdown, so no transfer waits out its time-out

  HttpResponse Fetch(const HttpRequest& request);
  void Work();
};

HttpResponse HttpClient::Impl::Fetch(const HttpRequest& request) {
  std::string why;
  std::optional<Url> url = ParseUrl(request.url, why);
  if (!url) return Failure(HttpError::InvalidUrl, request.url + ": " + why);
  const std::string what = request.url + ": ";

  double seconds = request.timeoutSeconds;
  if (!(seconds > 0.001)) seconds = 0.001;  // also catches NaN
  seconds = std::min(seconds, 3600.0);
  // 2.5 seconds becomes 2500. The floor of 1 matters because libcurl takes 0 as no time-out at
  // all.
  const long timeoutMs = std::max(1L, std::lround(seconds * 1000));

  GlobalInit();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(),
                                                              curl_multi_cleanup);
  if (!easy || !multi) return Failure(HttpError::Other, what + "cannot start a transfer");
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
  for (const auto& [name, value] : request.headers) {
    // A line break in a header would smuggle in another header.
    if ((name + value).find_first_of("\r\n") != std::string::npos)
      return Failure(HttpError::Other, what + "a header holds a line break");
    // The append returns the head of the list, which stays the same after the first entry. The old
    // pointer is therefore released before the reset, or the list would be freed while in use; on
    // failure `headers` still owns what was built.
    curl_slist* grown = curl_slist_append(headers.get(), (name + ": " + value).c_str());
    if (!grown) return Failure(HttpError::Other, what + "out of memory");
    headers.release();
    headers.reset(grown);
  }

  // libcurl keeps plain pointers to this, to the error buffer and to the header list, so they must
  // outlive the transfer.
  Transfer transfer{&request};
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* h = easy.get();
  const std::string target = url->origin + url->target;
  curl_easy_setopt(h, CURLOPT_URL, target.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // A server trickling bytes is dropped once it sends under 1 byte/s for the time-out.
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Counted in whole seconds, where 0 would switch the check off: 2500 ms gives 2, and 400 ms is
  // raised from 0 to 1.
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, timeoutMs / 1000));
  // Stops early on a declared length over the limit; OnBody catches bodies that declare none or
  // grow when decoded.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");  // gzip and deflate, decoded
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for time-outs, which does not work well with several threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
  if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

  {
    // Checking `stopping` and registering under one lock leaves no gap: either the destructor
    // finds this handle and wakes it, or the transfer never starts.
    std::lock_guard lock(mutex);
    if (stopping) return Failure(HttpError::Canceled, what + "the client shut down");
    active.insert(multi.get());
  }
  // Declared after `multi`, so it is destroyed first on every return path, and the destructor of
  // the client cannot wake a handle that is already freed.
  struct Unregister {
    Impl& impl;
    CURLM* multi;
    ~Unregister() {
      std::lock_guard lock(impl.mutex);
      impl.active.erase(multi);
    }
  } unregister{*this, multi.get()};

  curl_multi_add_handle(multi.get(), h);
  CURLcode result = CURLE_OK;
  bool done = false;
  // Each round moves the transfer on, collects its result if it has ended, and otherwise sleeps
  // until there is network activity, a wake-up or one second has passed. A wake-up sent before the
  // poll begins makes that poll return at once, so it is not lost.
  while (!done && !canceled) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued))
      if (message->msg == CURLMSG_DONE) {
        result = message->data.result;
        done = true;
      }
    if (!done && running == 0) break;
    if (!done) curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
  }
  curl_multi_remove_handle(multi.get(), h);

  // The order matters: a shutdown wins over any result, and the size flags come before the general
  // code, since libcurl reports those aborts merely as a write error.
  if (canceled) return Failure(HttpError::Canceled, what + "the client shut down");
  if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
    return Failure(HttpError::TooLarge, what + "the body is larger than " +
                                            std::to_string(request.maxBodyBytes) + " bytes");
  if (transfer.headersTooLarge)
    return Failure(HttpError::Read, what + "the headers are larger than " +
                                        std::to_string(kMaxHeaderBytes >> 10) + " KB");
  if (result != CURLE_OK) {
    // The buffer stays empty when libcurl has no detail to give; the general text for the code is
    // used then.
    std::string detail = *errorText ? errorText : curl_easy_strerror(result);
    if (result == CURLE_OPERATION_TIMEDOUT)
      detail = "no answer within the time-out (" + detail + ")";
    return Failure(ErrorOf(result), what + detail);
  }
  // An HTTP status such as 404 is still an answer, with error None; the caller tells success apart
  // with ok().
  HttpResponse response;
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  char* type = nullptr;
  // The string belongs to the easy handle, so it is copied before the handle is freed.
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
    response.contentType = type;
  response.body = std::move(transfer.body);
  return response;
}

void HttpClient::Impl::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex);
      ++idle;
      // The condition is tested before sleeping, so a job queued before this worker got here is
      // found without a notification.
      wake.wait(lock, [&] { return stopping || !jobs.empty(); });
      --idle;
      // Tested before the queue, so jobs still waiting at shutdown are dropped without an answer.
      if (stopping) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    HttpResponse response = Fetch(job.request);
    if (canceled) return;  // shutting down: the answer is dropped
    // Without a callback the request is still made, but nothing is posted. The posted function
    // owns the callback and the response and does not refer to the client.
    if (job.onDone)
      mainThread.Post([onDone = std::move(job.onDone), response = std::move(response)]() mutable {
        onDone(std::move(response));
      });
  }
}

HttpClient::HttpClient(MainThreadQueue& mainThread, int workers) : impl_(std::make_unique<Impl>()) {
  impl_->mainThread = mainThread.poster();
  // Zero or a negative count gives one worker. Threads start only in Get.
  impl_->maxWorkers = std::max(1, workers);
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
    impl_->canceled = true;
    // Wakes the transfers in flight, which see `canceled` and stop at once.
    for (CURLM* multi : impl_->active) curl_multi_wakeup(multi);
  }
  impl_->wake.notify_all();
  // Joined with the mutex free, because the workers need it to unregister their transfers and to
  // leave the wait. A GetNow on another thread is not waited for and must have returned before
  // this.
  for (std::thread& t : impl_->workers) t.join();
}

void HttpClient::Get(HttpRequest request, Callback onDone) {
  std::lock_guard lock(impl_->mutex);
  impl_->jobs.push_back({std::move(request), std::move(onDone)});
  // Adds a worker only when the waiting ones cannot cover the queue: with 2 idle, a second queued
  // job starts none, while a third does if the pool is below its maximum.
  if (impl_->idle < static_cast<int>(impl_->jobs.size()) &&
      static_cast<int>(impl_->workers.size()) < impl_->maxWorkers) {
    try {
      impl_->workers.emplace_back([impl = impl_.get()] { impl->Work(); });
    } catch (const std::system_error& e) {
      // If other workers exist, the job stays in the queue for one of them.
      if (impl_->workers.empty()) {
        // No thread at all to run it: answer with the failure instead of never answering.
        Impl::Job job = std::move(impl_->jobs.back());
        impl_->jobs.pop_back();
        // Posted rather than called here, so the callback runs from the main thread's queue as
        // usual and not under the mutex, which a further Get inside it would need.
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

// Takes no worker and does not count towards their maximum.
HttpResponse HttpClient::GetNow(const HttpRequest& request) { return impl_->Fetch(request); }

}  // namespace engine
