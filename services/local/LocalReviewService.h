#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/services/IReviewService.h"

namespace engine {
class GameObject;
}

// The desktop's in-app review. A request is recorded and answered with a fresh token; a launch
// with that token shows a review card the window draws (five stars, submit or not now) and
// completes when the player closes it. Without a window (`interactive` false) a launch
// completes at once. Every request, launch and rating is appended to reviews.jsonl in the data
// folder (nothing is written when the folder is empty).
class LocalReviewService : public engine::IReviewService {
 public:
  LocalReviewService(std::filesystem::path dataDir, bool interactive);
  ~LocalReviewService() override;

  void RequestReviewFlow(
      std::function<void(engine::ReviewErrorCode, engine::ReviewInfo)> onDone) override;
  void LaunchReviewFlow(const engine::ReviewInfo& info,
                        std::function<void(engine::ReviewErrorCode)> onDone) override;

  int requests() const { return requests_; }
  int launches() const { return launches_; }
  // The stars given on the last card closed with submit; 0 before.
  int lastStars() const { return lastStars_; }
  bool showingCard() const { return card_.get() != nullptr; }
  // What the card's buttons do; the driver and tests press them too. No card: nothing.
  void SubmitCard(int stars);
  void DismissCard();

  static constexpr const char* kFileName = "reviews.jsonl";
  static constexpr int kCardSortingOrder = 230;  // over the wait overlay

 private:
  void Record(const std::string& event, int64_t token, int stars = -1);
  void CloseCard(int stars);

  std::filesystem::path file_;
  bool interactive_;
  int requests_ = 0;
  int launches_ = 0;
  int lastStars_ = 0;
  int64_t issued_ = 0;  // the newest token handed out
  // Cards reach the service through this; it expires with the service.
  std::shared_ptr<LocalReviewService*> self_ = std::make_shared<LocalReviewService*>(this);
  engine::Ref<engine::GameObject> card_;
  std::function<void(engine::ReviewErrorCode)> pending_;
  int64_t pendingToken_ = 0;
};
