#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;
class Object;

// The application going to the background and coming back, as the front end sees it (the
// window minimised and restored; the driver's "app" command), or covered by an outside
// activity (a full-screen ad), which a phone treats the same way. While paused the engine
// steps no game time (Engine::Step). One per engine, made on first use. Listeners belong to
// an object and are dropped once it is freed.
class Application : public EngineSystem {
 public:
  explicit Application(Engine&) {}

  // `listener(true)` when the application is paused, `listener(false)` when it resumes.
  void AddPauseListener(const Object* owner, std::function<void(bool pauseStatus)> listener);
  // Reports only changes: pausing a paused application does nothing.
  void SetPaused(bool paused);
  // An outside activity over the game starts or ends; the application is paused while it is
  // up, whatever the front end says.
  void SetCovered(bool covered);
  bool isPaused() const { return paused_ || covered_; }
  bool isCovered() const { return covered_; }

 private:
  struct Listener {
    std::weak_ptr<const void> owner;
    std::function<void(bool)> call;
  };
  void Notify(bool wasPaused);

  std::vector<Listener> listeners_;
  bool paused_ = false;
  bool covered_ = false;
};

}  // namespace engine
