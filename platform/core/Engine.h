#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

namespace engine {

class Component;
class GameObject;
class Object;

struct Clock {
  double time = 0.0;  // scaled, at the start of the current frame
  double unscaledTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  double fixedAccumulator = 0.0;
  int64_t frameCount = 0;
};

// The frame loop: scenes, objects, components, routines and the per-engine systems.
// One engine is current at a time (tests make their own); game code reaches it through the
// engine's static classes (Time, SceneManager via Engine::Current(), …).
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  SceneManager& scenes() { return scenes_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  // One frame of dt seconds (unscaled): loads, input, physics steps, Update, routines,
  // animators and tweens, LateUpdate, then the deferred destruction.
  // One frame; while the application is paused only the systems' BackgroundFrame runs.
  void Step(double dt);
  // Runs round(seconds / dt) frames of dt.
  void Advance(double seconds, double dt = 1.0 / 60.0);

  // Creates the system on first use.
  template <class T>
  T& System() {
    const size_t slot = SystemSlot<T>();
    if (slot < slots_.size() && slots_[slot]) return static_cast<T&>(*slots_[slot]);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    AddSystem(slot, std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSystem() {
    const size_t slot = SystemSlot<T>();
    return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
  }

  // Destroys at the end of the frame (after `delay` seconds of scaled time if given).
  void Destroy(Object* object, float delay = 0.0f);
  // Frees at once; for scene unloads and shutdown.
  void DestroyImmediate(GameObject* go);
  void DontDestroyOnLoad(GameObject* go);
  void MoveGameObjectToScene(GameObject* go, Scene* scene);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  GameObject* FindGameObject(const std::string& name);

  // While constructing (scene builders, object templates), new components are not awoken;
  // the outermost EndConstruction awakes and enables them in creation order, so builders can
  // configure a whole object before its Awake runs.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();

  // Routines.
  Coroutine StartRoutine(Component* owner, Routine routine);
  void StopRoutine(Coroutine c);
  void StopRoutines(Component* owner);
  bool IsRoutineRunning(Coroutine c) const;
  int routineCount() const;

  // Components, in creation order; may hold nulls where components were destroyed.
  const std::vector<Component*>& components() const { return components_; }

 private:
  bool InBackground();
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend class Scene;

  struct RoutineEntry;
  void AddSystem(size_t slot, std::unique_ptr<EngineSystem> system);
  // Each system type's index into slots_, the same in every engine: looking a system up is
  // then one load instead of a walk comparing type names.
  template <class T>
  static size_t SystemSlot() {
    static const size_t slot = nextSystemSlot_++;
    return slot;
  }
  static inline std::atomic<size_t> nextSystemSlot_{0};
  void Register(Component* c);
  // A frame-call list: the registry indexes of the components it calls, rising. A component
  // is on it only while enabled (and, for Update, awake), so the walks skip nothing; one
  // joining or leaving during a walk is called or not as if it had always been in its place.
  struct FrameList {
    std::vector<int> calls;
    bool walking = false;
    std::ptrdiff_t cursor = 0;
    size_t end = 0;      // those past it joined during the walk, as new components
    size_t indexes = 0;  // components_ at the walk's start
  };
  void SetOnList(FrameList& list, int index, bool on);
  // Puts the component on the lists it belongs on now, and off the others.
  void RelistFrameCalls(Component* c);
  template <class Call>
  void Walk(FrameList& list, Call call);
  void UpdateSleepChanged(Component* c) { RelistFrameCalls(c); }
  void Unregister(Component* c);
  void RunStarts();
  // Brings the component's enabled state in line with its object's activity.
  void Refresh(Component* c);
  void RunRoutines();
  void SweepRoutines();
  bool Resume(RoutineEntry& e);
  bool WaitOver(const RoutineEntry& e) const;
  void FlushDestroyed();
  void CompactComponents();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
  std::vector<Scene*> AllScenes() const;

  Clock clock_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;  // in creation order
  std::vector<EngineSystem*> slots_;  // by SystemSlot; null where this engine has none
  std::vector<EngineSystem*> ordered_;
  std::vector<Component*> components_;
  // Indexes into components_ of those whose type overrides each frame call, in creation order,
  // so the frame loops never touch the many that only draw or collide.
  FrameList updateCalls_;
  FrameList lateUpdateCalls_;
  FrameList fixedUpdateCalls_;
  size_t componentHoles_ = 0;  // null entries in components_
  std::vector<int> newIndex_;  // scratch for CompactComponents
  // The components of each type looked up by type, in creation order. Kept up to date rather
  // than rebuilt: new components are only ever added at the end of components_, so a list casts
  // just those it has not seen; one that goes leaves a hole, and its entry is dropped at the
  // next look. Closing the holes renumbers everything, and the lists are built afresh.
  struct TypeItem {
    Component* component;
    void* typed;   // the component as the type looked up
    size_t index;  // its place in components_
  };
  struct TypeList {
    uint64_t layout = 0;    // componentsLayout_ when built
    uint64_t removals = 0;  // componentRemovals_ when last pruned
    size_t scanned = 0;     // entries of components_ already looked at
    std::vector<TypeItem> items;
  };
  template <class T>
  const TypeList& ComponentsOfType();
  std::unordered_map<std::type_index, TypeList> typeLists_;
  uint64_t componentsLayout_ = 1;
  uint64_t componentRemovals_ = 0;
  // Held by handle: a scene loaded and unloaded before the next start pass frees its components.
  std::vector<Ref<Component>> pendingStart_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<RoutineEntry*> routineBatch_;
  bool routinesToSweep_ = false;  // some routine was stopped and may be freed
  int routineWalks_ = 0;          // walks of the routine list under way (a routine may step)
  uint64_t nextRoutineId_ = 1;
  struct DelayedDestroy {
    std::weak_ptr<const void> token;
    Object* object;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<std::pair<std::weak_ptr<const void>, Object*>> destroyQueue_;
  int constructionDepth_ = 0;
  std::vector<Ref<Component>> constructed_;
  Engine* previous_ = nullptr;
  bool shuttingDown_ = false;
};

}  // namespace engine

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace engine {

template <class T>
const Engine::TypeList& Engine::ComponentsOfType() {
  TypeList& list = typeLists_[std::type_index(typeid(T))];
  if (list.layout != componentsLayout_) {
    list.items.clear();
    list.scanned = 0;
    list.layout = componentsLayout_;
    list.removals = componentRemovals_;
  }
  if (list.removals != componentRemovals_) {
    std::erase_if(list.items, [this](const TypeItem& item) {
      return components_[item.index] != item.component;
    });
    list.removals = componentRemovals_;
  }
  for (; list.scanned < components_.size(); ++list.scanned)
    if (Component* c = components_[list.scanned])
      if (auto* t = dynamic_cast<T*>(c)) list.items.push_back({c, t, list.scanned});
  return list;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) {
  for (const TypeItem& item : ComponentsOfType<T>().items)
    if (includeInactive || item.component->isActiveAndEnabled()) return static_cast<T*>(item.typed);
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (const TypeItem& item : ComponentsOfType<T>().items)
    if (includeInactive || item.component->isActiveAndEnabled())
      out.push_back(static_cast<T*>(item.typed));
  return out;
}

// Free functions in the engine's spelling.
inline void Destroy(Object* object, float delay = 0.0f) {
  Engine::Current().Destroy(object, delay);
}
inline void DontDestroyOnLoad(GameObject* go) { Engine::Current().DontDestroyOnLoad(go); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
