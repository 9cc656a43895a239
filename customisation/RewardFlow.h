#pragma once

#include <string>

class RewardEndGame;
class UICanvas;

// What the reward screens share: the track's current reward, moving the track on, paying an
// owned item in coins, and reaching the lobby screen without knowing its type.
class RewardFlow {
 public:
  // The track's current reward, the stored index set back to 0 when it is past the end;
  // false when the track is empty.
  static bool CurrentReward(RewardEndGame& out);
  // The count starts again at 0 and the index moves on by one.
  static void NextReward();
  static bool IsOwned(const RewardEndGame& reward);
  // The lobby screen, made active again.
  static void ActiveMainLobby();
  static UICanvas* ScreenNamed(const std::string& typeName);
};
