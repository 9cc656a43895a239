/*
 * Answers where the widgets of an open screen and the figures behind the win screen are drawn. The
 * request names a canvas by its class; each widget is then searched for below that canvas and
 * boxed, and the figures are projected through the main camera. Coordinates are turned from
 * bottom-up to top-down and rounded to a tenth. A name that is not found fails the whole request,
 * while something found but not visible becomes null.
 */
#include "app/LayoutDriver.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include <glm/glm.hpp>

#include "app/Driver.h"
#include "app/GameHost.h"
#include "battle/EndgameWinController.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/UICanvas.h"
#include "util/TypeName.h"

using Json = Driver::Json;

namespace {

// A standing figure is about two world units tall at unit scale.
constexpr float kFigureHeight = 2.0f;

// Compares the class name of the object's dynamic type, not the name of its game object. The first
// shown match wins.
UICanvas* OpenCanvas(engine::Engine& engine, const std::string& name) {
  for (UICanvas* screen : engine.FindObjectsOfType<UICanvas>(true))
    if (screen->IsShow() && DemangledName(typeid(*screen)) == name) return screen;
  return nullptr;
}

// A parent is tested before its children, so among equal names the outermost on the first matching
// branch wins. The starting object itself can match.
engine::GameObject* FindChild(engine::Transform* t, const std::string& name) {
  if (t->gameObject()->name() == name) return t->gameObject();
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::GameObject* found = FindChild(t->GetChild(i), name)) return found;
  return nullptr;
}

// Dividing as double keeps float noise out of the JSON: 12.34 is sent as 12.3.
double Round(float v) { return std::round(v * 10.0f) / 10.0; }

Json Box(engine::GameObject* go) {
  engine::RectTransform* rt = engine::RectTransform::Of(go);
  if (!rt || !go->activeInHierarchy()) return nullptr;
  const double h = engine::Screen::height();
  // The start values lie far outside any screen, so the first corner replaces them. Taking the
  // extremes of all corners gives an enclosing box even for a rotated or mirrored widget.
  float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
  for (const glm::vec3& c : rt->GetWorldCorners()) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    low = std::min(low, c.y);
    high = std::max(high, c.y);
  }
  // The highest y becomes the top edge: at height 1920, a low of 100 and a high of 300 give top
  // 1620 and bottom 1820.
  return Json::array({Round(left), Round(static_cast<float>(h) - high), Round(right),
                      Round(static_cast<float>(h) - low)});
}

Json Point(const engine::Camera& cam, glm::vec3 world) {
  glm::vec3 s = cam.WorldToScreenPoint(world);
  const double w = engine::Screen::width(), h = engine::Screen::height();
  // A point behind the camera can still project to x and y within the screen, so the depth is
  // tested too. Points exactly on the screen's edge count as visible.
  if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > w || s.y > h) return nullptr;
  return Json::array({Round(s.x), Round(static_cast<float>(h) - s.y)});
}

// Takes the transform's position as the feet and goes straight up in world space, ignoring any
// tilt. A vertical scale of 1.5 makes the figure 3 units tall, with its middle at 1.5. Each point
// is tested alone, so the feet can be null while the head is not.
Json Figure(const engine::Camera& cam, engine::Transform* t) {
  const glm::vec3 up(0.0f, kFigureHeight * t->lossyScale().y, 0.0f);
  const glm::vec3 feet = t->position();
  return Json::array({Point(cam, feet), Point(cam, feet + 0.5f * up), Point(cam, feet + up)});
}

}  // namespace

void AddLayoutCommands(Driver& driver, GameHost& host) {
  driver.AddCommand("layout", [&host](const Json& r) {
    const std::string screenName = Driver::StringField(r, "screen");
    auto names = r.find("names");
    if (names == r.end() || !names->is_array())
      throw DriverError("\"names\" must be an array of widget names");
    engine::Engine& engine = host.engine();
    UICanvas* screen = OpenCanvas(engine, screenName);
    if (!screen) throw DriverError("no open screen \"" + screenName + "\"");
    Json rects = Json::object();
    // Results are keyed by name, so a repeated name yields one entry.
    for (const Json& n : *names) {
      if (!n.is_string()) throw DriverError("\"names\" must be an array of widget names");
      const std::string name = n.get<std::string>();
      engine::GameObject* widget = FindChild(screen->transform(), name);
      if (!widget)
        throw DriverError("screen \"" + screenName + "\" has no widget \"" + name + "\"");
      rects[name] = Box(widget);
    }
    // Stays empty without a main camera or a win controller. Absent and inactive figures are
    // skipped rather than sent as null, so an entry's index does not tell which figure it is.
    Json figures = Json::array();
    // The figures of the little scene behind the win screen, those in view.
    if (engine::Camera* cam = engine::Camera::main())
      for (EndgameWinController* end : engine.FindObjectsOfType<EndgameWinController>(false))
        for (const auto& figure :
             {end->PlayerLeft, end->PlayerMiddle, end->Princess, end->ThreeSome1, end->ThreeSome2})
          if (figure && figure->activeInHierarchy())
            figures.push_back(Figure(*cam, figure->transform()));
    return Json{{"rects", rects}, {"figures", figures}};
  });
}
