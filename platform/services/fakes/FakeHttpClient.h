#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/IHttpClient.h"
#include "platform/services/fakes/FakeAnswers.h"

namespace engine {

// Answers each address with the response scripted for it (a body past the request's limit
// gives TooLarge, as the real client does); unscripted addresses fail with Connection.
class FakeHttpClient : public IHttpClient {
 public:
  std::vector<HttpRequest> requests;
  FakeAnswers answers;

  void Respond(const std::string& url, HttpResponse response) {
    responses_[url] = std::move(response);
  }
  void RespondOk(const std::string& url, std::string body,
                 std::string contentType = "application/json");
  void Fail(const std::string& url, HttpError error);

  void Get(HttpRequest request, Callback onDone) override;
  HttpResponse GetNow(const HttpRequest& request) override;

 private:
  HttpResponse Answer(const HttpRequest& request) const;
  std::map<std::string, HttpResponse> responses_;
};

}  // namespace engine
