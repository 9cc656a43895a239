/*
 * Reads animator controllers from JSON text and checks both the result and the error reports. One
 * valid document, kEnemy, serves both purposes: the first test runs it on a live object, and the
 * second damages one piece of it per case and expects a DataError that names the file and the path
 * of the faulty field.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {

// Adds the integer parameter to each entry, even when it is 0, so an event that leaves out
// intParameter shows up as ":0".
struct Events : Component {
  std::vector<std::string> log;
  void OnAnimationEvent(const std::string& function, int intParameter) override {
    log.push_back(function + ":" + std::to_string(intParameter));
  }
};

// The error cases find their targets here by exact text, so a change of spelling or spacing must
// be repeated there. Slash lists its later event first on purpose, and hp starts at 3 to keep the
// Less 1 transition to Dead closed.
const char* kEnemy = R"({
  "name": "Enemy",
  "parameters": [
    {"name": "isAttack", "type": "Trigger"},
    {"name": "attackIndex", "type": "Float", "default": 1},
    {"name": "hp", "type": "Int", "default": 3}
  ],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Slash", "length": 0.5,
     "events": [{"time": 0.4, "functionName": "FinalAttack"},
                {"time": 0.1, "functionName": "TriggerFxAttack", "intParameter": 2}]},
    {"name": "Die", "length": 1}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "Idle",
     "transitions": [{"to": "Dead", "conditions": [{"parameter": "hp", "mode": "Less", "threshold": 1}]}]},
    {"name": "Attack", "blend": {"parameter": "attackIndex", "children": [{"clip": "Slash", "threshold": 1}]},
     "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.1}]},
    {"name": "Dead", "clip": "Die"}
  ],
  "anyState": [{"to": "Attack", "conditions": [{"parameter": "isAttack", "mode": "If"}]}]
})";

}  // namespace

TEST(ControllerJson, AJsonControllerRunsLikeOneBuiltInCode) {
  std::shared_ptr<AnimatorController> c = AnimatorController::Parse(kEnemy, "enemy.json");
  // The document has no layer list; its top-level states become a single layer. This is an ASSERT
  // because the rest of the test needs that layer.
  ASSERT_EQ(c->layers.size(), 1u);
  EXPECT_EQ(c->name(), "Enemy");
  EXPECT_EQ(c->FindParameter("hp")->defaultInt, 3);
  Engine engine;
  GameObject* go = GameObject::Create("enemy");
  auto* events = go->AddComponent<Events>();
  auto* a = go->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(c);
  a->SetTrigger("isAttack");
  // Covers all of Slash, 0.5 s long, with its events at 0.1 and 0.4. The following 0.1 s step
  // takes the exit into Idle.
  engine.Step(0.5f);
  // Events are played in time order whatever order the file lists them in.
  EXPECT_EQ(events->log, (std::vector<std::string>{"TriggerFxAttack:2", "FinalAttack:0"}));
  engine.Step(0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // 0 is below the threshold of 1, which opens the transition from Idle to Dead.
  a->SetInteger("hp", 0);
  engine.Step(0.1f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
}

TEST(ControllerJson, ErrorsNameTheFileAndTheField) {
  struct Case {
    std::string from, to;  // replaced in the good controller
    std::string field;
  };
  // Each fault is blamed on the narrowest field. A transition with neither exit time nor
  // conditions has no single bad key, so the transition itself is named. Of two states with one
  // name, the second is reported. The event moved to 0.9, past the 0.5 s clip, is events[1]
  // although it is written first, because the index follows time order.
  const std::vector<Case> cases = {
      {R"("clip": "Die")", R"("clip": "Dye")", "states[2].clip"},
      {R"("parameter": "hp")", R"("parameter": "HP")",
       "states[0].transitions[0].conditions[0].parameter"},
      {R"("mode": "Less")", R"("mode": "If")", "states[0].transitions[0].conditions[0].mode"},
      {R"("mode": "If")", R"("mode": "Maybe")", "anyState[0].conditions[0].mode"},
      {R"({"to": "Idle", "exitTime": 1, "duration": 0.1})", R"({"to": "Nowhere", "exitTime": 1})",
       "states[1].transitions[0].to"},
      {R"({"to": "Idle", "exitTime": 1, "duration": 0.1})", R"({"to": "Idle"})",
       "states[1].transitions[0]"},
      {R"("type": "Trigger")", R"("type": "Trigger", "name": 5)", "parameters[0].name"},
      {R"("length": 0.5)", R"("length": "long")", "clips[1].length"},
      {R"({"time": 0.4,)", R"({"time": 0.9,)", "clips[1].events[1].time"},
      {R"("defaultState": "Idle")", R"("defaultState": "Sleep")", "defaultState"},
      {R"("name": "Attack")", R"("name": "Idle")", "states[1].name"},
      {R"("states": [)", R"("stats": [)", "states"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::string text = kEnemy;
    // Replaces just the first match. If kEnemy no longer contains the text, the assertion stops
    // the test instead of parsing an undamaged document.
    size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    try {
      AnimatorController::Parse(text, "enemy.json");
      // Reached when Parse accepts the damaged text; the failure is recorded and the loop goes on
      // to the next case.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.file(), "enemy.json");
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
  // Broken syntax and an unreadable file are reported with the same exception type as a bad field,
  // so a caller needs one handler.
  EXPECT_THROW(AnimatorController::Parse("{ \"states\": [", "broken.json"), DataError);
  EXPECT_THROW(AnimatorController::Load("/nonexistent/enemy.json"), DataError);
}
