#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

namespace {
Engine* current = nullptr;
// Bounds the catch-up after a long frame: at a fixed step of 0.02 s, eight steps cover 0.16 s.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// Entries are held by unique_ptr, so a pointer to one stays good while routines_ grows. The raw
// owner serves for comparing in StopRoutines; ownerRef tells whether the owner still exists.
struct Engine::RoutineEntry {
  uint64_t id;
  Component* owner;
  Ref<Component> ownerRef;
  Routine::Handle handle;
  bool running = false;  // inside resume: stopping it is deferred to when it suspends
  bool stopRequested = false;
};

// Engines nest like a stack: each remembers the one that was current and puts it back when
// destroyed, so they must be destroyed in reverse order of creation.
Engine::Engine() : scenes_(*this), previous_(current) { current = this; }

// Scenes are cleared first, while the routines, the systems and the current engine are still there
// for teardown code to reach.
Engine::~Engine() {
  shuttingDown_ = true;
  scenes_.Clear();
  // An entry does not free its coroutine frame, so the frames are destroyed by hand before the
  // entries go.
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  slots_.clear();
  systems_.clear();
  current = previous_;
}

Engine& Engine::Current() { return *current; }
bool Engine::HasCurrent() { return current != nullptr; }

// A slot past the end grows the table with nulls: slot 5 in a table of 2 makes it 6 long, with 2
// to 4 empty. The stable sort keeps systems of equal Order() in creation order.
void Engine::AddSystem(size_t slot, std::unique_ptr<EngineSystem> system) {
  EngineSystem* raw = system.get();
  if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
  slots_[slot] = raw;
  systems_.push_back(std::move(system));
  ordered_.push_back(raw);
  std::stable_sort(ordered_.begin(), ordered_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::Register(Component* c) {
  c->registryIndex_ = static_cast<int>(components_.size());
  components_.push_back(c);
  RelistFrameCalls(c);
}

void Engine::RelistFrameCalls(Component* c) {
  const int index = c->registryIndex_;
  if (index < 0) return;
  const bool on = c->enabledCalled_;
  const uint8_t calls = c->frameCalls_;
  if (calls & Component::kUpdate) SetOnList(updateCalls_, index, on && !c->updateAsleep_);
  if (calls & Component::kLateUpdate) SetOnList(lateUpdateCalls_, index, on);
  if (calls & Component::kFixedUpdate) SetOnList(fixedUpdateCalls_, index, on);
}

void Engine::SetOnList(FrameList& list, int index, bool on) {
  auto it = std::lower_bound(list.calls.begin(), list.calls.end(), index);
  const std::ptrdiff_t at = it - list.calls.begin();
  const bool listed = it != list.calls.end() && *it == index;
  if (listed == on) return;
  if (!on) {
    list.calls.erase(it);
    if (!list.walking) return;
    if (static_cast<size_t>(at) < list.end) --list.end;
    if (at <= list.cursor) --list.cursor;
    return;
  }
  list.calls.insert(it, index);
  if (!list.walking) return;
  // Ahead of the walk it is called this frame, as it would have been in its place.
  if (static_cast<size_t>(index) < list.indexes) ++list.end;
  if (at <= list.cursor) ++list.cursor;
}

// A call that steps the engine walks anew; this walk goes on where it was afterwards.
template <class Call>
void Engine::Walk(FrameList& list, Call call) {
  const bool outerWalking = list.walking;
  const std::ptrdiff_t outerCursor = list.cursor;
  const size_t outerEnd = list.end, outerIndexes = list.indexes;
  list.walking = true;
  list.end = list.calls.size();
  list.indexes = components_.size();
  for (list.cursor = 0; static_cast<size_t>(list.cursor) < list.end; ++list.cursor) {
    Component* c = components_[list.calls[list.cursor]];
    if (c && c->enabledCalled_ && c->started_) call(c);
  }
  list.walking = outerWalking;
  list.cursor = outerCursor;
  list.end = outerEnd;
  list.indexes = outerIndexes;
}

void Engine::Unregister(Component* c) {
  if (c->registryIndex_ >= 0 && c->registryIndex_ < static_cast<int>(components_.size()) &&
      components_[c->registryIndex_] == c) {
    for (FrameList* list : {&updateCalls_, &lateUpdateCalls_, &fixedUpdateCalls_})
      SetOnList(*list, c->registryIndex_, false);
    components_[c->registryIndex_] = nullptr;
    ++componentHoles_;
    ++componentRemovals_;
  }
  c->registryIndex_ = -1;
}

void Engine::Refresh(Component* c) {
  GameObject* go = c->gameObject_;
  bool goActive = go->activeInHierarchy();
  if (goActive && !c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  bool should = goActive && c->enabled_;
  if (should && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    RelistFrameCalls(c);
    c->OnEnable();
    if (!c->started_) pendingStart_.push_back(c);
  } else if (!should && c->enabledCalled_) {
    c->enabledCalled_ = false;
    RelistFrameCalls(c);
    StopRoutines(c);
    c->OnDisable();
  }
}

void Engine::EndConstruction() {
  if (--constructionDepth_ > 0) return;
  std::vector<Ref<Component>> refs = std::move(constructed_);
  constructed_.clear();
  for (auto& r : refs)
    if (Component* c = r.get()) Refresh(c);
}

bool Engine::InBackground() {
  const Application* app = FindSystem<Application>();
  return app && app->isPaused();
}

void Engine::Step(double dt) {
  if (InBackground()) {
    // Game time stands still; real time runs for what lives outside the game.
    clock_.unscaledDeltaTime = static_cast<float>(dt);
    clock_.deltaTime = 0.0f;
    clock_.unscaledTime += dt;
    ++clock_.frameCount;
    for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->BackgroundFrame();
    FlushDestroyed();
    return;
  }
  // The clocks add in double, so a run of 1/60 s frames reads whole seconds.
  double scaled = dt * clock_.timeScale;
  clock_.unscaledDeltaTime = static_cast<float>(dt);
  clock_.deltaTime = static_cast<float>(scaled);
  clock_.time += scaled;
  clock_.unscaledTime += dt;
  ++clock_.frameCount;

  scenes_.Tick();
  if (!delayedDestroy_.empty()) {
    auto due =
        std::stable_partition(delayedDestroy_.begin(), delayedDestroy_.end(),
                              [this](const DelayedDestroy& d) { return d.at > clock_.time; });
    std::vector<DelayedDestroy> ready(due, delayedDestroy_.end());
    delayedDestroy_.erase(due, delayedDestroy_.end());
    for (auto& d : ready)
      if (!d.token.expired()) Destroy(d.object);
  }
  for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->BeginFrame();
  if (InBackground()) {
    // A press of this frame sent the game to the background (a video started): the rest of
    // the frame waits for the return, so what the player saw is what stays.
    clock_.time -= scaled;
    clock_.deltaTime = 0.0f;
    FlushDestroyed();
    return;
  }
  RunStarts();

  clock_.fixedAccumulator += scaled;
  int steps = 0;
  while (clock_.fixedAccumulator + 1e-9 >= clock_.fixedDeltaTime &&
         steps < kMaxFixedStepsPerFrame) {
    clock_.fixedAccumulator -= clock_.fixedDeltaTime;
    ++steps;
    Walk(fixedUpdateCalls_, [](Component* c) { c->FixedUpdate(); });
    for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->FixedStep(clock_.fixedDeltaTime);
  }
  if (steps == kMaxFixedStepsPerFrame) clock_.fixedAccumulator = 0.0;

  Walk(updateCalls_, [](Component* c) { c->Update(); });
  RunRoutines();
  for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->AfterUpdate();
  Walk(lateUpdateCalls_, [](Component* c) { c->LateUpdate(); });
  for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->EndFrame();
  FlushDestroyed();
}

void Engine::Advance(double seconds, double dt) {
  // Whole frames, rounded to the nearest: Advance(0.74) at 60 Hz is 44 frames.
  long frames = std::lround(seconds / dt);
  for (long i = 0; i < frames; ++i) Step(dt);
}

void Engine::RunStarts() {
  // Start may create components that want Start too: the list can grow while walked.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    if (!c || c->started_ || !c->enabledCalled_) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

Coroutine Engine::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner || !owner->isActiveAndEnabled()) {
    h.destroy();
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                    (owner ? owner->name() : std::string("null")) + "' is inactive!");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = owner;
  entry->ownerRef = owner;
  entry->handle = h;
  uint64_t id = entry->id;
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  // Runs to its first wait now, as the engine does.
  if (!Resume(*raw)) {
    auto it =
        std::find_if(routines_.begin(), routines_.end(), [raw](auto& e) { return e.get() == raw; });
    if (it != routines_.end()) routines_.erase(it);
  }
  return {id};
}

// Resumes once; false when the routine has ended (finished or stopped) and its frame is gone.
bool Engine::Resume(RoutineEntry& e) {
  e.running = true;
  e.handle.resume();
  e.running = false;
  // A coroutine frame may not be destroyed while it executes, so a routine that stops itself is
  // freed here, once it has suspended.
  if (e.handle.done() || e.stopRequested) {
    e.handle.destroy();
    e.handle = {};
    return false;
  }
  return true;
}

bool Engine::WaitOver(const RoutineEntry& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::None:
      return true;
    case RoutineWait::Kind::NextFrame:
      return clock_.frameCount > w.afterFrame;
    case RoutineWait::Kind::Seconds:
      return clock_.time >= w.until - 1e-9;
    case RoutineWait::Kind::RealSeconds:
      return clock_.unscaledTime >= w.until - 1e-9;
    case RoutineWait::Kind::Until:
      return w.condition ? w.condition() : true;
    case RoutineWait::Kind::Routine:
      return !IsRoutineRunning({w.routineId});
  }
  return true;
}

void Engine::RunRoutines() {
  // Routines started during this walk run to their first wait at once and are resumed
  // from the next frame on. The batch buffer is kept between frames; a nested walk (a
  // routine stepping the engine) finds it taken and makes its own.
  std::vector<RoutineEntry*> batch = std::move(routineBatch_);
  batch.clear();
  for (auto& e : routines_) batch.push_back(e.get());
  // A nested walk must not free entries this batch still points at.
  ++routineWalks_;
  for (RoutineEntry* e : batch) {
    if (!e->handle || e->stopRequested) continue;
    if (!e->ownerRef) {
      e->stopRequested = true;
      routinesToSweep_ = true;
      continue;
    }
    if (!WaitOver(*e)) continue;
    if (!Resume(*e)) {
      e->stopRequested = true;
      routinesToSweep_ = true;
    }
  }
  --routineWalks_;
  routineBatch_ = std::move(batch);
  SweepRoutines();
}

// Frees the routines that were stopped or whose owner is gone, unless one is resuming now.
// An owner is only ever freed after its routines were stopped, so the flag set by every stop
// tells whether there is anything to free.
void Engine::SweepRoutines() {
  if (!routinesToSweep_ || routineWalks_ > 0) return;
  routinesToSweep_ = false;
  std::erase_if(routines_, [this](auto& e) {
    if (!e->stopRequested && e->ownerRef) return false;
    if (e->running) {
      routinesToSweep_ = true;  // freed once it suspends
      return false;
    }
    if (e->handle) e->handle.destroy();
    return true;
  });
}

void Engine::StopRoutine(Coroutine c) {
  for (auto& e : routines_)
    if (e->id == c.id) e->stopRequested = routinesToSweep_ = true;
}

void Engine::StopRoutines(Component* owner) {
  for (auto& e : routines_)
    if (e->owner == owner) e->stopRequested = routinesToSweep_ = true;
}

bool Engine::IsRoutineRunning(Coroutine c) const {
  for (auto& e : routines_)
    if (e->id == c.id) return e->handle && !e->stopRequested;
  return false;
}

int Engine::routineCount() const {
  int n = 0;
  for (auto& e : routines_)
    if (e->handle && !e->stopRequested) ++n;
  return n;
}

// A delayed request leaves destroyRequested_ unset, so a plain Destroy can still come sooner; the
// delayed entry then finds its token expired. Immediate requests set the flag, and repeats are
// ignored.
void Engine::Destroy(Object* object, float delay) {
  if (!object) return;
  if (delay > 0.0f) {
    delayedDestroy_.push_back({object->LifeToken(), object, clock_.time + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroyRequested_) return;
    go->destroyRequested_ = true;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->destroyRequested_) return;
    c->destroyRequested_ = true;
  }
  destroyQueue_.emplace_back(object->LifeToken(), object);
}

void Engine::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    auto batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& [token, obj] : batch) {
      // The token is tested before the pointer is touched: a component queued behind its own
      // object was already freed with it.
      if (token.expired()) continue;
      if (auto* go = dynamic_cast<GameObject*>(obj))
        DestroyNow(go);
      else if (auto* c = dynamic_cast<Component*>(obj))
        DestroyComponentNow(c);
    }
  }
  // Holes cost the frame loops one test each; closing them walks every component, so that
  // waits until they are a good share of the list.
  if (componentHoles_ > 0 && componentHoles_ * 4 >= components_.size()) CompactComponents();
  SweepRoutines();
}

