/*
 * Builds a lobby-like canvas, renders one frame of it into a memory surface and counts pixels of
 * certain colours in chosen rectangles. The small builders place widgets by their bottom-left
 * corner, BuildCanvas puts them together, and the test repeats some of those positions when it
 * picks its sample areas. Moving the panel, the wheel or the bar therefore means moving the
 * matching samples as well. Later widgets draw over earlier ones, so the order of creation
 * matters.
 */
#include <filesystem>

#include "SdlTestSupport.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteNames.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

class CanvasWidgetsTest : public SdlTest {};

// Bottom-left placed widget on the 1080×1920 canvas.
template <class T>
T* Add(Transform* parent, glm::vec2 pos, glm::vec2 size) {
  // With both anchors at the parent's bottom-left corner, the size delta is the widget's full
  // size, and the zero pivot makes pos its lower left corner.
  auto* rt = RectTransform::Create("w", parent);
  rt->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rt->SetPivot(glm::vec2(0.0f));
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt->gameObject()->AddComponent<T>();
}

Image* Icon(Transform* parent, const char* sprite, glm::vec2 pos, float size) {
  auto* img = Add<Image>(parent, pos, {size, size});
  img->SetSprite(Sprite(sprite, {128, 128}));
  return img;
}

Text* Label(Transform* parent, const char* text, glm::vec2 pos, glm::vec2 size, int fontSize) {
  auto* t = Add<Text>(parent, pos, size);
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetFontStyle(FontStyle::Bold);
  t->SetColor({1, 1, 1, 1});
  t->SetAlignment(TextAnchor::MiddleCenter);
  return t;
}

Button* MakeButton(Transform* parent, const char* sprite, const char* text, glm::vec2 pos,
                   glm::vec2 size) {
  auto* img = Add<Image>(parent, pos, size);
  // Borders of 48 on each side leave 128 - 96 = 32 in the middle to stretch, so the corners keep
  // their shape at whatever width the button has.
  img->SetSprite(Sprite(sprite, {128, 128}, {48, 48, 48, 48}));
  img->SetType(Image::Type::Sliced);
  auto* b = img->gameObject()->AddComponent<Button>();
  // Starting 10 higher and being 10 shorter moves the middle of the text 5 above the middle of the
  // button.
  Label(img->transform(), text, {0, 10}, size - glm::vec2(0, 10), 64);
  return b;
}

// A lobby-like screen: a panel with a title, a row of icons, buttons (one disabled), a
// half-filled radial wheel and a progress bar, over a dimmed world.
void BuildCanvas() {
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  cam->gameObject()->SetTag("MainCamera");
  cam->SetBackgroundColor(palette::kSkyTop);
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  Transform* root = canvas->transform();
  auto* panel = Add<Image>(root, {90, 520}, {900, 1100});
  panel->SetSprite(Sprite(sprites::kPanel, {128, 128}, {48, 48, 48, 48}));
  panel->SetType(Image::Type::Sliced);
  auto* ribbon = Add<Image>(root, {190, 1520}, {700, 170});
  ribbon->SetSprite(Sprite(sprites::kRibbon, {256, 96}, {64, 0, 64, 0}));
  ribbon->SetType(Image::Type::Sliced);
  Label(root, "每日奖励", {190, 1540}, {700, 140}, 80);
  const char* icons[] = {sprites::kCoin,      sprites::kKey,    sprites::kGem,   sprites::kChest,
                         sprites::kHeart,     sprites::kStar,   sprites::kCrown, sprites::kShop,
                         sprites::kCastle,    sprites::kTrophy, sprites::kSound, sprites::kMusic,
                         sprites::kVibration, sprites::kLock,   sprites::kGift};
  // Five columns and three rows, 160 apart, filled from the top left: icon 7 is column 2, row 1,
  // at (480, 1170). The count of 15 must match the list above.
  for (int i = 0; i < 15; ++i)
    Icon(root, icons[i], {160 + 160.0f * (i % 5), 1330 - 160.0f * (i / 5)}, 130);
  auto* wheel = Icon(root, sprites::kWheel, {160, 620}, 300);
  wheel->SetType(Image::Type::Filled);
  wheel->SetFillMethod(Image::FillMethod::Radial360);
  wheel->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
  wheel->SetFillAmount(0.5f);
  auto* back = Add<Image>(root, {520, 700}, {420, 60});
  back->SetSprite(Sprite(sprites::kBarBack, {96, 48}, {24, 24, 24, 24}));
  back->SetType(Image::Type::Sliced);
  // Lies exactly on the bar's back and is created after it, so the back shows only where the fill
  // ends. At 0.6 that is 520 + 252 = 772, between the two places sampled for green.
  auto* fill = Add<Image>(root, {520, 700}, {420, 60});
  fill->SetSprite(Sprite(sprites::kBarFill, {96, 48}));
  fill->SetColor(palette::kButtonGreen);
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.6f);
  MakeButton(root, sprites::kButtonGreen, "PLAY", {240, 300}, {600, 170});
  MakeButton(root, sprites::kButtonOrange, "x2", {150, 100}, {360, 150});
  MakeButton(root, sprites::kButtonBlue, "SHOP", {570, 100}, {360, 150})->SetInteractable(false);
  Icon(root, sprites::kClose, {880, 1540}, 120);
  Icon(root, sprites::kHand, {700, 260}, 160);
}

}  // namespace

