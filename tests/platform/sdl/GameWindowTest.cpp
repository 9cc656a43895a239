/*
 * Drives a game window with SDL events and checks what comes out: where the letterboxed view sits,
 * how pointer, key and window events reach input and callbacks, which renderer opens, and what the
 * screenshots contain. Input takes a fixed path: an event is pushed, PollEvents drains the queue,
 * and Engine::Step runs before Input is read. The suite setup in SdlTest selects SDL's dummy video
 * driver through the environment, so a test that changes that variable has to put it back for the
 * tests after it.
 */
#include <cstdlib>
#include <filesystem>

#include "SdlTestSupport.h"
#include "platform/core/BackButton.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/Screenshot.h"
#include "platform/ui/Input.h"

using namespace engine;

namespace {

class GameWindowTest : public SdlTest {};

// Queues a left button event in window pixels; nothing reacts until PollEvents runs. A which of 0
// marks an ordinary mouse, unlike the SDL_TOUCH_MOUSEID that SDL puts on mouse events it makes
// from touches.
void Click(SDL_EventType type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = 0;
  SDL_PushEvent(&e);
}

void Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

}  // namespace

TEST_F(GameWindowTest, LetterboxMapsTheWindowOntoTheReferenceScreen) {
  struct Case {
    int ow, oh;
    SDL_Rect expected;
  };
  // The smaller of the two ratios to 1080x1920 sets the scale, and the spare space is split
  // evenly. For 1920x1080 the height decides: 1080 / 1920 = 0.5625, the width 607.5 rounds to 608,
  // and x = (1920 - 608) / 2 = 656.
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},      {1080, 1920, {0, 0, 1080, 1920}},
      {1000, 960, {230, 0, 540, 960}},   {540, 1200, {0, 120, 540, 960}},
      {1920, 1080, {656, 0, 608, 1080}},
  };
  for (const Case& c : cases) {
    float scale = 0;
    SDL_Rect r = FrameRenderer::Letterbox(c.ow, c.oh, scale);
    EXPECT_EQ(r.x, c.expected.x) << c.ow << "x" << c.oh;
    EXPECT_EQ(r.y, c.expected.y) << c.ow << "x" << c.oh;
    EXPECT_EQ(r.w, c.expected.w) << c.ow << "x" << c.oh;
    EXPECT_EQ(r.h, c.expected.h) << c.ow << "x" << c.oh;
    // The expected scale comes from a width rounded to whole pixels: 608 / 1080 is 0.56296 against
    // an exact 0.5625, hence the tolerance.
    EXPECT_NEAR(scale, c.expected.w / 1080.0f, 1e-3f);
  }
}

TEST_F(GameWindowTest, PointerAndKeysReachTheEngine) {
  Engine engine;
  GameWindow window;
  WindowOptions o;
  o.width = 1000;  // bars left and right: the view is 540 wide from x = 230
  o.height = 960;
  ASSERT_TRUE(window.Open(o)) << window.error();

  struct Case {
    float wx, wy;
    glm::vec2 screen;
  };
  // Window y runs down and screen y runs up, at two screen units per window pixel here. So (365,
  // 720) gives x = (365 - 230) * 2 = 270 and y = 1920 - 720 * 2 = 480. The last two points lie in
  // a bar or outside the window and are clamped to the nearest screen edge.
  const Case cases[] = {{230, 0, {0, 1920}},    {770, 960, {1080, 0}},
                        {500, 480, {540, 960}}, {230 + 135, 720, {270, 480}},
                        {0, 480, {0, 960}},     {999, -50, {1080, 1920}}};
  for (const Case& c : cases) {
    glm::vec2 s = window.ToScreen(c.wx, c.wy);
    EXPECT_NEAR(s.x, c.screen.x, 1.0f) << c.wx << "," << c.wy;
    EXPECT_NEAR(s.y, c.screen.y, 1.0f) << c.wx << "," << c.wy;
  }

  // x = (500 - 230) * 2 = 540 and y = 1920 - 240 * 2 = 1440 in screen units.
  Click(SDL_MOUSEBUTTONDOWN, 500, 240);
  EXPECT_TRUE(window.PollEvents());
  engine.Step(1 / 60.0);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_NEAR(Input::mousePosition().x, 540, 1.0f);
  EXPECT_NEAR(Input::mousePosition().y, 1440, 1.0f);
  Click(SDL_MOUSEBUTTONUP, 500, 240);
  window.PollEvents();
  engine.Step(1 / 60.0);
  EXPECT_FALSE(Input::GetMouseButton(0));

  // A finger is the pointer too; its position is a fraction of the window.
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  // On the 1000x960 window this is pixel (500, 720), which maps to screen (540, 480).
  touch.tfinger.x = 0.5f;
  touch.tfinger.y = 0.75f;
  SDL_PushEvent(&touch);
  window.PollEvents();
  engine.Step(1 / 60.0);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_NEAR(Input::mousePosition().x, 540, 1.0f);
  EXPECT_NEAR(Input::mousePosition().y, 480, 1.0f);
  touch.type = SDL_FINGERUP;
  SDL_PushEvent(&touch);
  window.PollEvents();
  engine.Step(1 / 60.0);
  EXPECT_FALSE(Input::GetMouseButton(0));

  int backs = 0, handled = 0;
  // One Escape press has to reach both the global handler and the window's own callback, while the
  // letter key queued after it must change neither count.
  BackButton::SetHandler([&] { ++backs; });
  window.onBack = [&] { ++handled; };
  Key(SDLK_ESCAPE);
  Key(SDLK_a);
  window.PollEvents();
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(handled, 1);
  // The handler is held globally and captures a local by reference, so it must be cleared before
  // this test returns.
  BackButton::SetHandler(nullptr);

  std::vector<bool> pauses;
  window.onPauseChanged = [&](bool p) { pauses.push_back(p); };
  // Minimized and hidden both mean paused, restored and shown both mean running. Four events
  // therefore give two callbacks, one for each change of state.
  for (Uint8 ev : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED,
                   SDL_WINDOWEVENT_SHOWN}) {
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = ev;
    w.window.windowID = SDL_GetWindowID(window.window());
    SDL_PushEvent(&w);
  }
  window.PollEvents();
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));  // changes only
  EXPECT_FALSE(window.minimized());

  // A false result from PollEvents is how the caller learns that the window should close.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window.PollEvents());
}