// Closes the holes keeping creation order. The frame-call lists are remapped rather than
// rebuilt, so the cost is one pass over the components plus one over the (short) lists.
void Engine::CompactComponents() {
  newIndex_.assign(components_.size(), -1);
  size_t kept = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c) continue;
    newIndex_[i] = static_cast<int>(kept);
    c->registryIndex_ = static_cast<int>(kept);
    components_[kept++] = c;
  }
  components_.resize(kept);
  ++componentsLayout_;
  for (FrameList* list : {&updateCalls_, &lateUpdateCalls_, &fixedUpdateCalls_}) {
    size_t out = 0;
    for (int index : list->calls)
      if (int moved = newIndex_[index]; moved >= 0) list->calls[out++] = moved;
    list->calls.resize(out);
  }
  componentHoles_ = 0;
}

// Lists a parent before its children; DestroyNow relies on this when it frees in reverse.
void Engine::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}

void Engine::DestroyImmediate(GameObject* go) { DestroyNow(go); }

void Engine::DestroyNow(GameObject* go) {
  std::vector<GameObject*> subtree;
  CollectSubtree(go, subtree);
  std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
  for (auto& r : refs) {
    GameObject* g = r.get();
    if (!g) continue;
    g->destroyRequested_ = true;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      c->destroyRequested_ = true;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        RelistFrameCalls(c);
        StopRoutines(c);
        c->OnDisable();
      }
    }
  }
  for (auto& r : refs) {
    GameObject* g = r.get();
    if (!g) continue;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      StopRoutines(c);
      if (c->awoken_) c->OnDestroy();
      Unregister(c);
    }
  }
  if (Transform* p = go->transform()->parent()) p->DetachChild(go->transform());
  go->transform()->parent_ = nullptr;
  go->transform()->InvalidateTree();
  // Children first, so no freed object is left pointing at its parent.
  for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
    GameObject* g = it->get();
    if (!g || !g->scene_) continue;
    std::unique_ptr<GameObject> owned = g->scene_->Release(g);
  }
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject_;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    RelistFrameCalls(c);
    StopRoutines(c);
    c->OnDisable();
  }
  StopRoutines(c);
  if (c->awoken_) c->OnDestroy();
  Unregister(c);
  auto& list = go->components_;
  list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
             list.end());
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  // The whole hierarchy moves from its root, because moving just a child would detach it from its
  // parent.
  GameObject* root = go->transform()->root()->gameObject();
  MoveGameObjectToScene(root, scenes_.EnsurePersistentScene());
}

void Engine::MoveGameObjectToScene(GameObject* go, Scene* scene) {
  if (!scene || go->scene_ == scene) return;
  // The parent stays in the old scene, so the link is cut before the subtree changes hands.
  if (go->transform()->parent()) go->transform()->SetParent(nullptr);
  std::vector<GameObject*> subtree;
  CollectSubtree(go, subtree);
  for (GameObject* g : subtree) scene->Adopt(g->scene_->Release(g));
}

// Returns the first active match, going through the scenes in order with the persistent one last;
// inactive objects are passed over.
GameObject* Engine::FindGameObject(const std::string& name) {
  for (Scene* s : AllScenes())
    for (auto& o : s->objects())
      if (o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<Scene*> Engine::AllScenes() const {
  std::vector<Scene*> out;
  for (int i = 0; i < scenes_.sceneCount(); ++i) out.push_back(scenes_.GetSceneAt(i));
  if (scenes_.dontDestroyOnLoadScene()) out.push_back(scenes_.dontDestroyOnLoadScene());
  return out;
}

}  // namespace engine
