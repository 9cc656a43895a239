/*
 * Builds the loading screen in code: backdrop, title, progress bar and caption on one canvas, then
 * a LoadingStartManager wired to the parts it drives. The canvas hangs under the manager's own
 * object and sorts at 300. The manager is added last, because its fields point at the group, bar
 * and canvas made before it.
 */
#include "content/scenes/StartScene.h"

#include "content/Boot.h"
#include "core/flow/LoadingStartManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteNames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/UiFactory.h"

namespace {
namespace s = engine::sprites;
constexpr int kLoadingSortingOrder = 300;  // covers the master scene's first frames
}  // namespace

void BuildStartScene(engine::Scene&) {
  // The manager's object outlives the start scene; the loading screen under it goes after
  // its fade.
  engine::GameObject* managerObject = engine::GameObject::Create("LoadingStartManager");
  engine::Canvas* canvas =
      UiFactory::RootCanvas("LoadingScreen", kLoadingSortingOrder, managerObject->transform());
  engine::Transform* root = canvas->transform();
  auto* group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
  UiFactory::Image(root, "Background", "", UiLayout::Stretch(), engine::palette::kSkyTop);
  UiFactory::Label(root, "Title", "QUORRA", UiLayout::At({0.5f, 0.5f}, {0, 260}, {960, 220}), 150,
                   UiFactory::White());
  // Pushed before the fill with the same anchor and offset, so the fill is laid over its middle.
  UiFactory::Image(root, "BarBack", s::kBarBack, UiLayout::At({0.5f, 0.0f}, {0, 360}, {760, 90}));
  engine::Image* bar =
      UiFactory::Image(root, "BarFill", s::kBarFill,
                       UiLayout::At({0.5f, 0.0f}, {0, 360}, {736, 66}), engine::palette::kGold);
  // The fill is 24 units smaller than the back both ways, and a horizontal fill of 0 starts the
  // bar empty.
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.0f);
  UiFactory::Label(root, "Loading", "Loading...", UiLayout::At({0.5f, 0.0f}, {0, 250}, {760, 90}),
                   52, UiFactory::White());

  auto* loader = managerObject->AddComponent<LoadingStartManager>();
  // The fade group sits on the canvas object, so it covers the whole screen at once.
  loader->group = group;
  loader->imgLoading = bar;
  loader->loadingScreen = canvas->gameObject();
  loader->masterSceneIndex = kMasterSceneIndex;
}
