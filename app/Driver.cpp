#include "app/Driver.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <poll.h>
#include <sched.h>
#include <unistd.h>
#include <variant>

#include <climits>

#include "app/GameHost.h"
#include "app/JsonText.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScreenCovers.h"

using Json = Driver::Json;

namespace {
constexpr double kMaxStepSeconds = 24 * 3600.0;

// How long a read spins on an empty pipe before it sleeps in poll: a client answers within
// microseconds, and waking a sleeping process costs tens of them on a shared machine.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(200);

// Lines from a file descriptor, read in large chunks. Each line is kept up to kMaxLineBytes;
// `tooLong` tells that the rest of an over-long line was read and dropped.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // False at the end of input; a last line without a newline still counts.
  bool Next(std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool any = false;
    for (;;) {
      if (pos_ == buffer_.size()) {
        if (!Fill()) return any;
      }
      any = true;
      const char* begin = buffer_.data() + pos_;
      const size_t left = buffer_.size() - pos_;
      const void* nl = std::memchr(begin, '\n', left);
      const size_t take = nl ? static_cast<size_t>(static_cast<const char*>(nl) - begin) : left;
      const size_t room = Driver::kMaxLineBytes - line.size();
      line.append(begin, std::min(take, room));
      if (take > room) tooLong = true;
      pos_ += take;
      if (nl) {
        ++pos_;
        return true;
      }
    }
  }

 private:
  bool Fill() {
    buffer_.resize(kChunk);
    pos_ = 0;
    WaitReadable();
    for (;;) {
      ssize_t n = read(fd_, buffer_.data(), kChunk);
      if (n < 0 && errno == EINTR) continue;
      buffer_.resize(n > 0 ? static_cast<size_t>(n) : 0);
      return n > 0;
    }
  }

  void WaitReadable() const {
    pollfd p{fd_, POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    do {
      if (poll(&p, 1, 0) != 0) return;  // readable, closed or an error: read tells which
      sched_yield();                    // a process waiting on this CPU goes first
    } while (std::chrono::steady_clock::now() < until);
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
  }

  static constexpr size_t kChunk = 1 << 16;
  int fd_;
  std::string buffer_;
  size_t pos_ = 0;
};

// The whole answer in as few writes as the pipe takes; false once the reader has gone.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// `names` from a JSON array of strings; false for anything else.
bool FieldNames(const Json& list, std::vector<std::string>& names) {
  if (!list.is_array()) return false;
  for (const Json& name : list) {
    if (!name.is_string()) return false;
    names.push_back(name.get<std::string>());
  }
  return true;
}
}  // namespace

Driver::Driver(GameHost& host) : host_(host) { AddEngineCommands(); }

// A name already in use gets the new handler in place of the old one.
void Driver::AddCommand(const std::string& name, Handler handler) {
  commands_[name] = std::move(handler);
}

void Driver::AddStateContributor(std::function<void(Json&)> contributor,
                                 std::vector<std::string> names) {
  contributors_.push_back({std::move(contributor), std::move(names)});
}

void Driver::AddStateWriter(std::function<void(JsonText&)> writer, std::vector<std::string> names) {
  writers_.push_back({std::move(writer), std::move(names)});
}

// A missing field and one of the wrong type give the same error; a number written as a string is
// refused.
double Driver::NumberField(const Json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || !it->is_number())
    throw DriverError(std::string("\"") + name + "\" must be a number");
  double v = it->get<double>();
  // Keeps NaN out of the callers' range checks, where both comparisons would be false and let it
  // through.
  if (!std::isfinite(v)) throw DriverError(std::string("\"") + name + "\" must be finite");
  return v;
}

std::string Driver::StringField(const Json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || !it->is_string())
    throw DriverError(std::string("\"") + name + "\" must be a string");
  return it->get<std::string>();
}

