/*
 * Runs the choice of a starting weapon: opening the screen computes one power bonus and draws two
 * weapon ids, and these stay fixed until the next opening. A tap on either offer goes through
 * Take, which grants at once or asks for a rewarded video, and both routes end in OnRewardWeapon.
 * That handler closes the screen, arms the hero and raises its power. Declining skips the hero and
 * only closes. Both exits finish in StartIntroduction.
 */
#include "ui/UiPickingWeapon.h"

#include "battle/LobbyManager.h"
#include "battle/PlayerController.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LunaroAdManager.h"
#include "services/SoundManager.h"

namespace {
::PlayerController* Hero() {
  LobbyManager* lm = LobbyManager::instance();
  return lm ? lm->PlayerController() : nullptr;
}

// AXE … SWORD: the kinds an offer is drawn from.
constexpr int kFirstKind = static_cast<int>(WeaponType::AXE);
constexpr int kLastKind = static_cast<int>(WeaponType::SWORD);
}  // namespace

void UiPickingWeapon::Start() {
  isShowAd = true;
  if (btnWeapon1) btnWeapon1->onClick.AddListener([this] { OnClickBtnWeapon1(); });
  if (btnWeapon2) btnWeapon2->onClick.AddListener([this] { OnClickBtnWeapon2(); });
  if (btnNoThanks) btnNoThanks->onClick.AddListener([this] { OnClickBtnNoThanks(); });
}

void UiPickingWeapon::Show(bool _isShown, bool isHideMain) {
  UICanvas::Show(_isShown, isHideMain);
  // Tests the base class's state after its Show has run, so closing keeps the current offer
  // untouched.
  if (isShow) Init();
}

void UiPickingWeapon::Init() {
  InitPower();
  RandomWeapons();
}

void UiPickingWeapon::InitPower() {
  ::PlayerController* hero = Hero();
  const int power = hero ? hero->CurrentPower() : 0;
  // Integer division drops the remainder: power 4 gives 1, power 12 gives 2. A missing hero counts
  // as power 0 and so also gives 1.
  buff = power < 5 ? 1 : power / 5;
  for (auto* label : {&powerText1, &powerText2})
    if (engine::Text* t = label->get()) t->SetText("+" + std::to_string(buff));
}

int UiPickingWeapon::GetRandomInt(WeaponType weaponType) const {
  switch (weaponType) {
    case WeaponType::AXE:
      return engine::Random::Range(axeMin, axeMax);
    case WeaponType::KNIFE:
      return engine::Random::Range(knifeMin, knifeMax);
    case WeaponType::HAMMER:
      return engine::Random::Range(hammerMin, hammerMax);
    case WeaponType::SWORD:
      return engine::Random::Range(swordMin, swordMax);
    default:
      return 0;
  }
}

void UiPickingWeapon::RandomWeapons() {
  // Range leaves out its upper bound, so the + 1 is what lets the last kind be drawn.
  const int t1 = engine::Random::Range(kFirstKind, kLastKind + 1);
  weapon1 = GetRandomInt(static_cast<WeaponType>(t1));
  lastIndex = t1;
  int t2 = engine::Random::Range(kFirstKind, kLastKind + 1);
  // An equal second draw moves on to the next kind, and from the last kind wraps to the first, so
  // the kinds differ without drawing again.
  if (t2 == lastIndex) t2 = t2 == kLastKind ? kFirstKind : t2 + 1;
  weapon2 = GetRandomInt(static_cast<WeaponType>(t2));
  ShowOffer(weaponImage1, weapon1);
  ShowOffer(weaponImage2, weapon2);
}

void UiPickingWeapon::ShowOffer(const engine::Ref<engine::Image>& image, int weapon) const {
  engine::Image* picture = image.get();
  // An id with no sprite leaves the old picture in place; the offer itself still stands.
  if (!picture || weapon < 0 || weapon >= static_cast<int>(listSprite.size())) return;
  picture->SetSprite(listSprite[weapon]);
}

void UiPickingWeapon::OnClickBtnWeapon1() { Take(1); }
void UiPickingWeapon::OnClickBtnWeapon2() { Take(2); }

void UiPickingWeapon::Take(int offer) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
  if (!isShowAd) return OnRewardWeapon(offer, 1);
  // The reply may come much later, so the callback holds a reference and checks it before touching
  // the screen.
  engine::Ref<UiPickingWeapon> self = this;
  LunaroAdManager::ShowAdsReward(
      [self, offer](int value) {
        if (UiPickingWeapon* screen = self.get()) screen->OnRewardWeapon(offer, value);
      },
      "video_reward_pickWeapon", true);
}

void UiPickingWeapon::OnRewardWeapon(int offer, int value) {
  if (value <= 0 && !isShow) return;
  // Closing does not draw again, so weapon1, weapon2 and buff below are still those of the offer
  // shown.
  Show(false, true);
  if (::PlayerController* hero = Hero()) {
    const int id = offer == 1 ? weapon1 : weapon2;
    hero->ChangeWeapon(hero->GetWeaponType(id), id);
    // The bonus is added to the power at this moment: a hero at 12 with a bonus of 2 ends at 14.
    hero->SetCurrentPower(hero->CurrentPower() + buff);
    hero->SetPowerText();
  }
  StartIntroduction();
}

void UiPickingWeapon::OnClickBtnNoThanks() {
  Show(false, true);
  StartIntroduction();
}

void UiPickingWeapon::StartIntroduction() {
  LobbyManager* lm = LobbyManager::instance();
  if (!lm) return;
  // The lobby manager runs the routine, because this screen has just been closed and should not
  // own it.
  if (lm->TowerType() == TowerType::VERTICAL)
    lm->StartCoroutine(lm->VerticalCameraIntroduceMap());
  else
    lm->StartCoroutine(lm->CameraIntroduceMap());
}
