#pragma once

#include "platform/core/Component.h"
#include "progress/LevelResult.h"

class LevelManager;

// What a level scene's manager needs of the game: registering when the level is ready and
// ending the level after a delay. The game manager is the host.
class ILevelHost {
 public:
  virtual ~ILevelHost() = default;
  virtual void RegisterLevelManager(LevelManager* levelManager) = 0;
  virtual void DelayedEndgame(LevelResult result, float delayTime) = 0;
};

// Base of every level scene's manager. It registers the scene with the game when it starts,
// and EndGame is the single gate through which a level ends: the first result wins until
// ResetLevelState opens the gate again.
class LevelManager : public engine::Component {
 public:
  static constexpr float kEndgameDelay = 0.5f;

  // The level manager created last; null once it is gone.
  static LevelManager* Instance();
  // Set by the game manager at its creation and cleared when it goes.
  static void SetHost(ILevelHost* host);
  static ILevelHost* Host();

  LevelResult Result() const { return result; }
  void SetResult(LevelResult value) { result = value; }

  void Awake() override;
  void Start() override;
  // Derived managers build the level here; the base only resets the result.
  virtual void SetUpLevelEnvironment();
  virtual void ResetLevelState();
  virtual void StartLevel() = 0;
  virtual void EndGame(LevelResult levelResult);

 private:
  LevelResult result = LevelResult::NotDecided;
};
