#pragma once

#include <memory>

#include "platform/services/IHttpClient.h"

namespace engine {

class MainThreadQueue;

// HTTP and HTTPS on libcurl, with up to `workers` requests at a time on worker threads;
// answers go to the main thread through the queue. Follows up to 5 redirects, to http and
// https only. The time-out bounds the connect and the whole exchange, and a server sending
// under a byte a second for that long is dropped; the headers of an answer may take 64 KB. A
// body (or a declared Content-Length) past the request's limit, counted after gzip or deflate
// is undone, ends the download with TooLarge. Certificates are checked. Destroying the client
// cuts the requests in flight short and drops their answers.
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
