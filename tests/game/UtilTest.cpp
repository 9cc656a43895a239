/*
 * Tests the small helpers: time and date text, the colour palette, random picks, ground-plane
 * geometry, names, events and singletons. Pure functions are held against tables of worked
 * results, while random ones are checked for their bounds and, with many draws, for reaching what
 * they should. The singleton tests run a live engine, because creation, scenes and the delayed
 * destruction of objects depend on it. Random state and registered templates are global, so draws
 * that matter are seeded first and the template registry is cleared after use.
 */
#include <algorithm>
#include <cctype>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "util/Event.h"
#include "util/Helper.h"
#include "util/LunaroColors.h"
#include "util/LunaroExtensions.h"
#include "util/NameGenerator.h"
#include "util/Singleton.h"

namespace {

// Colour channels are given as 0 to 255, but alpha is already on the 0 to 1 scale.
glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// The tolerance is far below one 8-bit step, 1/255 or about 0.004, so a channel that is off by one
// fails.
void ExpectNear(glm::vec4 actual, glm::vec4 expected, const std::string& what) {
  for (int c = 0; c < 4; ++c)
    EXPECT_NEAR(actual[c], expected[c], 1e-4f) << what << " channel " << c;
}

// A local time on a fixed day, so the new-day test does not depend on the clock.
Helper::Clock::time_point Local(int day, int hour, int minute) {
  std::tm tm{};
  // tm counts years from 1900 and months from 0.
  tm.tm_year = 2024 - 1900;
  tm.tm_mon = 4;  // May
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  // Lets mktime decide whether summer time applies. A fixed 0 would move the result by an hour in
  // zones that observe it in May.
  tm.tm_isdst = -1;
  return Helper::Clock::from_time_t(std::mktime(&tm));
}

}  // namespace

TEST(Helper, FormatTimePadsEachNumberAndPicksTheSeparator) {
  // Minutes are not wrapped into hours: 120 and 59 give "120:59".
  struct Case {
    int minute, second;
    bool special;
    const char* expected;
  } cases[] = {
      {5, 7, false, "05:07"},     {5, 7, true, "05M 07S"},  {9, 10, false, "09:10"},
      {10, 5, true, "10M 05S"},   {29, 5, true, "29M 05S"}, {0, 0, false, "00:00"},
      {120, 59, false, "120:59"},
  };
  for (auto& c : cases) EXPECT_EQ(Helper::FormatTime(c.minute, c.second, c.special), c.expected);
}

TEST(Helper, NewDayCountsWholeDaysFromMidnightOfTheStampsDate) {
  auto now = Local(15, 10, 30);
  // Days count from midnight of the stamp's date. From a stamp at 23:59 on the 14th only 10 h 31
  // min have passed, but midnight of the 14th is 34.5 h back, so it is a new day; a stamp of 00:01
  // on the 15th is not. Text that does not parse in full counts as a new day too.
  struct Case {
    std::string stamp;
    bool expected;
  } cases[] = {
      {Helper::FormatDateTime(Local(14, 23, 59)), true},  // yesterday, a minute before midnight
      {Helper::FormatDateTime(Local(15, 0, 1)), false},
      {Helper::FormatDateTime(Local(15, 10, 29)), false},
      {Helper::FormatDateTime(Local(12, 8, 0)), true},
      {Helper::FormatDateTime(Local(16, 8, 0)), false},  // a stamp from the future
      {"2024-05-15", false},
      {"2024-05-14", true},
      {"", true},
      {"garbage", true},
      {"2024-05-15 25:00:00", true},
      {"2024-05-15 10:00:00 trailing", true},
  };
  for (auto& c : cases) EXPECT_EQ(Helper::CheckNewDay(c.stamp, false, now), c.expected) << c.stamp;
  // Uses the real clock; 48 hours back is a new day at whatever time the test runs.
  EXPECT_TRUE(Helper::CheckNewDay(Helper::FormatDateTime(now - std::chrono::hours(48))));
  EXPECT_FALSE(Helper::CheckNewDay(Helper::FormatDateTime(Helper::Clock::now()), true));
}

