/*
 * Turns queued pointer events into per-frame state and into calls on UI handlers or world
 * components. The static entry points append to a queue, and BeginFrame drains it in order through
 * Press, Move and Release. Press decides who owns the pointer until release: the UI if its ray
 * cast hits anything, otherwise the object picked in the world. The later steps branch on that
 * choice through uiOwned_, while the static queries read the flags and positions left by the last
 * drain.
 */
#include "platform/ui/Input.h"

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"

namespace engine {

namespace {
// Lets the static queries answer false, zero or a default touch when there is no current engine or
// no Input in it.
Input* Find() { return Engine::HasCurrent() ? Engine::Current().FindSystem<Input>() : nullptr; }
}  // namespace

Input::Input(Engine&) {}
Input::~Input() = default;

Input& Input::Current() { return Engine::Current().System<Input>(); }

void Input::Queue(Event e) { queue_.push_back(e); }
void Input::PointerDown(glm::vec2 s) { Current().Queue({Event::Kind::Down, s}); }
void Input::PointerMove(glm::vec2 s) { Current().Queue({Event::Kind::Move, s}); }
void Input::PointerUp(glm::vec2 s) { Current().Queue({Event::Kind::Up, s}); }

bool Input::GetMouseButton(int button) {
  Input* in = Find();
  return button == 0 && in && in->held_;
}
bool Input::GetMouseButtonDown(int button) {
  Input* in = Find();
  return button == 0 && in && in->downThisFrame_;
}
bool Input::GetMouseButtonUp(int button) {
  Input* in = Find();
  return button == 0 && in && in->upThisFrame_;
}
glm::vec3 Input::mousePosition() {
  Input* in = Find();
  return in ? glm::vec3(in->position_, 0.0f) : glm::vec3(0.0f);
}
bool Input::pointerPresent() {
  Input* in = Find();
  return in && in->present_;
}
int Input::touchCount() {
  Input* in = Find();
  return in && (in->held_ || in->upThisFrame_) ? 1 : 0;
}
Touch Input::GetTouch(int index) {
  Touch t;
  Input* in = Find();
  if (!in || index != 0) return t;
  t.position = in->position_;
  // Measured from the start of the frame, so it spans all its moves: from x = 100 through 104 to
  // 110 gives 10, while data_.delta holds just the last step, 6.
  t.deltaPosition = in->position_ - in->frameStart_;
  // A press and release within one frame reports Ended; a release followed by a new press reports
  // Began, because the pointer is held again.
  if (in->upThisFrame_ && !in->held_)
    t.phase = TouchPhase::Ended;
  else if (in->downThisFrame_)
    t.phase = TouchPhase::Began;
  else
    t.phase = in->movedThisFrame_ ? TouchPhase::Moved : TouchPhase::Stationary;
  return t;
}

void Input::SetWorldPicker(Picker picker) { Current().picker_ = std::move(picker); }

GameObject* Input::PickCollider(glm::vec2 screen) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  RaycastHit hit;
  Ray ray = cam->ScreenPointToRay(glm::vec3(screen, 0.0f));
  if (!Physics::Raycast(ray, hit, cam->farClipPlane(), Physics::DefaultRaycastLayers))
    return nullptr;
  return hit.collider ? hit.collider->gameObject() : nullptr;
}

void Input::BeginFrame() {
  downThisFrame_ = upThisFrame_ = movedThisFrame_ = false;
  frameStart_ = position_;
  // Taken out before dispatch, so events queued by a handler wait for the next frame instead of
  // changing the list being walked.
  auto events = std::move(queue_);
  queue_.clear();
  // Lifted before the new events run; otherwise a fresh Down would find the pointer still held and
  // count as a move.
  if (cancelHeld_) {
    cancelHeld_ = false;
    data_.eligibleForClick = false;  // a cancelled press clicks nothing
    Release(position_);
  }
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Kind::Down:
        Press(e.position);
        break;
      case Event::Kind::Move:
        Move(e.position);
        break;
      case Event::Kind::Up:
        Release(e.position);
        break;
    }
  }
  // Every frame while held, moving or not; not in the frame of the press.
  if (held_ && !uiOwned_ && !downThisFrame_) SendWorld(&Component::OnMouseDrag);
}

void Input::BackgroundFrame() {
  std::erase_if(queue_, [](const Event& e) { return e.kind != Event::Kind::Down; });
  // Just a mark: the release itself waits for the next BeginFrame, so no handler is called from
  // here.
  if (held_) cancelHeld_ = true;
}

void Input::UpdateHover() { UpdateHover(EventSystem::RaycastAll(position_)); }

void Input::UpdateHover(const std::vector<UiRaycastResult>& hits) {
  GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
  data_.pointerEnter = top;
  IPointerEnterHandler* enter = nullptr;
  // Hover follows the object that handles enter, not the graphic hit, so moving between two
  // children of one handler sends neither exit nor enter.
  GameObject* now = EventSystem::FindHandler<IPointerEnterHandler>(top, &enter);
  if (now == hovered_.get()) return;
  IPointerExitHandler* exit = nullptr;
  if (GameObject* old = hovered_.get();
      EventSystem::FindHandler<IPointerExitHandler>(old, &exit) == old && exit)
    exit->OnPointerExit(data_);
  hovered_ = now;
  if (now && enter) enter->OnPointerEnter(data_);
}

