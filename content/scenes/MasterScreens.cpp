#include "content/scenes/MasterScreens.h"

#include "castle/UiCastle.h"
#include "content/items/InLevelScreens.h"
#include "content/scenes/CastleScreens.h"
#include "content/scenes/LoopScreens.h"
#include "content/scenes/RewardScreens.h"
#include "content/shop/ShopScreen.h"
#include "core/flow/MainMenuManager.h"
#include "customisation/DataTextureSkin.h"
#include "customisation/ShopCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteNames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "ui/UISetting.h"
#include "ui/UiLose.h"
#include "ui/UiMainLobby.h"
#include "ui/UiTop.h"
#include "ui/UiWin.h"
#include "ui/framework/UiController.h"
#include "ui/framework/UiFactory.h"

namespace {
namespace s = engine::sprites;

// Drawing order of the master scene's canvases: screens, the top bar over them, the loading
// cover over both. The overlays (dialog, wait) sit above everything.
constexpr int kScreensSortingOrder = 0;
constexpr int kTopBarSortingOrder = 10;
constexpr int kLoadingSortingOrder = 150;

UiTop* BuildUiTop() {
  engine::Canvas* canvas = UiFactory::RootCanvas("UiTop", kTopBarSortingOrder);
  engine::Transform* root = canvas->transform();
  auto* top = canvas->gameObject()->AddComponent<UiTop>();

  // Coin counter: a dark pill in the top-right corner with the coin at its left end.
  engine::Image* pill = UiFactory::Image(root, "GoldPanel", s::kPanelDark,
                                         UiLayout::At({1.0f, 1.0f}, {-40, -50}, {360, 112}));
  pill->SetRaycastTarget(false);
  engine::Image* coin = UiFactory::Image(pill->transform(), "Coin", s::kCoin,
                                         UiLayout::At({0.0f, 0.5f}, {-30, 0}, {132, 132}));
  coin->SetRaycastTarget(false);
  top->txtGold =
      UiFactory::Label(pill->transform(), "txtGold", "0",
                       UiLayout::At({1.0f, 0.5f}, {-30, 0}, {230, 96}), 60, UiFactory::White());
  top->txtGold->SetAlignment(engine::TextAnchor::MiddleRight);
  top->transCoin = coin->gameObject();
  top->coinImage = coin->gameObject();
  top->coin = coin->gameObject();

  // Key row: rests above the screen's top edge and drops into view when a key is gained.
  engine::Image* row = UiFactory::Image(root, "objKey", s::kPanelDark,
                                        UiLayout{{0.0f, 1.0f},
                                                 {0.0f, 1.0f},
                                                 {0.0f, 1.0f},
                                                 {40.0f, UiTop::kKeyRowHiddenY},
                                                 {400.0f, 112.0f}});
  row->SetRaycastTarget(false);
  top->objKey = engine::RectTransform::Of(row->gameObject());
  for (int i = 0; i < 3; ++i) {
    engine::Image* slot =
        UiFactory::Image(row->transform(), "Key" + std::to_string(i), s::kKeyEmpty,
                         UiLayout::At({0.0f, 0.5f}, {26.0f + 120.0f * i, 0.0f}, {108, 108}));
    slot->SetRaycastTarget(false);
    top->listImgKeys.push_back(slot);
  }
  return top;
}

engine::GameObject* BuildLoadingCover() {
  engine::Canvas* canvas = UiFactory::RootCanvas("Loading", kLoadingSortingOrder);
  engine::Transform* root = canvas->transform();
  UiFactory::Image(root, "Background", "", UiLayout::Stretch(), engine::palette::kInk);
  UiFactory::Label(root, "Text", "Loading...", UiLayout::At({0.5f, 0.5f}, {0, 0}, {900, 160}), 72,
                   UiFactory::White());
  canvas->gameObject()->SetActive(false);
  return canvas->gameObject();
}
}  // namespace

UiController* BuildMasterScreens() {
  engine::Canvas* canvas = UiFactory::RootCanvas("UI", kScreensSortingOrder);
  auto* ui = canvas->gameObject()->AddComponent<UiController>();
  // Screens are built under this canvas and registered by their type, one line each:
  //   UiWin* win = ui->Register(BuildUiWin(canvas->transform()));
  ui->Register(BuildUiTop());
  ui->Register(BuildUiMainLobby(canvas->transform()));
  ui->Register(BuildUISetting(canvas->transform()));
  UiWin* win = ui->Register(BuildUiWin(canvas->transform()));
  ui->Register(BuildUiLose(canvas->transform()));
  BuildInLevelScreens(*ui, canvas->transform());
  ui->Register(BuildUiCastle(canvas->transform()));
  ShopCharacter* shop = ui->Register(BuildShopCharacter(canvas->transform()));
  // The shop sits below the lobby's flow: it reaches the lobby hero and the lobby screen
  // through these.
  shop->lobbyHero = [] {
    MainMenuManager* menu = MainMenuManager::Instance();
    return menu ? menu->SkinChanger() : nullptr;
  };
  engine::Ref<ShopCharacter> shopRef(shop);
  ui->onInit.Add([shopRef] {
    if (ShopCharacter* s = shopRef.get())
      s->Configure(PlayerDataManager::Instance(), &DataTextureSkin::Standard());
  });
  engine::Ref<UiController> controller(ui);
  shop->showMainLobby = [controller] {
    if (UiController* c = controller.get())
      if (::UiMainLobby* lobby = c->UiMainLobby()) lobby->Show(true, true);
  };
  BuildRewardScreens(*ui, canvas->transform(), win);
  ui->Loading = BuildLoadingCover();
  return ui;
}
