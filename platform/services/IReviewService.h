#pragma once

#include <cstdint>
#include <functional>

namespace engine {

enum class ReviewErrorCode {
  NoError,
  PlayStoreNotFound,
  ErrorRequestingFlow,
  ErrorLaunchingFlow,
  InvalidRequest,
};

const char* ToString(ReviewErrorCode code);

// What a request hands to the launch.
struct ReviewInfo {
  int64_t token = 0;
};

// The in-app review: request a flow, then launch it. Answers arrive on the main thread.
class IReviewService {
 public:
  virtual ~IReviewService() = default;
  virtual void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> onDone) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info,
                                std::function<void(ReviewErrorCode)> onDone) = 0;
};

}  // namespace engine
