/*
 * Sets up the dancers for the win screen. Awake prepares both skin changers; each Init then hides
 * every figure, dresses the hero that fits the level type and shows that hero with any partners.
 * lastIndex carries over from one Init to the next, so that the princess changes her dance.
 */
#include "battle/EndgameWinController.h"

#include "battle/BattleLevel.h"
#include "customisation/SkinChangerStick.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "services/SoundManager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& figure, bool shown) {
  if (engine::GameObject* go = figure.get()) go->SetActive(shown);
}

void Dress(const engine::Ref<SkinChangerStick>& changer) {
  if (SkinChangerStick* c = changer.get()) c->Init();
}

void SetDance(const engine::Ref<engine::Animator>& animator, float dance) {
  if (engine::Animator* a = animator.get()) a->SetFloat("danceIndex", dance);
}

void PlayWinLoop() {
  if (SoundManager* s = SoundManager::Instance())
    s->PlayFxSound(SoundManager::GameSound::GirlWinLoop);
}

float RandomHeroDance() { return static_cast<float>(engine::Random::Range(1, 8)); }
}  // namespace

int EndgameWinController::NextPrincessDance(int drawn, int last) {
  // With 4 drawn after 4 the result is 5; with 5 drawn after 4 it stays 5.
  if (drawn != last) return drawn;
  return drawn == 6 ? 3 : drawn + 1;
}

void EndgameWinController::Awake() {
  if (SkinChangerStick* c = skinChanger.get()) c->InitMPB();
  if (SkinChangerStick* c = skinChangerMiddle.get()) c->InitMPB();
}

void EndgameWinController::Disable() {
  Show(PlayerLeft, false);
  Show(Princess, false);
  Show(PlayerMiddle, false);
  Show(ThreeSome1, false);
  Show(ThreeSome2, false);
}

void EndgameWinController::Init() {
  gameObject()->SetActive(true);
  Disable();
  BattleLevel* lm = BattleLevel::instance();
  // With no level the type counts as ENEMIES, which leads to the hero alone.
  const GameplayType type = lm ? lm->GameplayType() : GameplayType::ENEMIES;
  if (type == GameplayType::PRINCESS) {
    Dress(skinChanger);
    Show(PlayerLeft, true);
    SetDance(playerAnimatorleft, RandomHeroDance());
    Show(Princess, true);
    // lastIndex starts at 0, outside the princess's dances, so the first draw is never taken for a
    // repeat.
    lastIndex = NextPrincessDance(engine::Random::Range(3, 7), lastIndex);
    if (engine::Animator* a = princessAnimator.get()) {
      a->SetFloat("winIndex", static_cast<float>(lastIndex));
      a->SetTrigger("isWin");
    }
    PlayWinLoop();
    return;
  }
  Dress(skinChangerMiddle);
  Show(PlayerMiddle, true);
  // A hero alone gets the fixed dance 1 and no win loop sound; only the scenes with girls go on
  // from here.
  if (type != GameplayType::SLAPGIRL) {
    SetDance(playerAnimatormiddle, 1.0f);
    return;
  }
  SetDance(playerAnimatormiddle, RandomHeroDance());
  for (const auto& [girl, animator] :
       {std::pair{ThreeSome1, ThreeSome1Anim}, std::pair{ThreeSome2, ThreeSome2Anim}}) {
    Show(girl, true);
    // Both girls get the same dance, while the hero's is drawn at random.
    SetDance(animator, 6.0f);
    if (engine::Animator* a = animator.get()) a->SetTrigger("isDance");
  }
  PlayWinLoop();
}
