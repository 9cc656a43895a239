/*
 * Runs one shop cell: Init fills it from a catalogue entry and shows the buttons that fit what the
 * player owns, and OnClickBehavior carries out the button pressed. Purchases, video counts and
 * equipping are written to the IDataSkin taken from the shop, while ownership is read from
 * PlayerDataManager. After such a change the cell asks the shop to reload the layout for its
 * equipment type rather than redrawing itself. Wire has to run before the first Init lays out the
 * buttons, and Init sees to that.
 */
#include "customisation/ItemSkinShop.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/GameManager.h"
#include "customisation/DataTextureSkin.h"
#include "customisation/ShopCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/IDataSkin.h"
#include "progress/PlayerDataManager.h"
#include "services/LunaroAdManager.h"
#include "services/SoundManager.h"

std::string ToString(TypeButtonBehavior behavior) {
  switch (behavior) {
    case TypeButtonBehavior::SPIN:
      return "SPIN";
    case TypeButtonBehavior::UNLOCK_BY_COIN:
      return "UNLOCK_BY_COIN";
    case TypeButtonBehavior::UNLOCK_BY_VIDEO:
      return "UNLOCK_BY_VIDEO";
    case TypeButtonBehavior::REMOVE:
      return "REMOVE";
    case TypeButtonBehavior::USE:
      return "USE";
  }
  // A value outside the enum comes out as its number, so 7 gives "7".
  return std::to_string(static_cast<int>(behavior));
}

namespace {
void PlaySoundButton() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
}

bool Owned(TypeEquipment kind, int id) {
  PlayerDataManager* store = PlayerDataManager::Instance();
  // Without a store nothing counts as owned, and the cell offers its unlock buttons.
  return store && store->GetUnlockSkin(kind, id);
}
}  // namespace

void ItemSkinShop::Awake() { Wire(); }

// Both Awake and Init call this, so the cell works whichever runs first. The `wired` flag keeps
// the listeners from being added twice, which would make one click act twice.
void ItemSkinShop::Wire() {
  if (wired) return;
  wired = true;
  if (!ImgBg) ImgBg = GetComponent<engine::Image>();
  // The base height is read from the SPIN button, index 0, while it still stands where the
  // template put it. StackButtons moves the buttons later, so reading it again then could give a
  // raised position.
  if (engine::Button* b = listBtnBehavior[0].get())
    if (auto* rt = engine::RectTransform::Of(b->gameObject()))
      lowestButtonY = rt->anchoredPosition().y;
  if (engine::Button* view = btnView.get()) view->onClick.AddListener([this] { OnClickView(); });
  for (int i = 0; i < kTypeButtonBehaviorCount; ++i)
    if (engine::Button* b = listBtnBehavior[i].get())
      b->onClick.AddListener([this, i] { OnClickBehavior(static_cast<TypeButtonBehavior>(i)); });
}

void ItemSkinShop::Init(const DataShop& data, ShopCharacter* shop) {
  Wire();
  shopCharacter = shop;
  dataShop = data;
  playerData = shop ? shop->DataSkin() : nullptr;
  // All buttons are hidden first, so a cell that is initialised again does not keep those of its
  // former state.
  for (auto& b : listBtnBehavior)
    if (b) b->gameObject()->SetActive(false);
  auto show = [this](TypeButtonBehavior behavior) {
    if (engine::Button* b = listBtnBehavior[static_cast<int>(behavior)].get())
      b->gameObject()->SetActive(true);
  };
  if (engine::Text* coin = txtCoin.get()) coin->SetText(std::to_string(data.numberCoinUnlock));
  if (engine::Image* img = icon.get())
    if (shop && shop->DataTextureSkin()) try {
        img->SetSprite(shop->DataTextureSkin()->GetIcon(typeEquipment, data.idSkin));
      } catch (const std::out_of_range& e) {
        engine::Debug::LogError(name() + ": " + e.what());
      }
  // Equipped needs ownership as well as a matching id: an item whose id merely equals the stored
  // one is not marked as worn.
  const bool equipped = Owned(typeEquipment, data.idSkin) && playerData &&
                        playerData->GetIdEquipSkin(typeEquipment) == data.idSkin;
  if (engine::Image* bg = ImgBg.get())
    if (spriteBackgrounds.size() > 1) bg->SetSprite(spriteBackgrounds[equipped ? 1 : 0]);
  // An owned item shows one button, REMOVE or USE, and the unlock flags below no longer matter.
  if (Owned(typeEquipment, data.idSkin)) {
    show(equipped ? TypeButtonBehavior::REMOVE : TypeButtonBehavior::USE);
    StackButtons();
    return;
  }
  // The flags are tested one by one because an item can have several ways to unlock; COIN and
  // VIDEO together show two buttons.
  if (HasFlag(data.typeUnlock, TypeUnlockSkin::SPIN)) show(TypeButtonBehavior::SPIN);
  if (HasFlag(data.typeUnlock, TypeUnlockSkin::COIN)) show(TypeButtonBehavior::UNLOCK_BY_COIN);
  if (HasFlag(data.typeUnlock, TypeUnlockSkin::VIDEO)) {
    show(TypeButtonBehavior::UNLOCK_BY_VIDEO);
    // Progress is shown as watched over needed: one video of three reads "1/3".
    const int watched = playerData ? playerData->GetVideoSkinCount(typeEquipment, data.idSkin) : 0;
    if (engine::Text* video = txtVideo.get())
      video->SetText(fmt::format("{0}/{1}", watched, data.numberVideoUnlock));
  }
  StackButtons();
}

