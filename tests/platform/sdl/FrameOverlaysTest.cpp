#include <filesystem>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/render/Painter.h"
#include "platform/sdl/FrameOverlays.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/Screenshot.h"
#include "platform/ui/Input.h"

using namespace engine;

namespace {

class FrameOverlaysTest : public SdlTest {};

// A green square over the left half of the screen's top quarter that records its presses.
struct Square : FrameOverlay {
  glm::vec2 min, max;
  std::vector<glm::vec2> presses;
  Square(glm::vec2 mn, glm::vec2 mx) : min(mn), max(mx) {}
  void Paint(Painter& p, glm::vec2) override { p.FillRect(min, max, {0, 1, 0, 1}); }
  bool Covers(glm::vec2 q) const override {
    return q.x >= min.x && q.x <= max.x && q.y >= min.y && q.y <= max.y;
  }
  void PointerDown(glm::vec2 q) override { presses.push_back(q); }
};

void Mouse(SDL_EventType type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

}  // namespace

// The topmost overlay under a press takes it; a press nowhere on them is the game's.
TEST_F(FrameOverlaysTest, PressesGoToTheTopmostOverlayUnderThem) {
  Engine engine;
  auto& overlays = engine.System<FrameOverlays>();
  auto below = std::make_shared<Square>(glm::vec2(0, 0), glm::vec2(1080, 1920));
  auto above = std::make_shared<Square>(glm::vec2(0, 0), glm::vec2(540, 480));
  overlays.Add(below);
  overlays.Add(above);
  overlays.Add(nullptr);  // ignored
  EXPECT_EQ(overlays.size(), 2u);

  EXPECT_TRUE(overlays.PointerDown({100, 100}));
  EXPECT_TRUE(overlays.PointerDown({900, 1500}));
  ASSERT_EQ(above->presses.size(), 1u);
  ASSERT_EQ(below->presses.size(), 1u);
  EXPECT_EQ(below->presses[0], glm::vec2(900, 1500));

  Engine bare;
  EXPECT_FALSE(bare.System<FrameOverlays>().PointerDown({100, 100}));
}

// A press the window hands to an overlay keeps its drag and release from the game too; the
// next press elsewhere reaches the game as before.
TEST_F(FrameOverlaysTest, ATakenPressNeverReachesTheGame) {
  Engine engine;
  GameWindow window;
  ASSERT_TRUE(window.Open({})) << window.error();  // 540×960: half a screen pixel each
  auto square = std::make_shared<Square>(glm::vec2(0, 0), glm::vec2(540, 480));
  engine.System<FrameOverlays>().Add(square);
  window.onPress = [&](glm::vec2 screen) {
    return engine.System<FrameOverlays>().PointerDown({screen.x, 1920.0f - screen.y});
  };

  Mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  window.PollEvents();
  engine.Step(1 / 60.0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_EQ(square->presses.size(), 1u);
  EXPECT_NEAR(square->presses[0].x, 100, 1.0f);
  EXPECT_NEAR(square->presses[0].y, 100, 1.0f);
  Mouse(SDL_MOUSEMOTION, 400, 800);
  Mouse(SDL_MOUSEBUTTONUP, 400, 800);
  window.PollEvents();
  engine.Step(1 / 60.0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  Mouse(SDL_MOUSEBUTTONDOWN, 400, 800);
  window.PollEvents();
  engine.Step(1 / 60.0);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(square->presses.size(), 1u);
  Mouse(SDL_MOUSEBUTTONUP, 400, 800);
  window.PollEvents();
  engine.Step(1 / 60.0);
}

// Overlays are in every drawn frame, offscreen screenshots included, over the game's view.
TEST_F(FrameOverlaysTest, OverlaysArePaintedIntoScreenshots) {
  Engine engine;
  engine.System<FrameOverlays>().Add(
      std::make_shared<Square>(glm::vec2(0, 0), glm::vec2(540, 480)));
  auto path = (std::filesystem::temp_directory_path() / "quorra-overlay.png").string();
  std::string error;
  ASSERT_TRUE(SaveFramePng(engine, path, 270, 480, &error)) << error;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  auto green = [](Uint8 r, Uint8 g, Uint8 b) { return r < 30 && g > 220 && b < 30; };
  // The square's inside (top left) is green; the rest of the view is not.
  EXPECT_EQ(CountPixels(s, {10, 10, 100, 100}, green), 100 * 100);
  EXPECT_EQ(CountPixels(s, {150, 200, 100, 100}, green), 0);
  SDL_FreeSurface(s);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
}
