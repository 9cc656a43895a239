#pragma once

#include "platform/core/Routine.h"
#include "util/Singleton.h"

enum class VerifyFirebase { Verifying = 0, Done = 1, Error = 2 };

// Starts the analytics platform once per run; when it is ready, starts the remote
// configuration, switches collection on and sets the user properties.
class GameService : public Singleton<GameService> {
 public:
  static SingletonAttribute GetSingletonAttribute() { return {"GameService", true}; }
  // The object template "GameService": an object holding this component.
  static void RegisterTemplate();

  VerifyFirebase firebaseReady = VerifyFirebase::Verifying;

  bool FirebaseInitialized() const { return firebaseInitialized; }
  void SetFirebaseInitialized(bool value) { firebaseInitialized = value; }
  bool IsLoadRemoteConfigSucces() const { return isLoadRemoteConfigSucces; }
  void SetIsLoadRemoteConfigSucces(bool value) { isLoadRemoteConfigSucces = value; }

  void Start() override;

  static constexpr const char* kAppVersion = "20005";

 private:
  engine::Routine WaitForPlatform();
  void InitializeFirebase();

  bool firebaseInitialized = false;
  bool isLoadRemoteConfigSucces = false;
};
