/*
 * Keeps one entry per screen type in a plain list, searched linearly by type index. Registration
 * fills it through Add, and the typed accessors and open operations read it through Find. Counters
 * sit in a separate array indexed by item.
 */
#include "ui/framework/UiController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

void UiController::Add(std::type_index type, std::string name, engine::Component* screen) {
  auto it =
      std::find_if(screens.begin(), screens.end(), [&](const Entry& e) { return e.type == type; });
  if (it != screens.end()) {
    // A second registration swaps the pointer in place, so the list never holds two entries of one
    // type.
    it->screen = screen;
    return;
  }
  screens.push_back({type, std::move(name), screen});
}

engine::Component* UiController::Find(std::type_index type) const {
  for (const Entry& e : screens)
    if (e.type == type) return e.screen.get();
  return nullptr;
}

void UiController::Missing(const std::string& name) {
  engine::Debug::LogError("UiController: no " + name + " in the master scene");
}

void UiController::SetCounter(TypeItem item, engine::Component* counter) {
  // The array has two slots; at() throws for an item whose value is outside 0 and 1.
  counters.at(static_cast<size_t>(item)) = counter;
}

std::optional<glm::vec3> UiController::CounterPosition(TypeItem item) const {
  const engine::Component* counter = counters.at(static_cast<size_t>(item)).get();
  if (!counter) return std::nullopt;
  return counter->transform()->position();
}

void UiController::Init() { onInit.Invoke(); }

void UiController::OpenLoading(bool isLoading) {
  if (Loading) Loading->SetActive(isLoading);
}
