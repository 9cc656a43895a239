/*
 * Keeps the coin counter and the key slots in step with the player's profile. Start registers both
 * elements with the UI controller, subscribes to the store's actionUITop and writes the current
 * amounts without animation. From then on each event reads the new amount from the profile and
 * animates it: coins through one reused counting tween, keys by redrawing the slots and sliding
 * their row in and out.
 */
#include "ui/UiTop.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "progress/PlayerDataManager.h"
#include "ui/framework/UiController.h"
#include "ui/framework/UiSprites.h"

namespace {
constexpr float kCountSeconds = 0.3f;
constexpr int kKeySlots = 3;

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& go) {
  return go ? go->transform() : nullptr;
}

Profile& PlayerProfile() {
  static Profile fallback;  // stateless: the store behind it is what matters
  GameManager* gm = GameManager::Instance();
  return gm ? gm->Profile() : fallback;
}
}  // namespace

engine::Transform* UiTop::Coin() const { return TransformOf(coin); }
engine::Transform* UiTop::CoinImage() const { return TransformOf(coinImage); }
engine::Transform* UiTop::TransCoin() const { return TransformOf(transCoin); }

void UiTop::Start() {
  if (GameManager* gm = GameManager::Instance())
    if (UiController* ui = gm->UiController()) {
      ui->SetCounter(TypeItem::Coin, txtGold.get());
      ui->SetCounter(TypeItem::Key, objKey.get());
    }
  if (PlayerDataManager* store = PlayerDataManager::Instance())
    listenerId = store->actionUITop.Add([this](TypeItem type) { UpdateUIHaveAnim(type); });
  WriteCoin(PlayerProfile().GetGold());
  UpdateLayoutKey(false);
}

void UiTop::OnDestroy() {
  // The listener captures this, so it must not outlive the bar. An id of 0 stands for no
  // subscription.
  if (PlayerDataManager* store = PlayerDataManager::Instance(); store && listenerId)
    store->actionUITop.Remove(listenerId);
  listenerId = 0;
}

void UiTop::UpdateUIHaveAnim(TypeItem _type) {
  switch (_type) {
    case TypeItem::Key:
      UpdateLayoutKey(true);
      break;
    case TypeItem::Coin:
      SetTextCoin(PlayerProfile().GetGold());
      PlayAnimationScale(TransCoin());
      break;
  }
}

void UiTop::WriteCoin(int value) {
  if (txtGold) txtGold->SetText(std::to_string(value));
}

void UiTop::SetTextCoin(int _coin) {
  // The tween is built once and kept alive by SetAutoKill(false); later calls only give it new end
  // points.
  if (!tweenCoin.IsActive()) {
    tweenCoin = engine::Tweens::To(
                    this, [this] { return tmpCoin; },
                    [this](int value) {
                      tmpCoin = value;
                      WriteCoin(value);
                    },
                    _coin, kCountSeconds)
                    .SetAutoKill(false)
                    .OnComplete([this] {
                      // Reads the profile rather than _coin, because this callback is kept from
                      // the call that built the tween and would otherwise write that first total
                      // after every later count.
                      tmpCoin = PlayerProfile().GetGold();
                      WriteCoin(tmpCoin);
                    });
  }
  // Starts from the number last reached, so a gain in mid-count does not jump: at 120 on the way
  // to 150, a new total of 180 counts on from 120 to 180.
  tweenCoin.ChangeValues(tmpCoin, _coin).Play();
}

void UiTop::PlayAnimationScale(engine::Transform* target) {
  if (!target) return;
  // Grows for 0.1 s and shrinks for 0.05 s. The end scale is the absolute 1.0, so repeated pulses
  // do not add up.
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Scale(target, 1.4f, 0.1f))
      .Append(engine::Tweens::Scale(target, 1.0f, 0.05f));
}

void UiTop::UpdateLayoutKey(bool isAni) {
  for (auto& img : listImgKeys)
    if (img) img->SetSprite(UiSprites::KeyIcon(false));
  // All slots were emptied above, so lost keys disappear too. With 2 keys the first two slots
  // fill; with 5 the count is capped at 3, and a shorter image list ends the loop earlier.
  const int full = std::min(PlayerProfile().GetKey(), kKeySlots);
  for (int i = 0; i < full && i < static_cast<int>(listImgKeys.size()); ++i)
    if (listImgKeys[i]) listImgKeys[i]->SetSprite(UiSprites::KeyIcon(true));
  if (!isAni || !objKey) return;
  engine::RectTransform* row = objKey.get();
  // The row takes 1 s to slide in, rests for 1 s and takes 1 s to slide out again.
  engine::UiTweens::AnchorPosY(row, kKeyRowShownY, 1.0f).OnComplete([row] {
    engine::UiTweens::AnchorPosY(row, kKeyRowHiddenY, 1.0f).SetDelay(1.0f);
  });
}
