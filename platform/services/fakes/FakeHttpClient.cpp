/*
 * Looks up a scripted response by the exact URL, query string included, and delivers it by
 * callback or as a return value.
 */
#include "platform/services/fakes/FakeHttpClient.h"

namespace engine {

void FakeHttpClient::RespondOk(const std::string& url, std::string body, std::string contentType) {
  HttpResponse r;
  r.status = 200;
  r.body = std::move(body);
  r.contentType = std::move(contentType);
  responses_[url] = std::move(r);
}

void FakeHttpClient::Fail(const std::string& url, HttpError error) {
  HttpResponse r;
  r.error = error;
  r.errorMessage = url + ": " + ToString(error);
  responses_[url] = std::move(r);
}

HttpResponse FakeHttpClient::Answer(const HttpRequest& request) const {
  auto it = responses_.find(request.url);
  if (it == responses_.end()) {
    HttpResponse r;
    r.error = HttpError::Connection;
    r.errorMessage = request.url + ": no answer scripted";
    return r;
  }
  // The limit is inclusive: with maxBodyBytes 10, a 10-byte body passes and an 11-byte one gives
  // TooLarge without the body.
  if (it->second.body.size() > request.maxBodyBytes) {
    HttpResponse r;
    r.error = HttpError::TooLarge;
    r.errorMessage = request.url + ": the body is larger than " +
                     std::to_string(request.maxBodyBytes) + " bytes";
    return r;
  }
  return it->second;
}

void FakeHttpClient::Get(HttpRequest request, Callback onDone) {
  requests.push_back(request);
  // Chosen at the call, so scripting the URL again while the answer is held does not alter it.
  HttpResponse response = Answer(request);
  answers.Answer([onDone, response] {
    if (onDone) onDone(response);
  });
}

// Bypasses `answers`, so it returns at once even when they are held.
HttpResponse FakeHttpClient::GetNow(const HttpRequest& request) {
  requests.push_back(request);
  return Answer(request);
}

}  // namespace engine