std::string Driver::Handle(const std::string& line) {
  Json answer;
  if (line.find('\0') != std::string::npos) {
    answer = {{"ok", false}, {"error", "the line holds a NUL byte"}};
    return answer.dump();
  }
  if (!engine::JsonDepthWithin(line)) {
    answer = {{"ok", false}, {"error", "not a JSON line: " + engine::JsonTooDeepMessage()}};
    return answer.dump();
  }
  Json request = Json::parse(line, nullptr, false);
  if (request.is_discarded()) {
    answer = {{"ok", false}, {"error", "not a JSON line"}};
    return answer.dump();
  }
  if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) {
    answer = {{"ok", false}, {"error", "expected an object with a \"cmd\" string"}};
    return answer.dump();
  }
  std::string cmd = request["cmd"];
  if (cmd == "state") {
    // An optional "fields" list of top-level names trims the answer to what a client reads.
    std::vector<std::string> fields;
    auto f = request.find("fields");
    if (f != request.end() && !FieldNames(*f, fields)) {
      answer = {{"ok", false}, {"error", "\"fields\" must be an array of field names"}};
      return answer.dump();
    }
    try {
      return StateAnswer(f != request.end() ? &fields : nullptr, true);
    } catch (const std::exception& e) {
      answer = {{"ok", false}, {"error", std::string("internal error: ") + e.what()}};
      return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
  }
  // `step` with "state" (true, or a list of field names) answers the snapshot after the step
  // too: one round trip where a client would otherwise send a `state` after every step.
  std::vector<std::string> stateFields;
  bool withState = false;
  const std::vector<std::string>* stateNames = nullptr;
  if (cmd == "step") {
    auto s = request.find("state");
    if (s != request.end()) {
      if (s->is_boolean()) {
        withState = s->get<bool>();
      } else if (FieldNames(*s, stateFields)) {
        withState = true;
        stateNames = &stateFields;
      } else {
        answer = {{"ok", false},
                  {"error", "\"state\" must be true, false or an array of field names"}};
        return answer.dump();
      }
    }
  }
  auto it = commands_.find(cmd);
  if (it == commands_.end()) {
    answer = {{"ok", false}, {"error", "unknown command \"" + cmd + "\""}};
    return answer.dump();
  }
  try {
    Json fields = it->second(request);
    answer = {{"ok", true}};
    if (fields.is_object())
      for (auto& [k, v] : fields.items()) answer[k] = std::move(v);
    if (withState) {
      std::string out = answer.dump(-1, ' ', false, Json::error_handler_t::replace);
      out.pop_back();  // the closing brace: the snapshot goes on inside the answer
      out += ",\"state\":";
      out += StateAnswer(stateNames, false);
      out += '}';
      return out;
    }
  } catch (const DriverError& e) {
    answer = {{"ok", false}, {"error", e.what()}};
  } catch (const std::exception& e) {
    answer = {{"ok", false}, {"error", std::string("internal error: ") + e.what()}};
  }
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int Driver::Run(int in, int out) {
  LineReader reader(in);
  std::string line, answer;
  bool tooLong = false;
  while (!quit_ && reader.Next(line, tooLong)) {
    if (tooLong) {
      Json refused = {
          {"ok", false},
          {"error", "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes"}};
      answer = refused.dump();
    } else if (line.find_first_not_of(" \t\r") == std::string::npos) {
      continue;
    } else {
      answer = Handle(line);
    }
    answer += '\n';
    if (!WriteAll(out, answer)) break;  // the reader has gone
  }
  return 0;
}

std::string Driver::StateAnswer(const std::vector<std::string>* fields, bool withOk) {
  engine::Engine& e = host_.engine();
  Json state = Json::object();
  if (withOk) state["ok"] = true;
  state["time"] = e.clock().unscaledTime;
  state["gameTime"] = e.clock().time;
  state["frame"] = e.clock().frameCount;
  state["timeScale"] = e.clock().timeScale;
  Json scenes = Json::array();
  for (int i = 0; i < e.scenes().sceneCount(); ++i)
    scenes.push_back(e.scenes().GetSceneAt(i)->buildIndex());
  state["scenes"] = std::move(scenes);
  auto wanted = [fields](std::string_view name) {
    return std::find(fields->begin(), fields->end(), name) != fields->end();
  };
  // A part that adds none of the asked fields is not run at all.
  auto runs = [&](const std::vector<std::string>& names) {
    return !fields || names.empty() || std::any_of(names.begin(), names.end(), wanted);
  };
  for (auto& c : contributors_)
    if (runs(c.names)) c.fn(state);
  if (fields) {
    Json kept = Json::object();
    for (auto& [name, value] : state.items())
      if (name == "ok" || wanted(name)) kept[name] = std::move(value);
    state = std::move(kept);
  }
  std::string out = state.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (writers_.empty()) return out;
  out.reserve(std::max(out.size(), lastStateBytes_) + 256);  // the writers' text, mostly
  out.pop_back();  // the closing brace: the writers' fields go on inside the object
  JsonText text(out);
  if (out.size() > 1) text.ContinueObject();
  if (fields) text.KeepMembers(wanted);
  for (auto& w : writers_)
    if (runs(w.names)) w.fn(text);
  text.Finish();
  out += '}';
  if (!fields) lastStateBytes_ = out.size();
  return out;
}

void Driver::AddEngineCommands() {
  AddCommand("step", [this](const Json& r) {
    double seconds = 0;
    if (r.contains("frames")) {
      double frames = NumberField(r, "frames");
      if (frames < 0 || frames != std::floor(frames))
        throw DriverError("\"frames\" must be a whole number of frames, at least 0");
      seconds = frames * GameHost::kFrameTime;
    } else {
      seconds = NumberField(r, "seconds");
    }
    if (seconds < 0 || seconds > kMaxStepSeconds)
      throw DriverError("\"seconds\" must be between 0 and 86400");
    long frames = std::lround(seconds / GameHost::kFrameTime);
    for (long i = 0; i < frames && !quit_; ++i) host_.Step();
    engine::Engine& e = host_.engine();
    return Json{{"time", e.clock().unscaledTime}, {"frame", e.clock().frameCount}};
  });
  AddCommand("pointer", [this](const Json& r) {
    std::string action = StringField(r, "action");
    double x = NumberField(r, "x"), y = NumberField(r, "y");
    if (action != "down" && action != "move" && action != "up")
      throw DriverError("\"action\" must be \"down\", \"move\" or \"up\"");
    double w = engine::Screen::width(), h = engine::Screen::height();
    if (x < 0 || x > w || y < 0 || y > h)
      throw DriverError("the point lies outside the 1080x1920 screen");
    // A press on an ad (a banner, a full-screen ad) stays with the ad, with its drag and its
    // release, as in the window.
    if (action == "down") {
      const engine::ScreenCovers* covers = host_.engine().FindSystem<engine::ScreenCovers>();
      const engine::ScreenCovers::Cover* cover =
          covers ? covers->At({static_cast<float>(x), static_cast<float>(y)}) : nullptr;
      pressCovered_ = cover != nullptr;
      if (cover) return Json{{"covered", cover->name}};
    } else if (pressCovered_) {
      if (action == "up") pressCovered_ = false;
      return Json::object();
    }
    // The driver's origin is the top left; the engine's screen origin is the bottom left.
    glm::vec2 screen(static_cast<float>(x), static_cast<float>(h - y));
    if (action == "down")
      engine::Input::PointerDown(screen);
    else if (action == "move")
      engine::Input::PointerMove(screen);
    else
      engine::Input::PointerUp(screen);
    return Json::object();
  });
  AddCommand("log", [](const Json&) {
    Json log = Json::array();
    for (auto& entry : engine::Debug::TakeCaptured())
      if (entry.level != engine::LogLevel::Log)
        log.push_back({{"level", engine::ToString(entry.level)}, {"text", entry.text}});
    return Json{{"log", log}};
  });
  AddCommand("prefs", [](const Json&) {
    Json prefs = Json::object();
    for (auto& entry : engine::PlayerPrefs::Store().Entries()) {
      Json v;
      std::visit([&](auto& value) { v[engine::ToString(entry.type())] = value; }, entry.value);
      prefs[entry.key] = v;
    }
    return Json{{"prefs", prefs}};
  });
  AddCommand("setPref", [](const Json& r) {
    std::string key = StringField(r, "key");
    if (key.empty()) throw DriverError("\"key\" must not be empty");
    int kinds = r.contains("int") + r.contains("float") + r.contains("string");
    bool stored = false;
    if (kinds != 1) throw DriverError("give exactly one of \"int\", \"float\" or \"string\"");
    if (r.contains("int")) {
      const Json& v = r["int"];
      // A number past INT64_MAX is held unsigned: reading it signed would wrap.
      bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= INT32_MAX
                  : v.is_number_integer()
                      ? v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX
                      : false;
      if (!fits) throw DriverError("\"int\" must be a 32-bit integer");
      stored = engine::PlayerPrefs::SetInt(key, v.get<int>());
    } else if (r.contains("float")) {
      double v = NumberField(r, "float");
      if (std::fabs(v) > std::numeric_limits<float>::max())
        throw DriverError("\"float\" is out of the range of a 32-bit float");
      stored = engine::PlayerPrefs::SetFloat(key, static_cast<float>(v));
    } else {
      stored = engine::PlayerPrefs::SetString(key, StringField(r, "string"));
    }
    if (!stored)
      throw DriverError("the setting could not be written now; it is kept and written later");
    return Json::object();
  });
  AddCommand("quit", [this](const Json&) {
    quit_ = true;
    return Json::object();
  });
}