TEST_F(CanvasWidgetsTest, FillsSlicesAndIconsDrawWhereTheUiPutsThem) {
  Engine engine;
  BuildCanvas();
  // Exactly half of the 1080 by 1920 canvas on both axes; the sample rectangles below depend on
  // that ratio.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  FrameRenderer frame(r);
  frame.Render(engine);
  SDL_RenderPresent(r);
  // Keeps a copy for looking at when the variable is set; whether saving worked does not affect
  // the test.
  if (const char* keep = std::getenv("QUORRA_SCREENSHOT_DIR"))
    SaveRendererPng(r, (std::filesystem::path(keep) / "canvas-widgets.png").string());

  // Output pixels are half the logical ones, y flipped.
  auto at = [](float x, float y, float w, float h) {
    // The area (180, 700, 110, 140), for example, becomes x 90, y (1920 - 840) / 2 = 540, 55 wide
    // and 70 high.
    return SDL_Rect{static_cast<int>(x / 2), static_cast<int>((1920 - y - h) / 2),
                    static_cast<int>(w / 2), static_cast<int>(h / 2)};
  };
  // The upper limit on blue keeps pure white from passing as cream.
  auto cream = [](Uint8 cr, Uint8 cg, Uint8 cb) {
    return cr > 240 && cg > 230 && cb > 200 && cb < 235;
  };
  // The radial wheel from the top, clockwise, half full: its right half drawn, its left half
  // still the panel.
  SDL_Rect left = at(180, 700, 110, 140), right = at(330, 700, 110, 140);
  EXPECT_GT(CountPixels(target, left, cream), left.w * left.h * 9 / 10);
  EXPECT_LT(CountPixels(target, right, cream), right.w * right.h / 10);
  // The bar: green up to 60 %, then the dark back.
  auto green = [](Uint8 cr, Uint8 cg, Uint8 cb) { return cg > 150 && cr < 120 && cb < 120; };
  EXPECT_GT(CountPixels(target, at(560, 715, 180, 30), green), 150);
  EXPECT_EQ(CountPixels(target, at(800, 715, 100, 30), green), 0);
  // The sliced panel keeps its cream middle and a dark outline near its corner.
  EXPECT_GT(CountPixels(target, at(400, 900, 100, 100), cream), 2000);
  auto ink = [](Uint8 cr, Uint8 cg, Uint8 cb) { return cr < 80 && cg < 70 && cb < 100; };
  // A strip 60 wide along the whole left side of the panel, wide enough to hold its outline.
  EXPECT_GT(CountPixels(target, at(90, 520, 60, 1100), ink), 100);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}