void ItemSkinShop::StackButtons() {
  // Without a positive spacing the buttons stay where the template placed them.
  if (buttonSpacing <= 0.0f) return;
  // Hidden buttons take no room. With lowestButtonY 10 and a spacing of 60, shown coin and video
  // buttons land at 10 and 70; if only the video button is shown, it lands at 10.
  float y = lowestButtonY;
  // The coin price sits lowest, then the videos, then the wheel.
  for (int i : {1, 2, 0, 3, 4})
    if (engine::Button* b = listBtnBehavior[i].get(); b && b->gameObject()->activeSelf())
      if (auto* rt = engine::RectTransform::Of(b->gameObject())) {
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
        y += buttonSpacing;
      }
}

bool ItemSkinShop::IsShown(TypeButtonBehavior behavior) const {
  const engine::Button* b = listBtnBehavior[static_cast<int>(behavior)].get();
  // Reads the button's own active flag, so the answer does not change when a parent is hidden.
  return b && b->gameObject()->activeSelf();
}

void ItemSkinShop::Preview() {
  if (ShopCharacter* shop = shopCharacter.get()) shop->Preview(typeEquipment, dataShop.idSkin);
}

void ItemSkinShop::Reload() {
  if (ShopCharacter* shop = shopCharacter.get()) shop->ReloadLayout(typeEquipment);
}

void ItemSkinShop::OnClickView() {
  PlaySoundButton();
  Preview();
}

void ItemSkinShop::OnClickBehavior(TypeButtonBehavior behavior) {
  PlaySoundButton();
  ShopCharacter* shop = shopCharacter.get();
  if (!shop || !playerData) return;
  const int id = dataShop.idSkin;
  switch (behavior) {
    case TypeButtonBehavior::SPIN:
      shop->OnBackPressed();
      shop->OpenLuckyWheel();
      return;
    case TypeButtonBehavior::UNLOCK_BY_COIN: {
      GameManager* gm = GameManager::Instance();
      // A missing GameManager is handled like too little gold: nothing is unlocked or charged. A
      // balance equal to the price is enough.
      if (!gm || gm->Profile().GetGold() < dataShop.numberCoinUnlock) {
        shop->NotifyNotEnoughGold(transform());
        return;
      }
      playerData->SetUnlockSkin(typeEquipment, id);
      gm->Profile().AddGold(-dataShop.numberCoinUnlock, "shop_skin_" + ::ToString(typeEquipment));
      Preview();
      Reload();
      Celebrate();
      return;
    }
    case TypeButtonBehavior::UNLOCK_BY_VIDEO: {
      // The cell is held by handle: it may be gone when the reward arrives.
      engine::Ref<ItemSkinShop> self(this);
      LunaroAdManager::ShowAdsReward(
          [self](int) {
            if (ItemSkinShop* cell = self.get()) cell->OnReward();
          },
          "video_shop_" + ::ToString(typeEquipment), true);
      return;
    }
    case TypeButtonBehavior::REMOVE:
      // Skins and armour fall back to the starting item 0. Hats and pets have no starting
      // item: equipping 0 would hand out hat or pet 0 unbought, so they go back to none.
      playerData->SetIdEquipSkin(typeEquipment, typeEquipment == ::TypeEquipment::Weapon ||
                                                        typeEquipment == ::TypeEquipment::Pet
                                                    ? -1
                                                    : 0);
      // Preview is not used here, because it would pass on this cell's own item, the one just
      // taken off.
      shop->DressLobbyHero();
      Reload();
      return;
    case TypeButtonBehavior::USE:
      playerData->SetIdEquipSkin(typeEquipment, id);
      OnClickView();
      Reload();
      return;
  }
}

// Counts one finished video and unlocks the item when the target is met. With numberVideoUnlock 3
// and two already counted, 2 + 1 >= 3 unlocks; with one counted, only the count goes up to 2.
void ItemSkinShop::OnReward() {
  if (!playerData) return;
  const int id = dataShop.idSkin;
  const int n = playerData->GetVideoSkinCount(typeEquipment, id);
  const bool unlocked = n + 1 >= dataShop.numberVideoUnlock;
  if (unlocked) playerData->SetUnlockSkin(typeEquipment, id);
  playerData->SetVideoSkinCount(typeEquipment, id, n + 1);
  Preview();
  // Reload comes after both the unlock and the count are stored, so cells filled again by it can
  // show the new state.
  Reload();
  if (unlocked) Celebrate();
}

void ItemSkinShop::Celebrate() {
  if (SoundManager* s = SoundManager::Instance()) s->PlayFxSound(SoundManager::GameSound::Coin);
  engine::Transform* t = transform();
  // A pop still running is stopped and the scale put back to 1 first; otherwise a quick second pop
  // would start from a half-punched size.
  engine::Tweens::Kill(t);
  t->SetLocalScale(glm::vec3(1.0f));
  engine::Tweens::PunchScale(t, {0.12f, 0.12f, 0.0f}, 0.35f, 6);
}
