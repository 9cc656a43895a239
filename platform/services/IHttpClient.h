#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpError {
  None,
  InvalidUrl,  // not an http or https address
  Connection,  // refused, unreachable, name not found
  Timeout,     // no answer within the request's time-out
  TooLarge,    // the body is longer than the request allows
  Tls,         // TLS handshake or certificate check failed
  Read,        // the connection broke while reading
  Canceled,    // the client was shut down
  Other,
};

const char* ToString(HttpError error);

struct HttpRequest {
  std::string url;  // http:// or https://
  // Bounds connecting, each read and the whole exchange.
  double timeoutSeconds = 10.0;
  size_t maxBodyBytes = 8u << 20;
  std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpResponse {
  HttpError error = HttpError::None;
  std::string errorMessage;  // for logs; empty without an error
  int status = 0;            // 0 unless an answer arrived
  std::string contentType;
  std::string body;

  bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
};

// HTTP GET for the game's downloads. Failures come back as results, never as exceptions.
class IHttpClient {
 public:
  using Callback = std::function<void(HttpResponse)>;
  virtual ~IHttpClient() = default;
  // Answers on the main thread, on a later frame.
  virtual void Get(HttpRequest request, Callback onDone) = 0;
  // Blocks the calling thread until the answer; for worker threads and tools.
  virtual HttpResponse GetNow(const HttpRequest& request) = 0;
};

}  // namespace engine