void Input::Press(glm::vec2 p) {
  // There is one pointer, so a second Down without an Up acts as a move and sends no second down
  // message.
  if (held_) {
    Move(p);
    return;
  }
  present_ = true;
  held_ = true;
  downThisFrame_ = true;
  position_ = p;
  data_.position = data_.pressPosition = p;
  data_.delta = glm::vec2(0.0f);
  // One walk of the canvases serves the hover and the press.
  auto hits = EventSystem::RaycastAll(p);
  UpdateHover(hits);
  if (!hits.empty()) {
    uiOwned_ = true;
    GameObject* hit = hits.front().gameObject;
    IPointerDownHandler* down = nullptr;
    GameObject* pressObj = EventSystem::FindHandler<IPointerDownHandler>(hit, &down);
    // An object that handles clicks but not presses can still be the pressed one; down stays null
    // and no down call is made.
    if (!pressObj) pressObj = EventSystem::FindHandler<IPointerClickHandler>(hit);
    data_.pointerPress = pressObj;
    data_.pointerDrag = EventSystem::FindHandler<IDragHandler>(hit);
    data_.dragging = false;
    data_.eligibleForClick = true;
    if (down) down->OnPointerDown(data_);
    return;
  }
  uiOwned_ = false;
  GameObject* target = picker_ ? picker_(p) : PickCollider(p);
  worldTarget_ = target;
  worldComponents_.clear();
  // The components are fixed at the press, so drag and release go to this same set wherever the
  // pointer moves.
  if (target)
    for (auto& c : target->components()) worldComponents_.emplace_back(c.get());
  SendWorld(&Component::OnMouseDown);
}

void Input::Move(glm::vec2 p) {
  present_ = true;
  if (p != position_) movedThisFrame_ = true;
  data_.delta = p - position_;
  position_ = data_.position = p;
  // While the world holds the pointer (dragging a figure) no widget can take it, and the UI
  // ray cast would cost a walk of every canvas each frame of the drag.
  if (!held_ || uiOwned_) UpdateHover();
  if (!held_ || !uiOwned_) return;
  IDragHandler* drag = nullptr;
  GameObject* dragObj = EventSystem::FindHandler<IDragHandler>(data_.pointerDrag.get(), &drag);
  // Looked up again on each move: if the drag object is gone or its handler is off, the climb may
  // find another object, which must not take over the drag.
  if (!dragObj || dragObj != data_.pointerDrag.get()) return;
  // Distance is taken from the press point, not the last position: pressed at (100, 100), a move
  // to (106, 108) is exactly 10 pixels and starts the drag.
  if (!data_.dragging && glm::length(p - data_.pressPosition) >= EventSystem::kDragThreshold) {
    data_.dragging = true;
    drag->OnBeginDrag(data_);
    // A drag taken by something else (a scroll view around a button) cancels the press.
    if (data_.pointerPress.get() != dragObj) {
      IPointerUpHandler* up = nullptr;
      if (GameObject* pressed = data_.pointerPress.get();
          EventSystem::FindHandler<IPointerUpHandler>(pressed, &up) == pressed && up)
        up->OnPointerUp(data_);
      // The pressed object has had its up call, so forgetting it here keeps Release from sending a
      // second one.
      data_.pointerPress.reset();
      data_.eligibleForClick = false;
    }
  }
  if (data_.dragging) drag->OnDrag(data_);
}

void Input::Release(glm::vec2 p) {
  if (!held_) return;
  // Must come before held_ is cleared, as Move skips the drag for a pointer that is not held.
  if (p != position_) Move(p);
  held_ = false;
  upThisFrame_ = true;
  if (!uiOwned_) {
    SendWorld(&Component::OnMouseUp);
    worldTarget_.reset();
    worldComponents_.clear();
    return;
  }
  uiOwned_ = false;
  GameObject* pressed = data_.pointerPress.get();
  IPointerUpHandler* up = nullptr;
  if (pressed && EventSystem::FindHandler<IPointerUpHandler>(pressed, &up) == pressed && up)
    up->OnPointerUp(data_);
  // Cast after the up call, so the click is judged by the widgets as that handler left them.
  auto hits = EventSystem::RaycastAll(p);
  GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
  IPointerClickHandler* click = nullptr;
  GameObject* clickObj = EventSystem::FindHandler<IPointerClickHandler>(top, &click);
  // A drag handled by the pressed object itself leaves the click eligible, so one release can send
  // both a click and an end of drag.
  if (data_.eligibleForClick && pressed && clickObj == pressed && click)
    click->OnPointerClick(data_);
  if (data_.dragging) {
    IDragHandler* drag = nullptr;
    if (GameObject* d = data_.pointerDrag.get();
        EventSystem::FindHandler<IDragHandler>(d, &drag) == d && drag)
      drag->OnEndDrag(data_);
  }
  data_.pointerPress.reset();
  data_.pointerDrag.reset();
  data_.dragging = false;
  data_.eligibleForClick = false;
}

void Input::SendWorld(void (Component::*message)()) {
  // Copy: a handler may destroy objects or start a new press chain.
  auto targets = worldComponents_;
  // Each component is checked just before its own call, so one that an earlier handler destroyed
  // or switched off is skipped.
  for (auto& ref : targets)
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) (c->*message)();
}

}  // namespace engine
