#pragma once

#include <array>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "progress/TypeItem.h"
#include "util/Event.h"
#include "util/TypeName.h"

namespace engine {
class GameObject;
}

class LuckyWheel;
class PopupChestKey;
class PopupRewardEndGame;
class RewardEndGame;
class ShopCharacter;
class UICanvas;
class UISetting;
class UiBonusLevel;
class UiCastle;
class UiIngame;
class UiLose;
class UiMainLobby;
class UiPickingWeapon;
class UiTutorial;
class UiWin;
enum class TypeDialogReward;

// The registry of the master scene's screens. The scene builder registers each screen under its
// type; every part of the game then reaches it through the accessor of that name. Screens are
// written in many folders, so the accessors and the open operations are templates: only their
// callers need the screen's type.
class UiController : public engine::Component {
 public:
  struct Entry {
    std::type_index type;
    std::string name;  // the screen's type name
    engine::Ref<engine::Component> screen;
  };

  // Adds (or replaces) the screen of type T.
  template <class T>
  T* Register(T* screen) {
    Add(std::type_index(typeid(T)), TypeName<T>(), screen);
    return screen;
  }
  // The registered screen of type T, or null.
  template <class T>
  T* Get() const {
    return static_cast<T*>(Find(std::type_index(typeid(T))));
  }
  const std::vector<Entry>& Screens() const { return screens; }

  template <class T = ::UiIngame>
  T* UiIngame() const {
    return Get<T>();
  }
  template <class T = ::UISetting>
  T* UiSetting() const {
    return Get<T>();
  }
  template <class T = ::UiBonusLevel>
  T* UiBonusLevel() const {
    return Get<T>();
  }
  template <class T = ::UiPickingWeapon>
  T* UiPickingWeapon() const {
    return Get<T>();
  }
  template <class T = ::UiTutorial>
  T* UiTutorial() const {
    return Get<T>();
  }
  template <class T = ::UiCastle>
  T* UiCastle() const {
    return Get<T>();
  }
  template <class T = ::UiMainLobby>
  T* UiMainLobby() const {
    return Get<T>();
  }
  template <class T = ::UiLose>
  T* UiLose() const {
    return Get<T>();
  }
  template <class T = ::UiWin>
  T* UiWin() const {
    return Get<T>();
  }
  template <class T = ::ShopCharacter>
  T* ShopCharacter() const {
    return Get<T>();
  }
  template <class T = ::PopupRewardEndGame>
  T* PopupRewardEndGame() const {
    return Get<T>();
  }
  template <class T = ::PopupChestKey>
  T* PopupChestKey() const {
    return Get<T>();
  }
  template <class T = ::LuckyWheel>
  T* LuckyWheel() const {
    return Get<T>();
  }
  // The top bar registers its coin and key counters here; effects that fly coins or keys to
  // the bar aim at their world position. Empty while no counter is registered.
  void SetCounter(TypeItem item, engine::Component* counter);
  std::optional<glm::vec3> CounterPosition(TypeItem item) const;

  // The loading cover.
  engine::Ref<engine::GameObject> Loading;

  // Once, from the game manager's start: raises onInit, where screens of higher layers
  // (the skin shop) are configured with the player's data.
  void Init();
  Event<> onInit;

  template <class T = ::UiLose>
  void OpenUiLose() {
    if (T* screen = Required<T>()) screen->Show(true, true);
  }
  template <class T = ::UiWin>
  void OpenUiWin(int gold) {
    if (T* screen = Required<T>()) {
      screen->Show(true, true);
      screen->Init(gold);
    }
  }
  template <class T = ::ShopCharacter>
  void OpenShopCharacter() {
    if (T* screen = Required<T>()) screen->Show(true, true);
  }
  // Does nothing while the reward popup is open, so an open popup is not initialised again.
  template <class T = ::PopupRewardEndGame, class Reward = ::RewardEndGame,
            class Type = ::TypeDialogReward>
  void OpenPopupReward(const Reward& reward, Type type) {
    T* screen = Required<T>();
    if (!screen || screen->IsShow()) return;
    screen->Show(true, true);
    screen->Init(reward, type);
  }
  template <class T = ::PopupChestKey, class Reward = ::RewardEndGame>
  void OpenPopupChestKey(const Reward& reward) {
    if (T* screen = Required<T>()) {
      screen->Show(true, true);
      screen->Init(reward);
    }
  }
  template <class T = ::LuckyWheel>
  void OpenLuckyWheel() {
    if (T* screen = Required<T>()) screen->Show(true, true);
  }
  void OpenLoading(bool isLoading);

 private:
  void Add(std::type_index type, std::string name, engine::Component* screen);
  engine::Component* Find(std::type_index type) const;
  // Logs an error naming the screen when it is not registered.
  template <class T>
  T* Required() const {
    T* screen = Get<T>();
    if (!screen) Missing(TypeName<T>());
    return screen;
  }
  static void Missing(const std::string& name);

  std::vector<Entry> screens;
  std::array<engine::Ref<engine::Component>, 2> counters;  // by TypeItem
};
