#pragma once

#include <memory>

#include "platform/services/IHttpClient.h"

namespace engine {

class MainThreadQueue;

// HTTP and HTTPS on cpp-httplib, with up to `workers` requests at a time on worker threads;
// answers go to the main thread through the queue. Follows redirects. The time-out bounds
// the connect, every read and the whole exchange; a body (or a declared Content-Length) past
// the request's limit ends the download with TooLarge. Destroying the client cuts the
// requests in flight short and drops their answers.
class HttpClient : public IHttpClient {
 public:
  explicit HttpClient(MainThreadQueue& mainThread, int workers = 4);
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void Get(HttpRequest request, Callback onDone) override;
  HttpResponse GetNow(const HttpRequest& request) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
