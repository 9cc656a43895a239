/*
 * Compares the two powers once, then triggers the matching animation before the arithmetic that
 * changes power, on the winning and losing branch alike.
 */
#include "battle/ResolveFight.h"

#include "battle/BattleRules.h"
#include "battle/IInteractable.h"
#include "battle/PlayerController.h"

void ResolveFight(IInteractable& opponent, PlayerController& hero) {
  if (BattleRules::HeroWins(hero.CurrentPower(), opponent.Power())) {
    opponent.TriggerPlayerAnim();
    opponent.DoMath();
  } else {
    opponent.TriggerEnemyAnim();
    hero.DoMath(MathOperator::SUB, opponent.Power());
  }
}
