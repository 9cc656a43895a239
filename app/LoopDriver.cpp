/*
 * Lets a test look at one widget of an open screen, pause the application, and read the
 * no-internet popup and the review service from the state. A widget request goes from screen name
 * to open screen, from there down the hierarchy to the named object, and then to a JSON
 * description of it. Everything is looked up afresh for each request, so no widget pointer is kept
 * across frames. A command that finds nothing throws DriverError, whereas a state field becomes
 * null.
 */
#include "app/LoopDriver.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "app/Driver.h"
#include "app/GameHost.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/local/LocalReviewService.h"
#include "ui/PopupNoInternet.h"
#include "ui/PopupRateGame.h"
#include "ui/framework/PopupDialogCanvas.h"
#include "ui/framework/UICanvas.h"
#include "util/TypeName.h"

using Json = Driver::Json;

namespace {

// The open screen of that type name: a UICanvas, or one of the popups that are not.
engine::Component* OpenScreen(engine::Engine& engine, const std::string& name) {
  for (UICanvas* screen : engine.FindObjectsOfType<UICanvas>(true))
    if (screen->IsShow() && DemangledName(typeid(*screen)) == name) return screen;
  // These popups are matched by a fixed name, and each has its own test for being open. Comparing
  // the name first spares other requests the extra searches.
  if (name == "PopupRateGame")
    for (PopupRateGame* rate : engine.FindObjectsOfType<PopupRateGame>(true))
      if (rate->gameObject()->activeInHierarchy()) return rate;
  if (name == "PopupNoInternet")
    for (PopupNoInternet* popup : engine.FindObjectsOfType<PopupNoInternet>(true))
      if (popup->IsPopupShown()) return popup;
  if (name == "PopupDialogCanvas")
    for (PopupDialogCanvas* dialog : engine.FindObjectsOfType<PopupDialogCanvas>(true))
      if (dialog->IsShow()) return dialog;
  return nullptr;
}

// Depth first, the screen's own object included.
engine::GameObject* FindChild(engine::Transform* t, const std::string& name) {
  // Testing the object before its children means that it wins over a descendant of the same name.
  if (t->gameObject()->name() == name) return t->gameObject();
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::GameObject* found = FindChild(t->GetChild(i), name)) return found;
  return nullptr;
}

// Keys that do not apply are left out rather than set to null, so a reader must test for their
// presence.
Json WidgetJson(engine::GameObject* go) {
  Json w{{"active", go->activeInHierarchy()}};
  // Text takes precedence: an object with both a Text and an Image reports the text's alpha and no
  // fill.
  if (auto* text = go->GetComponent<engine::Text>()) {
    w["text"] = text->text();
    w["alpha"] = text->color().a;
  } else if (auto* image = go->GetComponent<engine::Image>()) {
    w["alpha"] = image->color().a;
    if (image->type() == engine::Image::Type::Filled) w["fill"] = image->fillAmount();
  }
  // Kept apart from the chain above because a button can share its object with a text or an image,
  // and then both are reported.
  if (auto* button = go->GetComponent<engine::Button>()) w["interactable"] = button->interactable();
  // Where it shows: [left, top, right, bottom] in screen pixels, origin top left.
  engine::Canvas* canvas = nullptr;
  // Climbs from the widget itself to the nearest canvas. If the root is passed without finding
  // one, the canvas stays null and no rect is written.
  for (engine::Transform* t = go->transform(); t && !canvas; t = t->parent())
    canvas = t->gameObject()->GetComponent<engine::Canvas>();
  auto* rt = go->GetComponent<engine::RectTransform>();
  glm::vec2 a, b;
  if (canvas && rt) {
    auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 are taken as opposite ones, which is enough for an upright box; min and max
    // put them in order. At height 1080, y values of 200 and 260 give top 820 and bottom 880. If
    // either corner cannot be converted, the rect is left out.
    if (canvas->WorldToScreen(corners[0], a) && canvas->WorldToScreen(corners[2], b)) {
      const float h = static_cast<float>(engine::Screen::height());
      w["rect"] = {std::min(a.x, b.x), h - std::max(a.y, b.y), std::max(a.x, b.x),
                   h - std::min(a.y, b.y)};
    }
  }
  return w;
}

}  // namespace

void AddLoopCommands(Driver& driver, GameHost& host) {
  driver.AddStateContributor(
      [&host](Json& state) {
        engine::Engine& engine = host.engine();
        PopupNoInternet* popup = engine.FindObjectOfType<PopupNoInternet>(true);
        // Null means that no such popup object exists, false that it exists but is not up.
        state["noInternet"] = popup ? Json(popup->IsPopupShown()) : Json();
        // Casting a pointer rather than a reference makes a different review service yield null
        // instead of throwing, and the field is then null as well.
        auto* review =
            dynamic_cast<LocalReviewService*>(&engine.System<engine::Services>().review());
        state["review"] = review ? Json{{"requests", review->requests()},
                                        {"launches", review->launches()},
                                        {"showing", review->showingCard()}}
                                 : Json();
      },
      {"noInternet", "review"});

  driver.AddCommand("widget", [&host](const Json& r) {
    const std::string screenName = Driver::StringField(r, "screen");
    const std::string widgetName = Driver::StringField(r, "name");
    engine::Component* screen = OpenScreen(host.engine(), screenName);
    if (!screen) throw DriverError("no open screen \"" + screenName + "\"");
    engine::GameObject* widget = FindChild(screen->transform(), widgetName);
    if (!widget)
      throw DriverError("screen \"" + screenName + "\" has no widget \"" + widgetName + "\"");
    return Json{{"widget", WidgetJson(widget)}};
  });

  // There is no default for the flag: a missing or non-boolean value is refused, so a mistyped
  // request cannot resume the application by accident.
  driver.AddCommand("app", [&host](const Json& r) {
    auto it = r.find("pause");
    if (it == r.end() || !it->is_boolean()) throw DriverError("\"pause\" must be true or false");
    host.engine().System<engine::Application>().SetPaused(it->get<bool>());
    return Json::object();
  });
}