TEST_F(GameWindowTest, EveryRendererChoiceOpensAndDrawsWithoutAGpu) {
  // Asked for the accelerated one where none can be made, the window still draws.
  for (RendererChoice choice :
       {RendererChoice::Accelerated, RendererChoice::Software, RendererChoice::Auto}) {
    GameWindow window;
    WindowOptions o;
    o.renderer = choice;
    ASSERT_TRUE(window.Open(o)) << window.error();
    EXPECT_EQ(window.rendererName(), "software") << static_cast<int>(choice);
    EXPECT_TRUE(window.frame().backend().cpu());
  }
}

TEST_F(GameWindowTest, WithoutADisplayItPointsToHeadless) {
  // The suite setup has set this variable, so getenv gives no null here, which a std::string could
  // not be built from. DISPLAY may well be unset and is checked first. Both are copied because
  // changing the environment can invalidate the returned pointers.
  std::string saved = std::getenv("SDL_VIDEODRIVER");
  const char* display = std::getenv("DISPLAY");
  std::string savedDisplay = display ? display : "";
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  GameWindow window;
  EXPECT_FALSE(window.Open({}));
  EXPECT_NE(window.error().find("--headless"), std::string::npos);
  // Later tests in this process open windows too and need the dummy driver back.
  setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  if (!savedDisplay.empty()) setenv("DISPLAY", savedDisplay.c_str(), 1);
}

TEST_F(GameWindowTest, WindowAndOffscreenScreenshotsAreWritten) {
  Engine engine;
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  cam->gameObject()->SetTag("MainCamera");
  cam->SetOrthographic(true);
  cam->transform()->SetPosition({0, 0, -10});
  cam->SetBackgroundColor({0, 0, 1, 1});
  auto* box = GameObject::Create("box")->AddComponent<ShapeRenderer>();
  // The box covers the middle of the view and leaves the corners to the blue background, which is
  // what the two pixel counts below rely on.
  box->SetSize({4, 4, 1});
  box->SetColor({1, 0, 0, 1});

  auto dir = std::filesystem::temp_directory_path() / "quorra-sdl-test";
  std::filesystem::create_directories(dir);
  GameWindow window;
  ASSERT_TRUE(window.Open({}));
  window.Render(engine);
  std::string error;
  std::string path = (dir / "window.png").string();
  // The picture is read back before Present, because SDL treats the back buffer's contents as
  // invalid once it has been presented.
  ASSERT_TRUE(window.SaveScreenshot(path, &error)) << error;
  window.Present();

  std::string offscreen = (dir / "offscreen.png").string();
  ASSERT_TRUE(SaveFramePng(engine, offscreen, 270, 480, &error)) << error;
  for (const std::string& p : {path, offscreen}) {
    SDL_Surface* s = IMG_Load(p.c_str());
    ASSERT_NE(s, nullptr) << p;
    // CountPixels reads the surface as 32-bit pixels, so whatever format the PNG loads as is
    // converted first.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // Each patch is 4 by 4, so a count of 16 means that every pixel in it has the expected colour.
    SDL_Rect centre{argb->w / 2 - 2, argb->h / 2 - 2, 4, 4}, corner{0, 0, 4, 4};
    EXPECT_EQ(CountPixels(argb, centre,
                          [](Uint8 r, Uint8 g, Uint8 b) { return r > 200 && g < 50 && b < 50; }),
              16)
        << p;
    EXPECT_EQ(CountPixels(argb, corner,
                          [](Uint8 r, Uint8 g, Uint8 b) { return r < 50 && g < 50 && b > 200; }),
              16)
        << p;
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
  }
  EXPECT_FALSE(SaveFramePng(engine, (dir / "x.png").string(), 0, 10, &error));
  EXPECT_FALSE(error.empty());
}
