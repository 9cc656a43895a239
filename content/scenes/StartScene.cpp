#include "content/scenes/StartScene.h"

#include "content/BootLoader.h"
#include "platform/core/GameObject.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteNames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiFactory.h"

namespace {
namespace s = engine::sprites;
constexpr int kLoadingSortingOrder = 300;  // covers the master scene's first frames
}  // namespace

void BuildStartScene(engine::Scene&) {
  engine::Canvas* canvas = UiFactory::RootCanvas("LoadingScreen", kLoadingSortingOrder);
  engine::Transform* root = canvas->transform();
  canvas->gameObject()->AddComponent<engine::CanvasGroup>();
  UiFactory::Image(root, "Background", "", UiLayout::Stretch(), engine::palette::kSkyTop);
  UiFactory::Label(root, "Title", "QUORRA", UiLayout::At({0.5f, 0.5f}, {0, 260}, {960, 220}), 150,
                   UiFactory::White());
  UiFactory::Image(root, "BarBack", s::kBarBack, UiLayout::At({0.5f, 0.0f}, {0, 360}, {760, 90}));
  engine::Image* bar =
      UiFactory::Image(root, "BarFill", s::kBarFill,
                       UiLayout::At({0.5f, 0.0f}, {0, 360}, {736, 66}), engine::palette::kGold);
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.0f);
  UiFactory::Label(root, "Loading", "Loading...", UiLayout::At({0.5f, 0.0f}, {0, 250}, {760, 90}),
                   52, UiFactory::White());

  auto* loader = engine::GameObject::Create("BootLoader")->AddComponent<BootLoader>();
  loader->imgLoading = bar;
}
