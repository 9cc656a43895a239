#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "progress/TypeEquipment.h"
#include "ui/framework/UICanvas.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine
class DataShopSkin;
class DataTextureSkin;
class IDataSkin;
class PageIndicator;
class ShopContent;
class ShopTab;
class SkinChanger;
class SkinChangerStick;

// The skin shop: one tab per kind of item, each a page view of the kind's catalogue. Skins
// and armour are previewed on the lobby hero, hats and pets on the shop's own preview model
// (`skinChanger`); leaving dresses the hero again from what is equipped.
class ShopCharacter : public UICanvas {
 public:
  // Scene data.
  std::vector<engine::Ref<ShopContent>> contents;  // one per tab, in tab order
  std::vector<engine::Ref<ShopTab>> tabs;
  std::vector<engine::Ref<PageIndicator>> listObjTabBottom;
  engine::Ref<::SkinChanger> skinChanger;  // the preview model; set by the lobby scene
  const ::DataShopSkin* dataShopSkin = nullptr;
  engine::Ref<engine::CanvasGroup> notEnoughGold;
  std::map<::TypeEquipment, engine::Ref<ShopContent>> shopContentsDictionary;
  // The shown page dots are centred this far apart (0: left where they are).
  float indicatorSpacing = 0.0f;

  // How the shop reaches the lobby above it, set where the game is put together: the
  // lobby's hero and showing the main lobby.
  std::function<SkinChangerStick*()> lobbyHero;
  std::function<void()> showMainLobby;

  void Configure(IDataSkin* dataSkin, const ::DataTextureSkin* dataTextureSkin);
  void Show(bool _isShown, bool isHideMain) override;
  void OnBackPressed() override;
  void ActiveContentTab(int idTab);
  void ReloadLayout(::TypeEquipment typeEquipment);
  void SetupTabBottom(int currentTab, int countTab);
  void NotifyNotEnoughGold(engine::Transform* trans);

  // Shows an item on the model that wears its kind.
  void Preview(::TypeEquipment typeEquipment, int id);
  // Dresses the lobby hero (and the preview model) from what is equipped.
  void DressLobbyHero();
  void OpenLuckyWheel();

  IDataSkin* DataSkin() const { return dataSkin; }
  ::SkinChanger* SkinChanger() const { return skinChanger.get(); }
  const ::DataShopSkin* DataShopSkin() const { return dataShopSkin; }
  const ::DataTextureSkin* DataTextureSkin() const { return dataTextureSkin; }
  // The tab shown, or -1.
  int ActiveTabIndex() const;
  ShopContent* ActiveContent() const;
  // While the not-enough-gold note is visible.
  bool IsNotEnoughGoldShown() const;

 private:
  IDataSkin* dataSkin = nullptr;
  const ::DataTextureSkin* dataTextureSkin = nullptr;
  engine::Tween noteFade, noteMove;
};
