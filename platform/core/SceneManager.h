#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;

enum class LoadSceneMode { Single, Additive };

// One entry of the build list: a name and the function that fills a fresh scene.
struct SceneDefinition {
  std::string name;
  std::function<void(Scene&)> build;
};

// Progress of an asynchronous load or unload; done on a later frame than it was asked.
class AsyncOperation {
 public:
  bool isDone() const { return isDone_; }
  float progress() const { return progress_; }
  // Called once when the operation completes.
  std::function<void(AsyncOperation&)> completed;

 private:
  friend class SceneManager;
  bool isDone_ = false;
  float progress_ = 0.0f;
  int framesLeft_ = 1;
  bool unload_ = false;
  int buildIndex_ = -1;
  LoadSceneMode mode_ = LoadSceneMode::Additive;
};

class SceneManager {
 public:
  // Out of line, like the destructor: both need Scene whole.
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void SetBuildList(std::vector<SceneDefinition> list) { buildList_ = std::move(list); }
  int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  const SceneDefinition* Definition(int buildIndex) const;

  // Frames an asynchronous operation takes to complete (at least 1); tests slow loads down.
  void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at once, before returning.
  Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const Scene* scene);

  // Loaded scenes, oldest first; the scene of objects kept across loads is not counted.
  int sceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene* GetActiveScene() const;
  bool SetActiveScene(Scene* scene);
  Scene* dontDestroyOnLoadScene() const { return persistent_.get(); }
  // The scene whose builder is running, where new objects go.
  Scene* buildingScene() const { return building_; }

  std::vector<std::function<void(Scene*, LoadSceneMode)>> sceneLoaded;
  std::vector<std::function<void(int buildIndex)>> sceneUnloaded;

  // Advances pending operations; the engine calls it at the start of every frame.
  void Tick();
  // Destroys every scene (engine shutdown).
  void Clear();
  // Where objects go when no scene was loaded yet (tests), and the kept-across-loads scene.
  Scene* EnsureActiveScene();
  Scene* EnsurePersistentScene();

 private:
  Scene* DoLoad(int buildIndex, LoadSceneMode mode);
  void DoUnload(Scene* scene);

  Engine& engine_;
  std::vector<SceneDefinition> buildList_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  int loadFrames_ = 1;
};

}  // namespace engine
