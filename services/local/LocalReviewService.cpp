/*
 * Plays the review flow on a desktop and logs each step as a line of JSON. A request hands out a
 * numbered token; a launch checks that token, then either completes at once or shows a card and
 * keeps the caller's callback. The card's buttons come back through SubmitCard or DismissCard,
 * which both end in CloseCard, where the outcome is recorded, the card destroyed and the callback
 * run.
 */
#include "services/local/LocalReviewService.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/UiFactory.h"
#include "ui/framework/UiSprites.h"

namespace {
namespace s = engine::sprites;

// The card's five stars and its two buttons; it reports through the service while that lives.
class ReviewCard : public engine::Component {
 public:
  // Locking this keeps only the shared pointer cell alive, not the service itself, so it tells
  // whether the service exists but does not prolong its life.
  std::weak_ptr<LocalReviewService*> service;
  std::vector<engine::Ref<engine::Image>> stars;
  // Stays 0 until a star is pressed, and submitting then records a rating of 0 stars.
  int chosen = 0;

  // Choose(3) fills the stars at indexes 0 to 2 and empties 3 and 4, so pressing a lower star
  // takes the rating back down.
  void Choose(int count) {
    chosen = count;
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
      if (engine::Image* image = stars[i].get())
        image->SetSprite(UiSprites::Get(i < count ? s::kStar : s::kStarEmpty));
  }
  void Submit() {
    if (auto owner = service.lock()) (*owner)->SubmitCard(chosen);
  }
  void Dismiss() {
    if (auto owner = service.lock()) (*owner)->DismissCard();
  }
};

engine::GameObject* BuildCard(std::weak_ptr<LocalReviewService*> service) {
  engine::Canvas* canvas =
      UiFactory::RootCanvas("ReviewCard", LocalReviewService::kCardSortingOrder);
  engine::Transform* root = canvas->transform();
  auto* card = canvas->gameObject()->AddComponent<ReviewCard>();
  card->service = std::move(service);
  UiFactory::Dimmer(root, 0.5f);
  engine::Image* panel =
      UiFactory::Image(root, "Panel", s::kPanel, UiLayout::At({0.5f, 0.5f}, {0, 0}, {900, 760}));
  engine::Transform* p = panel->transform();
  UiFactory::Label(p, "Title", "Rate quorra", UiLayout::At({0.5f, 1.0f}, {0, -90}, {800, 110}), 68,
                   UiFactory::Ink());
  UiFactory::Label(p, "Store", "com.zeredevu.quorra",
                   UiLayout::At({0.5f, 1.0f}, {0, -180}, {800, 70}), 40, UiFactory::Ink());
  for (int i = 0; i < 5; ++i) {
    // The star centres fall at x = -300, -150, 0, 150 and 300; at 130 wide they leave gaps of 20.
    engine::Button* b =
        UiFactory::Button(p, "Star" + std::to_string(i + 1), s::kStarEmpty,
                          UiLayout::At({0.5f, 0.5f}, {-300.0f + 150.0f * i, 20.0f}, {130, 130}));
    card->stars.push_back(b->GetComponent<engine::Image>());
    b->onClick.AddListener([card, i] { card->Choose(i + 1); });
  }
  engine::Button* submit =
      UiFactory::Button(p, "btnSubmit", s::kButtonGreen,
                        UiLayout::At({0.5f, 0.0f}, {190, 90}, {380, 140}), "Submit", 56);
  submit->onClick.AddListener([card] { card->Submit(); });
  engine::Button* later =
      UiFactory::Button(p, "btnNotNow", s::kButtonGrey,
                        UiLayout::At({0.5f, 0.0f}, {-190, 90}, {380, 140}), "Not now", 56);
  later->onClick.AddListener([card] { card->Dismiss(); });
  // The card outlives a scene change, so the launch waiting on it can still be completed.
  engine::DontDestroyOnLoad(canvas->gameObject());
  return canvas->gameObject();
}

}  // namespace

// An empty folder must give an empty path: joining it with the file name would yield a relative
// path and write to the working directory.
LocalReviewService::LocalReviewService(std::filesystem::path dataDir, bool interactive)
    : file_(dataDir.empty() ? std::filesystem::path() : dataDir / kFileName),
      interactive_(interactive) {}

// The card goes with the service, but only while an engine exists to destroy it. A callback still
// waiting is not run.
LocalReviewService::~LocalReviewService() {
  if (engine::GameObject* go = card_.get(); go && engine::Engine::HasCurrent()) engine::Destroy(go);
}

// Stars below 0 mean there is no rating and leave the key out, while 0 is written as a real
// rating.
void LocalReviewService::Record(const std::string& event, int64_t token, int stars) {
  if (file_.empty()) return;
  nlohmann::ordered_json line = {{"event", event},
                                 {"token", token},
                                 {"time", std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count()}};
  if (stars >= 0) line["stars"] = stars;
  std::ofstream out(file_, std::ios::app);
  out << line.dump() << '\n';
  if (!out) engine::Debug::LogWarning("LocalReviewService: cannot write " + file_.string());
}

void LocalReviewService::RequestReviewFlow(
    std::function<void(engine::ReviewErrorCode, engine::ReviewInfo)> onDone) {
  ++requests_;
  // Incremented before use, so the first token is 1 and 0 can never be valid.
  const int64_t token = ++issued_;
  Record("request", token);
  if (onDone) onDone(engine::ReviewErrorCode::NoError, engine::ReviewInfo{token});
}

void LocalReviewService::LaunchReviewFlow(const engine::ReviewInfo& info,
                                          std::function<void(engine::ReviewErrorCode)> onDone) {
  // The valid tokens are 1 up to the newest issued; after three requests, 0 and 4 are refused.
  if (info.token <= 0 || info.token > issued_) {
    if (onDone) onDone(engine::ReviewErrorCode::InvalidRequest);
    return;
  }
  if (card_) {  // one card at a time; the one on screen keeps its caller
    if (onDone) onDone(engine::ReviewErrorCode::ErrorLaunchingFlow);
    return;
  }
  ++launches_;
  Record("launch", info.token);
  // Tested after counting and recording, so a launch without a card still appears in the log and
  // in launches().
  if (!interactive_ || !engine::Engine::HasCurrent()) {
    if (onDone) onDone(engine::ReviewErrorCode::NoError);
    return;
  }
  pending_ = std::move(onDone);
  pendingToken_ = info.token;
  card_ = BuildCard(self_);
}

void LocalReviewService::SubmitCard(int stars) {
  if (!card_) return;
  lastStars_ = stars;
  CloseCard(stars);
}

void LocalReviewService::DismissCard() {
  if (card_) CloseCard(-1);
}

// Takes -1 for a dismissal, which Record turns into a line without stars.
void LocalReviewService::CloseCard(int stars) {
  Record(stars >= 0 ? "rated" : "dismissed", pendingToken_, stars);
  if (engine::GameObject* go = card_.get()) engine::Destroy(go);
  card_.reset();
  // The callback is moved out, and the card reference cleared, before it runs. It may launch
  // another review straight away: that launch then finds no card showing, and the callback it
  // stores in pending_ is not overwritten here.
  auto done = std::move(pending_);
  pending_ = nullptr;
  // The review service never tells the game what the player did.
  if (done) done(engine::ReviewErrorCode::NoError);
}