TEST(Helper, DateTimeTextRoundTripsToTheSecond) {
  // Single-digit day, hour, minute and second, all different, so missing zeros or swapped fields
  // would show in the text.
  auto t = Local(3, 7, 8) + std::chrono::seconds(9);
  std::string text = Helper::FormatDateTime(t);
  EXPECT_EQ(text, "2024-05-03 07:08:09");
  EXPECT_EQ(Helper::ParseDateTime(text), t);
  // Another date layout gives no value at all, not a guess.
  EXPECT_EQ(Helper::ParseDateTime("05/03/2024"), std::nullopt);
}

TEST(Helper, GoldRewardStaysWithin100And249) {
  engine::Random::InitState(3);
  std::set<int> seen;
  // For 150 equally likely values, the chance that 5000 draws miss a given one is (149/150)^5000,
  // about 3 in 10^15, so both ends can be checked exactly.
  for (int i = 0; i < 5000; ++i) seen.insert(Helper::GetRandomGoldReward());
  EXPECT_EQ(*seen.begin(), 100);
  EXPECT_EQ(*seen.rbegin(), 249);
}

TEST(LunaroColors, PaletteHoldsTheNamedColoursInAlphabeticalOrderThenTheGamesOwn) {
  // The 140 named colours take indices 0 to 139, and the two of the game's own follow at 140 and
  // 141.
  ASSERT_EQ(LunaroColors::Count(), 142);
  std::vector<std::string> names;
  for (int i = 0; i < LunaroColors::kNamedCount; ++i) names.emplace_back(LunaroColors::NameAt(i));
  auto lower = [](std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                             [&](auto& a, auto& b) { return lower(a) < lower(b); }));
  // The sorted check lets equal neighbours pass, so duplicates need this separate count.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 140u);
  struct Case {
    int index;
    const char* name;
    glm::vec4 color;
  } cases[] = {
      {LunaroColors::AliceBlue, "AliceBlue", Rgb(240, 248, 255)},
      {LunaroColors::Black, "Black", Rgb(0, 0, 0)},
      {LunaroColors::CornflowerBlue, "CornflowerBlue", Rgb(100, 149, 237)},
      {LunaroColors::DarkGoldenrod, "DarkGoldenrod", Rgb(184, 134, 11)},
      {LunaroColors::Gray, "Gray", Rgb(128, 128, 128)},
      {LunaroColors::Green, "Green", Rgb(0, 128, 0)},
      {LunaroColors::LightGoldenrodYellow, "LightGoldenrodYellow", Rgb(250, 250, 210)},
      {LunaroColors::MediumSpringGreen, "MediumSpringGreen", Rgb(0, 250, 154)},
      {LunaroColors::YellowGreen, "YellowGreen", Rgb(154, 205, 50)},
      {LunaroColors::ReunoYellow, "ReunoYellow", Rgb(255, 196, 0)},
      {LunaroColors::BestRed, "BestRed", Rgb(255, 24, 0)},
  };
  for (auto& c : cases) {
    EXPECT_EQ(LunaroColors::NameAt(c.index), c.name);
    ExpectNear(LunaroColors::GetColorAt(c.index), c.color, c.name);
  }
  EXPECT_EQ(LunaroColors::YellowGreen, 139);
  EXPECT_EQ(LunaroColors::BestRed, 141);
  // An index past either end gives white and no error.
  for (int outside : {142, 500, -1})
    ExpectNear(LunaroColors::GetColorAt(outside), glm::vec4(1), "outside");
}

