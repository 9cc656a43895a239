/*
 * Creates scene objects and keeps their cached activity, components and owning scene in step with
 * the transform tree. Create gives the object to a scene before linking it to its parent. Changes
 * of the active flag or the parent both end in PropagateActivity, which settles the flags of the
 * subtree before components are refreshed and callbacks can run.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
  // Engine detaches children before freeing; this keeps the parent's list valid regardless.
  if (transform_.parent_) transform_.parent_->DetachChild(&transform_);
  for (Transform* c : transform_.children_) {
    c->parent_ = nullptr;
    c->InvalidateTree();
  }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine& engine = Engine::Current();
  SceneManager& sm = engine.scenes();
  // A parent decides the scene, so a tree isn't split between owners; without one, the scene being
  // built comes before the active scene.
  Scene* scene = parent ? parent->gameObject()->scene() : sm.buildingScene();
  if (!scene) scene = sm.EnsureActiveScene();
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  scene->Adopt(std::move(owned));
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    // A new object has its own flag on, so its effective activity is simply the parent's.
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  }
  return go;
}

GameObject* GameObject::Find(const std::string& name) {
  return Engine::Current().FindGameObject(name);
}

void GameObject::CacheActivity() {
  const Transform* p = transform_.parent();
  // Needs the parent's flag to be settled already, hence parent before children. With the parent
  // inactive, a child whose own flag is true still gets false.
  activeInHierarchy_ = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  for (Transform* c : transform_.children_) c->gameObject()->CacheActivity();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  PropagateActivity();
}

void GameObject::PropagateActivity() {
  // The whole subtree's flags first, so an OnEnable that looks at a child sees it right.
  CacheActivity();
  RefreshSubtree();
}

void GameObject::RefreshSubtree() {
  Engine& engine = Engine::Current();
  // Index loops: a callback may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) engine.Refresh(components_[i].get());
  for (size_t i = 0; i < transform_.children_.size(); ++i)
    transform_.children_[i]->gameObject()->RefreshSubtree();
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t frameCalls) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->frameCalls_ = frameCalls;
  components_.push_back(std::move(component));
  Engine& engine = Engine::Current();
  engine.Register(c);
  // Inside a construction bracket the component is only queued, so it isn't refreshed while its
  // object is still being configured.
  if (engine.constructionDepth_ > 0)
    engine.constructed_.push_back(c);
  else
    engine.Refresh(c);
}

void GameObject::OnParentChanged() {
  Transform* p = transform_.parent();
  // Ownership follows the new parent: the subtree moves to its scene. Detaching to no parent
  // leaves the scene as it was.
  if (p && p->gameObject()->scene_ != scene_) {
    std::vector<GameObject*> subtree;
    Engine::Current().CollectSubtree(this, subtree);
    Scene* target = p->gameObject()->scene_;
    for (GameObject* g : subtree) target->Adopt(g->scene_->Release(g));
  }
  PropagateActivity();
}

}  // namespace engine
