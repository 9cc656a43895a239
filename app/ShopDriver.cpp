/*
 * Adds the skin shop, the lobby hero and the dressed stick figures to the automation driver's
 * state. AddShopCommands registers one contributor, which looks everything up again each time it
 * runs and keeps nothing between calls. Data flows one way, from live scene objects and the player
 * data store into Json, and the builders change no game state. A shop or menu that can't be found
 * gives a null field rather than an error.
 */
#include "app/ShopDriver.h"

#include "app/Driver.h"
#include "app/GameHost.h"
#include "core/flow/MainMenuManager.h"
#include "customisation/DataTextureSkin.h"
#include "customisation/ItemSkinShop.h"
#include "customisation/PageIndicator.h"
#include "customisation/PageScrollView.h"
#include "customisation/ShopCharacter.h"
#include "customisation/ShopContent.h"
#include "customisation/SkinChangerKubrin.h"
#include "customisation/SkinChangerStick.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "progress/PlayerDataManager.h"

using Json = Driver::Json;

namespace {

// The loop has no break, so if several shops report themselves shown, the last one found is
// described.
Json ShopState(engine::Engine& engine) {
  ShopCharacter* shop = nullptr;
  for (ShopCharacter* s : engine.FindObjectsOfType<ShopCharacter>(true))
    if (s->IsShow()) shop = s;
  if (!shop) return Json();
  ShopContent* content = shop->ActiveContent();
  PlayerDataManager* store = PlayerDataManager::Instance();
  Json items = Json::array();
  if (content)
    for (auto& ref : content->itemSkins) {
      ItemSkinShop* cell = ref.get();
      // Empty cells are skipped, so an index into "items" can be lower than the cell's index in
      // itemSkins; match cells by "id" instead.
      if (!cell) continue;
      const DataShop& d = cell->Data();
      const TypeEquipment kind = cell->TypeEquipment();
      Json buttons = Json::array();
      for (int i = 0; i < kTypeButtonBehaviorCount; ++i)
        if (cell->IsShown(static_cast<TypeButtonBehavior>(i)))
          buttons.push_back(ToString(static_cast<TypeButtonBehavior>(i)));
      // Without a data store nothing counts as owned. "equipped" below tests owned first, which
      // also keeps it from dereferencing a null store.
      const bool owned = store && store->GetUnlockSkin(kind, d.idSkin);
      // Stays null unless the skin unlocks by video, is not owned yet and its cell has a video
      // label.
      Json video;
      if (HasFlag(d.typeUnlock, TypeUnlockSkin::VIDEO) && !owned && cell->txtVideo)
        video = cell->txtVideo->text();
      items.push_back({{"id", d.idSkin},
                       {"owned", owned},
                       {"equipped", owned && store->GetIdEquipSkin(kind) == d.idSkin},
                       {"buttons", buttons},
                       {"price", d.numberCoinUnlock},
                       {"video", video}});
    }
  Json out;
  out["tab"] = shop->ActiveTabIndex();
  // A shop without active content still answers: kind is null, page and pages are 0 and items is
  // an empty array.
  out["kind"] = content ? Json(ToString(content->TypeEquipment())) : Json();
  out["page"] = content ? content->currentIndex : 0;
  out["pages"] = content ? content->PageCount() : 0;
  out["items"] = items;
  out["notEnoughGold"] = shop->IsNotEnoughGoldShown();
  // The page dots shown, true for the current page's.
  Json dots = Json::array();
  // Dots that are inactive in the hierarchy are left out, so the array's length is the number of
  // dots showing. Three visible dots with the second current give [false, true, false].
  for (auto& dot : shop->listObjTabBottom)
    if (dot && dot->gameObject()->activeInHierarchy()) dots.push_back(dot->IsCurrent());
  out["indicators"] = dots;
  // The block-figure model that shows hats and pets.
  Json preview;
  // The cast gives null for any other kind of skin changer, and "preview" then stays null.
  if (auto* model = dynamic_cast<SkinChangerKubrin*>(shop->SkinChanger()))
    preview = {{"hat", model->TypeHat()},
               {"pet", model->PetId()},
               {"mask", model->MaskId()},
               {"petShown", model->Pet() != nullptr}};
  out["preview"] = preview;
  return out;
}

Json LobbyHeroState() {
  MainMenuManager* menu = MainMenuManager::Instance();
  SkinChangerStick* hero = menu ? menu->SkinChanger() : nullptr;
  if (!hero) return Json();
  return {{"skin", hero->ShownSkin()}, {"armor", hero->ShownArmor()}};
}

}  // namespace

// Every stick figure dressed by the skin changer, wherever it stands (lobby, level, castle,
// end scenes): what it shows.
Json Worn(engine::Engine& engine) {
  // With no figures found this is an empty array, not null. A figure whose object has no scene
  // reports scene -1.
  Json out = Json::array();
  for (SkinChangerStick* s : engine.FindObjectsOfType<SkinChangerStick>())
    out.push_back(
        {{"object", s->name()},
         {"scene", s->gameObject()->scene() ? s->gameObject()->scene()->buildIndex() : -1},
         {"skin", s->ShownSkin()},
         {"armor", s->ShownArmor()}});
  return out;
}

// The contributor holds the host by reference, so the host must outlive the driver's use of it.
// The list after the lambda names the same three keys the lambda writes; keep the two in step.
void AddShopCommands(Driver& driver, GameHost& host) {
  driver.AddStateContributor(
      [&host](Json& state) {
        state["shop"] = ShopState(host.engine());
        state["lobbyHero"] = LobbyHeroState();
        state["worn"] = Worn(host.engine());
      },
      {"shop", "lobbyHero", "worn"});
}