TEST(LunaroColors, RandomColourNeverDrawsTheGamesOwnColours) {
  engine::Random::InitState(11);
  std::set<std::vector<float>> seen;
  // With 140 colours, 4000 draws miss a given one with a chance of about 4 in 10^13, so the
  // absence of the two own colours below is no accident.
  for (int i = 0; i < 4000; ++i) {
    glm::vec4 c = LunaroColors::RandomColor();
    // Stored as a vector of floats because the set needs an ordering, which glm vectors do not
    // have.
    seen.insert({c.r, c.g, c.b});
  }
  auto has = [&](glm::vec4 c) { return seen.contains({c.r, c.g, c.b}); };
  EXPECT_FALSE(has(LunaroColors::GetColorAt(LunaroColors::ReunoYellow)));
  EXPECT_FALSE(has(LunaroColors::GetColorAt(LunaroColors::BestRed)));
  EXPECT_TRUE(has(LunaroColors::GetColorAt(LunaroColors::AliceBlue)));
  EXPECT_TRUE(has(LunaroColors::GetColorAt(LunaroColors::YellowGreen)));

  // Each channel has bounds of its own, so a mix-up of channels would soon leave its range.
  glm::vec4 lo(0.1f, 0.2f, 0.3f, 0.4f), hi(0.2f, 0.4f, 0.6f, 0.8f);
  for (int i = 0; i < 100; ++i) {
    glm::vec4 c = LunaroColors::RandomColor(glm::vec4(0), lo, hi);
    for (int ch = 0; ch < 4; ++ch) {
      EXPECT_GE(c[ch], lo[ch]);
      EXPECT_LE(c[ch], hi[ch]);
    }
  }
}

TEST(LunaroColors, ColorizeBlendsTowardsTheModesResult) {
  using Mode = LunaroColors::ColoringMode;
  // The alphas differ so that each mode's handling of them shows: multiplied 0.8 * 0.5 = 0.4,
  // added 1.3, kept 0.8, and halfway between the two 0.65.
  glm::vec4 grey(0.5f, 0.5f, 0.5f, 0.8f);
  glm::vec4 red(1.0f, 0.0f, 0.0f, 0.5f);
  struct Case {
    Mode mode;
    float amount;
    glm::vec4 expected;
    const char* what;
  } cases[] = {
      {Mode::Tint, 1, {0.5f, 0, 0, 0.4f}, "tint: red hue at grey's value, alphas multiplied"},
      {Mode::Multiply, 1, {0.5f, 0, 0, 0.4f}, "multiply"},
      {Mode::Add, 1, {1.5f, 0.5f, 0.5f, 1.3f}, "add is not clamped"},
      {Mode::Replace, 1, red, "replace"},
      {Mode::ReplaceKeepAlpha, 1, {1, 0, 0, 0.8f}, "replace keeps alpha"},
      {Mode::Replace, 0.5f, {0.75f, 0.25f, 0.25f, 0.65f}, "half way"},
      {Mode::Replace, 0, grey, "none of it"},
      {Mode::Replace, 2, red, "amount clamped to 1"},
      {static_cast<Mode>(9), 1, glm::vec4(1), "unknown mode: white"},
  };
  for (auto& c : cases)
    ExpectNear(LunaroColors::Colorize(grey, red, c.mode, c.amount), c.expected, c.what);
  // The brightest channel of the original is 200, so pure blue at that value is (0, 0, 200).
  ExpectNear(LunaroColors::Colorize(Rgb(200, 100, 50), Rgb(0, 0, 255), Mode::Tint, 1),
             Rgb(0, 0, 200), "tint keeps the original's brightness");
}

TEST(LunaroColors, HsvConversionRoundTrips) {
  // The palette includes Black and Gray, which have no hue of their own and must still come back
  // unchanged.
  for (int i = 0; i < LunaroColors::Count(); ++i) {
    glm::vec3 rgb(LunaroColors::GetColorAt(i));
    glm::vec3 back = LunaroColors::HSVToRGB(LunaroColors::RGBToHSV(rgb));
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(back[c], rgb[c], 1e-5f) << LunaroColors::NameAt(i);
  }
  glm::vec3 hsv = LunaroColors::RGBToHSV({0, 1, 0});
  // Hue runs from 0 to 1 over the full circle, so green at 120 degrees is 1/3.
  EXPECT_NEAR(hsv.x, 1.0f / 3.0f, 1e-6f);
  EXPECT_EQ(hsv.y, 1.0f);
}

