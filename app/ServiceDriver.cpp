#include "app/ServiceDriver.h"

#include "app/Driver.h"
#include "app/GameHost.h"
#include "services/local/EventJournal.h"
#include "services/local/LocalAdNetwork.h"
#include "services/local/LocalServices.h"

using Json = Driver::Json;

namespace {

// Being registered is not enough, the services must also be installed: callers dereference the
// journal or the ad network straight away, without a null test of their own.
LocalServices& Local(GameHost& host) {
  LocalServices* local = host.engine().FindSystem<LocalServices>();
  if (!local || !local->installed()) throw DriverError("the local services are not installed");
  return *local;
}

// Null means that no full-screen ad is up, the same test by which the ads command refuses a click
// or a close.
Json ShowingJson(const LocalAdNetwork& network) {
  const FullScreenAd* ad = network.showing();
  if (!ad) return nullptr;
  return Json{{"kind", engine::ToString(ad->kind)},
              {"adUnit", ad->adUnit},
              {"placement", ad->placement},
              {"length", ad->length},
              {"elapsed", ad->elapsed},
              {"countdown", ad->Countdown()},
              {"canClose", ad->canClose},
              {"rewardGranted", ad->rewardGranted}};
}

// Views are listed whether shown or not, each with its own flags. Fill and offline are reported
// side by side because they are separate settings.
Json NetworkJson(const LocalAdNetwork& network) {
  Json views = Json::array();
  for (const AdViewState& v : network.views())
    views.push_back({{"kind", engine::ToString(v.kind)},
                     {"adUnit", v.adUnit},
                     {"shown", v.shown},
                     {"loaded", v.loaded}});
  return Json{{"fill", ToString(network.settings().fill)},
              {"offline", network.settings().offline},
              {"initialized", network.IsInitialized()},
              {"showing", ShowingJson(network)},
              {"views", views}};
}

// An absent flag is false, but a present one must be a real boolean: 1 or "true" is an error
// rather than a silent false.
bool Flag(const Json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end()) return false;
  if (!it->is_boolean()) throw DriverError(std::string("\"") + name + "\" must be true or false");
  return it->get<bool>();
}

}  // namespace

void AddServiceCommands(Driver& driver, GameHost& host) {
  driver.AddCommand("events", [&host](const Json&) {
    EventJournal& journal = *Local(host).journal();
    Json events = Json::array();
    for (auto& e : journal.TakeEvents())
      events.push_back(
          {{"source", EventJournal::ToString(e.source)}, {"name", e.name}, {"params", e.params}});
    Json properties = Json::array();
    for (auto& p : journal.TakeUserProperties())
      properties.push_back({{"name", p.name}, {"value", p.value}});
    // Both arrays are present even when there is nothing to report.
    return Json{{"events", events}, {"userProperties", properties}};
  });

  driver.AddCommand("ads", [&host](const Json& r) {
    LocalAdNetwork& network = *Local(host).adNetwork();
    std::string mode;
    // The mode is optional, so a request without any field just reports the network. An unknown
    // mode is refused here, before anything changes.
    if (r.contains("mode")) {
      mode = Driver::StringField(r, "mode");
      if (mode != "fill" && mode != "nofill" && mode != "flaky" && mode != "offline" &&
          mode != "online")
        throw DriverError(
            "\"mode\" must be \"fill\", \"nofill\", \"flaky\", \"offline\" or \"online\"");
    }
    const bool close = Flag(r, "close");
    const bool click = Flag(r, "click");
    // All checks come before the first change, so a refused request leaves the network as it was.
    // This line also guards the next, which dereferences the ad. Whether it can be closed is
    // judged before the click, so a click in the same request cannot unlock the close.
    if ((close || click) && !network.showing()) throw DriverError("no ad is on screen");
    if (close && !network.showing()->canClose) throw DriverError("the ad cannot be closed yet");

    // The three fill modes act on the ad network, but going offline or online goes through the
    // local services as a whole. An empty mode matches no branch.
    if (mode == "fill")
      network.SetFill(AdFill::Always);
    else if (mode == "nofill")
      network.SetFill(AdFill::Never);
    else if (mode == "flaky")
      network.SetFill(AdFill::Flaky);
    else if (mode == "offline" || mode == "online")
      Local(host).SetOnline(mode == "online");
    // With both flags set the click goes first, while the ad is still up.
    if (click) network.Click();
    if (close) network.Close();
    // Built after the changes, so the answer shows their effect.
    return Json{{"ads", NetworkJson(network)}};
  });

  driver.AddStateContributor(
      [&host](Json& state) {
        // Looks the system up directly because Local() would throw here.
        LocalServices* local = host.engine().FindSystem<LocalServices>();
        state["adShowing"] =
            local && local->installed() ? ShowingJson(*local->adNetwork()) : Json(nullptr);
      },
      {"adShowing"});
}
