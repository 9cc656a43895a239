#pragma once

class IInteractable;
class PlayerController;

// The hero meets an enemy or the boss. A strictly stronger hero wins: the opponent's
// TriggerPlayerAnim and DoMath. Otherwise (a tie too) the opponent's TriggerEnemyAnim, and the
// hero is left with nothing.
void ResolveFight(IInteractable& opponent, PlayerController& hero);