TEST(LunaroExtensions, RandomPicksAndRemovals) {
  using namespace LunaroExtensions;
  for (bool retainOrder : {false, true}) {
    std::vector<int> one{7};
    EXPECT_EQ(GetRandomAndRemove(one, retainOrder), 7);
    EXPECT_TRUE(one.empty());
  }
  engine::Random::InitState(5);
  for (int round = 0; round < 20; ++round) {
    std::vector<int> kept{1, 2, 3, 4, 5, 6};
    int picked = GetRandomAndRemove(kept, true);
    std::vector<int> expected{1, 2, 3, 4, 5, 6};
    // The values are distinct, so erasing by value removes just the picked element.
    std::erase(expected, picked);
    EXPECT_EQ(kept, expected);  // order kept

    std::vector<int> swapped{1, 2, 3, 4, 5, 6};
    picked = GetRandomAndRemove(swapped, false);
    expected = {1, 2, 3, 4, 5, 6};
    // Value v sits at index v - 1. Picking 3 puts the 6 in its slot and leaves 1, 2, 6, 4, 5;
    // picking 6 needs no move, as the last element is simply dropped.
    if (picked != 6) expected[picked - 1] = 6;  // the last one takes the picked slot
    expected.pop_back();
    EXPECT_EQ(swapped, expected);
  }

  std::vector<int> empty;
  EXPECT_THROW(GetRandom(empty), std::out_of_range);
  EXPECT_THROW(GetRandomAndRemove(empty, true), std::out_of_range);

  std::array<int, 8> deck{1, 2, 3, 4, 5, 6, 7, 8};
  Shuffle(deck);
  std::array<int, 8> sorted = deck;
  // Sorting a copy shows that shuffling neither loses nor doubles a card, whatever order came out.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));

  for (int i = 0; i < 50; ++i) {
    // The y bounds are equal, so that coordinate must come out as exactly 0.
    glm::vec3 p = RandomPoint({-1, 0, 2}, {1, 0, 3});
    EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y == 0 && p.z >= 2 && p.z <= 3);
  }
}

TEST(LunaroExtensions, AnglesAndVectorsOnTheGroundPlane) {
  using namespace LunaroExtensions;
  // Angles are in degrees from the x axis towards the z axis and run from 0 up to 360: straight
  // down the z axis is 270, not -90.
  struct Case {
    float angle;
    glm::vec3 dir;
  } cases[] = {
      {0, {1, 0, 0}}, {90, {0, 0, 1}}, {180, {-1, 0, 0}}, {270, {0, 0, -1}}, {45, {1, 0, 1}}};
  for (auto& c : cases) {
    // The vector is scaled by 3 to show that its length does not affect the angle; the way back
    // gives a vector of length 1.
    EXPECT_NEAR(GetAngleFromVector(c.dir * 3.0f), c.angle, 1e-4f) << c.angle;
    glm::vec3 v = GetVectorFromAngle(c.angle);
    glm::vec3 n = glm::normalize(c.dir);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], n[i], 1e-5f) << c.angle;
  }
  // An absent component keeps its old value; only y is replaced here.
  EXPECT_EQ(Set(glm::vec3(1, 2, 3), std::nullopt, 9.0f), glm::vec3(1, 9, 3));
  EXPECT_EQ(Set(glm::vec2(1, 2), 5.0f), glm::vec2(5, 2));
  EXPECT_EQ(Move(glm::vec3(1, 2, 3), glm::vec3(1, 1, 1)), glm::vec3(2, 3, 4));
  EXPECT_EQ(ToVectorXZ(glm::vec3(1, 2, 3)), glm::vec2(1, 3));
  EXPECT_EQ(ToVectorXZ(glm::vec2(1, 3)), glm::vec3(1, 0, 3));

  glm::quat q = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  EXPECT_TRUE(Approximately(q, -q, 1e-4f));  // the same rotation
  // The tolerance is not an angle. Half a degree apart, the quaternions' dot product is cos(0.25
  // degrees), within 0.00001 of 1; ten degrees apart it is 0.9962, well outside 0.0001.
  EXPECT_TRUE(Approximately(q, glm::angleAxis(glm::radians(30.5f), glm::vec3(0, 1, 0)), 1e-4f));
  EXPECT_FALSE(Approximately(q, glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)), 1e-4f));
}

