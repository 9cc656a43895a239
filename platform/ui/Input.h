#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

struct UiRaycastResult;

class Component;
class Engine;
class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// The one pointer (mouse or first touch). Front ends and the driver queue presses, moves and
// releases in screen pixels (origin bottom-left); they take effect at the start of the next
// frame, in order.
//
// A press goes to the UI first: when a widget that takes rays is under it, the UI owns the
// pointer until release (down/up/click/drag to its handlers; a click needs the release over
// the same handler). Otherwise the collider under the pointer is picked, and every component
// of its object gets OnMouseDown, then OnMouseDrag on every later frame while held (moving or
// not), and OnMouseUp at release even when the pointer has left it. Components destroyed or
// switched off meanwhile get nothing.
class Input : public EngineSystem {
 public:
  explicit Input(Engine& engine);
  ~Input() override;

  static Input& Current();
  int Order() const override { return -100; }
  void BeginFrame() override;
  // In the background (an ad over the game) the game sees no pointer: a press held when it
  // went there is lifted where it last stood once the game comes back, as a phone cancels a
  // touch an outside activity covers; the moves and the release made meanwhile are dropped.
  void BackgroundFrame() override;

  static void PointerDown(glm::vec2 screen);
  static void PointerMove(glm::vec2 screen);
  static void PointerUp(glm::vec2 screen);

  // Button 0 is the pointer; other buttons are never down.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec3 mousePosition();
  // 1 while the pointer is held and in the frame it was released, else 0.
  static int touchCount();
  static Touch GetTouch(int index);
  // Whether any pointer position has been seen yet.
  static bool pointerPresent();

  // Finds the object whose collider is under a screen point. The default casts a ray from
  // the main camera against every layer but "Ignore Raycast"; tests put their own.
  using Picker = std::function<GameObject*(glm::vec2 screen)>;
  static void SetWorldPicker(Picker picker);
  static GameObject* PickCollider(glm::vec2 screen);

  // The UI pointer state (press, drag, hovered object).
  const PointerEventData& pointerData() const { return data_; }
  // The object picked at the last world press while it is still held, else null.
  GameObject* worldPressed() const { return worldTarget_.get(); }

 private:
  struct Event {
    enum class Kind { Down, Move, Up };
    Kind kind;
    glm::vec2 position;
  };
  void Queue(Event e);
  void Press(glm::vec2 p);
  void Move(glm::vec2 p);
  void Release(glm::vec2 p);
  void UpdateHover();
  void UpdateHover(const std::vector<UiRaycastResult>& hits);
  void SendWorld(void (Component::*message)());

  std::vector<Event> queue_;
  Picker picker_;
  bool present_ = false;
  bool held_ = false;
  bool cancelHeld_ = false;
  bool downThisFrame_ = false;
  bool upThisFrame_ = false;
  bool movedThisFrame_ = false;
  glm::vec2 position_{0.0f};
  glm::vec2 frameStart_{0.0f};
  bool uiOwned_ = false;
  PointerEventData data_;
  Ref<GameObject> hovered_;
  Ref<GameObject> worldTarget_;
  std::vector<Ref<Component>> worldComponents_;
};

}  // namespace engine
