/*
 * Builds four looping hand-and-arrow animations from one recipe, differing only in where the hand
 * travels. Start creates them all before any hint can be shown, and leaves them rewound with their
 * groups hidden. After that each public pair of calls switches one group on and plays its
 * sequence, or rewinds the sequence and switches the group off.
 */
#include "ui/UiTutorial.h"

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace {
using Move = std::function<engine::Tween(engine::Transform*)>;

// The hint recipe: the hand grows in, moves while the arrow fills behind it, grows on as both
// fade out, then a pause; looped for ever and rewound until the hint is shown.
engine::Sequence BuildHint(engine::GameObject* hand, engine::GameObject* arrow, const Move& move) {
  engine::Sequence s = engine::Tweens::NewSequence();
  // Without a hand the hint is an empty sequence that never gets its loop settings; a missing
  // arrow or image only drops the steps that need it.
  if (!hand) return s;
  engine::Transform* h = hand->transform();
  auto* handImage = hand->GetComponent<engine::Image>();
  auto* arrowImage = arrow ? arrow->GetComponent<engine::Image>() : nullptr;
  // The hand starts transparent, so each loop can fade it in from nothing.
  if (handImage) handImage->SetColor({1.0f, 1.0f, 1.0f, 0.0f});

  // Append starts a step after the previous one, Join starts it together with the last appended.
  // The hand grows until 0.4 s, moves until 1.4 s, grows again until 1.8 s and rests until 2.1 s,
  // when the loop restarts.
  s.Append(engine::Tweens::Scale(h, 0.5f, 0.4f).SetEase(engine::Ease::OutQuad));
  if (handImage) s.Join(engine::UiTweens::Fade(handImage, 1.0f, 0.3f));
  s.Append(move(h).SetEase(engine::Ease::OutQuad));
  // Lasts one second like each of the moves passed in, so the arrow's fill keeps pace with the
  // hand.
  if (arrowImage) s.Join(engine::UiTweens::FillAmount(arrowImage, 1.0f, 1.0f));
  s.Append(engine::Tweens::Scale(h, 0.7f, 0.4f).SetEase(engine::Ease::OutQuad));
  if (handImage) s.Join(engine::UiTweens::Fade(handImage, 0.0f, 0.2f));
  if (arrowImage) s.Join(engine::UiTweens::Fade(arrowImage, 0.0f, 0.2f));
  s.AppendInterval(0.3f);
  // Auto-kill is off so that the sequence can be rewound and played again each time its hint
  // returns.
  s.SetLoops(-1, engine::LoopType::Restart).SetAutoKill(false).SetTarget(hand);
  s.Rewind();
  return s;
}
}  // namespace

void UiTutorial::Start() {
  sequenceTut1 = BuildHint(firstHand.get(), firstArrow.get(), [](engine::Transform* h) {
    return engine::Tweens::LocalMoveX(h, kFirstHandX, 1.0f);
  });
  sequenceTut2 = BuildHint(secondHand.get(), secondArrow.get(), [](engine::Transform* h) {
    return engine::Tweens::LocalMoveY(h, kSecondHandY, 1.0f);
  });
  sequenceBrothel = BuildHint(brothelHand.get(), brothelArrow.get(), [](engine::Transform* h) {
    return engine::Tweens::LocalMoveX(h, kBrothelHandX, 1.0f);
  });
  sequenceBrothel2 = BuildHint(
      brothelHand_player.get(), brothelArrow_player.get(),
      [](engine::Transform* h) { return engine::Tweens::LocalMove(h, kBrothelPlayerHand, 1.0f); });
  for (auto* group : {&tut1, &tut2, &tut3, &tut4})
    if (engine::GameObject* go = group->get()) go->SetActive(false);
}

void UiTutorial::TurnOn(const engine::Ref<engine::GameObject>& group, engine::Sequence& sequence) {
  if (engine::GameObject* go = group.get()) go->SetActive(true);
  sequence.Play();
}

void UiTutorial::TurnOff(const engine::Ref<engine::GameObject>& group, engine::Sequence& sequence) {
  // Play goes on from the current position, so this rewind is what makes the next showing start at
  // the beginning.
  sequence.Rewind();
  if (engine::GameObject* go = group.get()) go->SetActive(false);
}

void UiTutorial::TurnOnTut1() { TurnOn(tut1, sequenceTut1); }
void UiTutorial::TurnOffTut1() { TurnOff(tut1, sequenceTut1); }
void UiTutorial::TurnOnTut2() { TurnOn(tut2, sequenceTut2); }

void UiTutorial::TurnOffTut2() {
  // Hides before rewinding, the reverse of TurnOff; the end state is the same.
  if (engine::GameObject* go = tut2.get()) go->SetActive(false);
  sequenceTut2.Rewind();
}

void UiTutorial::TurnOnTutBrothel() { TurnOn(tut3, sequenceBrothel); }
void UiTutorial::TurnOffTutBrothel() { TurnOff(tut3, sequenceBrothel); }
void UiTutorial::TurnOnTutBrothelPlayer() { TurnOn(tut4, sequenceBrothel2); }
void UiTutorial::TurnOffTutBrothelPlayer() { TurnOff(tut4, sequenceBrothel2); }