TEST(NameGenerator, HoldsDistinctShortNames) {
  std::set<std::string_view> distinct(NameGenerator::Names.begin(), NameGenerator::Names.end());
  EXPECT_EQ(distinct.size(), NameGenerator::Names.size());
  for (auto n : NameGenerator::Names) EXPECT_TRUE(!n.empty() && n.size() <= 16) << n;
  EXPECT_TRUE(distinct.contains(NameGenerator::GetName()));
}

TEST(Event, HandlersRunInOrderAndCanBeRemovedWhileRaised) {
  Event<int> e;
  std::vector<int> got;
  EXPECT_FALSE(e.HasListeners());
  // Declared ahead of Add because the handler captures it by reference and reads it when it runs,
  // after Add has stored the id.
  int first = 0;
  first = e.Add([&](int v) {
    got.push_back(v);
    e.Remove(first);
  });
  e.Add([&](int v) { got.push_back(v * 10); });
  // The first handler adds 1 and removes itself, and the second must still run and add 10. The
  // next raise reaches only the second, which adds 20.
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_EQ(got, (std::vector<int>{1, 10, 20}));
}

namespace {

// Declares no template, so Instance() returns null when no such component exists. The counter
// shows whether the creation step ran.
struct Service : Singleton<Service> {
  int awakes = 0;
  void OnAwake() override { ++awakes; }
};

struct Spawned : Singleton<Spawned> {
  static SingletonAttribute GetSingletonAttribute() { return {"SpawnedTemplate", true}; }
};

// Names a template that is not registered, so Instance() must return null and create nothing.
struct NoTemplate : Singleton<NoTemplate> {
  static SingletonAttribute GetSingletonAttribute() { return {"Missing", false}; }
};

}  // namespace

TEST(Singleton, LaterDuplicateDestroysItselfAndTheFirstIsTheInstance) {
  engine::Engine engine;
  auto* first = engine::GameObject::Create("a")->AddComponent<Service>();
  auto* second = engine::GameObject::Create("b")->AddComponent<Service>();
  EXPECT_FALSE(first->isDestroy);
  // The duplicate is marked at once, while its object stays alive until the next step.
  EXPECT_TRUE(second->isDestroy);
  EXPECT_EQ(second->awakes, 1);  // its creation step still runs
  // Taken while the duplicate still exists: the reference turns false once the object is
  // destroyed, whereas the plain pointer may not be used after the step.
  engine::Ref<engine::GameObject> secondObject = second->gameObject();
  EXPECT_EQ(Service::Instance(), first);
  engine.Step(1 / 60.0f);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(Service::Instance(), first);

  // With the first gone and no template to build from, the instance falls back to null.
  engine::Destroy(first->gameObject());
  engine.Step(1 / 60.0f);
  EXPECT_FALSE(Service::Instantiated());
  EXPECT_EQ(Service::Instance(), nullptr);
}

TEST(Singleton, InstanceWithoutOneCreatesItFromItsTemplate) {
  engine::Engine engine;
  engine::Debug::SetLogEnabled(false);
  engine::Prefabs::Register("SpawnedTemplate", [](engine::Transform* parent) {
    auto* go = engine::GameObject::Create("SpawnedTemplate", parent);
    go->AddComponent<Spawned>();
    return go;
  });
  Spawned* s = Spawned::Instance();
  ASSERT_NE(s, nullptr);
  // The object is renamed from its template's name to its type's name, which includes the
  // anonymous namespace.
  EXPECT_EQ(s->gameObject()->name(), "(anonymous namespace)::Spawned");
  EXPECT_EQ(s->gameObject()->scene(), engine.scenes().dontDestroyOnLoadScene());
  // A second request returns the same component and does not build from the template again.
  EXPECT_EQ(Spawned::Instance(), s);
  EXPECT_EQ(NoTemplate::Instance(), nullptr);
  EXPECT_FALSE(NoTemplate::Instantiated());
  // The registry is global, so the template is removed before other tests run.
  engine::Prefabs::Clear();
}
