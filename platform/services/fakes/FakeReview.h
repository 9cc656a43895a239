/*
 * Plays the request and launch steps of a review, counting each call at once and passing its
 * scripted code through `answers`.
 */
#pragma once

#include "platform/services/IReviewService.h"
#include "platform/services/fakes/FakeAnswers.h"

namespace engine {

// An in-app review whose two steps answer with the scripted error codes.
class FakeReview : public IReviewService {
 public:
  FakeAnswers answers;
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  ReviewErrorCode launchError = ReviewErrorCode::NoError;
  int requests = 0;
  int launches = 0;
  ReviewInfo lastLaunched;

  void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> onDone) override {
    ++requests;
    // A successful request carries its own number, 1 for the first; a failing one carries 0. Set
    // requestError before the call, since the info is fixed here.
    ReviewInfo info{requestError == ReviewErrorCode::NoError ? requests : 0};
    answers.Answer([this, onDone, info] {
      if (onDone) onDone(requestError, info);
    });
  }
  void LaunchReviewFlow(const ReviewInfo& info,
                        std::function<void(ReviewErrorCode)> onDone) override {
    ++launches;
    // Kept even when launchError scripts a failure.
    lastLaunched = info;
    answers.Answer([this, onDone] {
      if (onDone) onDone(launchError);
    });
  }
};

}  // namespace engine
