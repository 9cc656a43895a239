/*
 * Loads and unloads scenes from a numbered build list, at once or after a countdown of frames. The
 * async calls queue an operation in pending_; Tick counts it down, then runs DoUnload or the same
 * DoLoad that LoadScene calls directly. loaded_ owns the scenes in load order, active_ is null or
 * points to one of them, and building_ is the scene whose builder is running. The persistent scene
 * is held apart from loaded_, so only Clear removes it.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

const SceneDefinition* SceneManager::Definition(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return nullptr;
  return &buildList_[buildIndex];
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (!Definition(buildIndex)) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded because it is not in the build list");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  op->mode_ = mode;
  op->framesLeft_ = loadFrames_;
  pending_.push_back(op);
  return op;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (!Definition(buildIndex)) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded because it is not in the build list");
    return nullptr;
  }
  return DoLoad(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const Scene* scene) {
  // The pointer is compared but not read until it is found in loaded_, so one left over from an
  // unloaded scene is refused. The persistent scene is refused too.
  if (!scene ||
      std::none_of(loaded_.begin(), loaded_.end(), [scene](auto& s) { return s.get() == scene; })) {
    Debug::LogError("Unloading an invalid scene");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->unload_ = true;
  op->buildIndex_ = scene->buildIndex();
  op->framesLeft_ = loadFrames_;
  pending_.push_back(op);
  return op;
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= sceneCount()) return nullptr;
  return loaded_[index].get();
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (auto& s : loaded_)
    if (s->buildIndex() == buildIndex) return s.get();
  return nullptr;
}

Scene* SceneManager::GetActiveScene() const {
  if (active_) return active_;
  return loaded_.empty() ? nullptr : loaded_.front().get();
}

bool SceneManager::SetActiveScene(Scene* scene) {
  for (auto& s : loaded_)
    if (s.get() == scene) {
      active_ = scene;
      return true;
    }
  return false;
}

Scene* SceneManager::EnsureActiveScene() {
  // active_ stays null for the scene made here; GetActiveScene finds it as the first loaded one.
  if (Scene* s = GetActiveScene()) return s;
  loaded_.push_back(std::make_unique<Scene>("Untitled", -1));
  loaded_.back()->isLoaded_ = true;
  return loaded_.back().get();
}

Scene* SceneManager::EnsurePersistentScene() {
  if (!persistent_) {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent_->isLoaded_ = true;
  }
  return persistent_.get();
}

void SceneManager::Tick() {
  // Operations asked for while completing others wait for the next frame.
  auto batch = pending_;
  for (auto& op : batch) {
    // With loadFrames_ at 3, progress goes 0.3, 0.6, then 1.0 on the third Tick. A count of 1 or
    // less completes on the first.
    if (--op->framesLeft_ > 0) {
      op->progress_ = std::min(0.9f, op->progress_ + 0.9f / static_cast<float>(loadFrames_));
      continue;
    }
    // Taken off the queue before the work, so code run by the load or the callback no longer finds
    // it pending.
    pending_.erase(std::find(pending_.begin(), pending_.end(), op));
    if (op->unload_) {
      // Looked up again because the scene may have gone while the operation waited; it then still
      // completes as done.
      if (Scene* s = GetSceneByBuildIndex(op->buildIndex_)) DoUnload(s);
    } else {
      DoLoad(op->buildIndex_, op->mode_);
    }
    op->progress_ = 1.0f;
    op->isDone_ = true;
    if (op->completed) op->completed(*op);
  }
}

Scene* SceneManager::DoLoad(int buildIndex, LoadSceneMode mode) {
  // The old scenes go, newest first, before the new one is built, so the two sets do not overlap.
  if (mode == LoadSceneMode::Single) {
    while (!loaded_.empty()) DoUnload(loaded_.back().get());
  }
  loaded_.push_back(std::make_unique<Scene>(buildList_[buildIndex].name, buildIndex));
  Scene* scene = loaded_.back().get();
  // A builder may load another scene; restoring the outer value lets the first build carry on in
  // its own scene.
  Scene* outer = building_;
  building_ = scene;
  engine_.BeginConstruction();
  if (buildList_[buildIndex].build) buildList_[buildIndex].build(*scene);
  building_ = outer;
  scene->isLoaded_ = true;
  if (mode == LoadSceneMode::Single || !active_) active_ = scene;
  // Ends the construction bracket only after the scene is marked loaded and made active, so
  // components that awake here see both.
  engine_.EndConstruction();
  // Walks a copy, so a handler may add or remove handlers during the loop.
  for (auto& cb : std::vector(sceneLoaded)) cb(scene, mode);
  return scene;
}

void SceneManager::DoUnload(Scene* scene) {
  // Read now because the scene is freed before the callbacks, which get only its index.
  int index = scene->buildIndex();
  if (active_ == scene) active_ = nullptr;
  // Objects may spawn or destroy others while being destroyed; take them one root at a time.
  while (!scene->objects_.empty()) {
    // The first object may be a child, so climb to its root. The loop relies on DestroyImmediate
    // taking objects out of the list.
    GameObject* root = scene->objects_.front().get();
    while (root->transform()->parent()) root = root->transform()->parent()->gameObject();
    engine_.DestroyImmediate(root);
  }
  scene->isLoaded_ = false;
  // This frees the scene, so the pointer must not be used below.
  loaded_.erase(
      std::find_if(loaded_.begin(), loaded_.end(), [scene](auto& s) { return s.get() == scene; }));
  if (!active_ && !loaded_.empty()) active_ = loaded_.front().get();
  for (auto& cb : std::vector(sceneUnloaded)) cb(index);
}

void SceneManager::Clear() {
  // Queued operations are dropped without their completed callbacks. Objects kept across loads go
  // last, after every loaded scene.
  pending_.clear();
  while (!loaded_.empty()) DoUnload(loaded_.back().get());
  if (persistent_) {
    while (!persistent_->objects_.empty())
      engine_.DestroyImmediate(persistent_->objects_.front()->transform()->root()->gameObject());
    persistent_.reset();
  }
}

}  // namespace engine
