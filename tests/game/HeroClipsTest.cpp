/*
 * Checks the hero's and the enemies' animation clips as plain data: no level is loaded and no clip
 * is played. Each test asks a controller set for a clip by name, turns the clip's events into a
 * list of function names in stored order, and asserts how often the names occur and which comes
 * first. The sets come from HeroAnimations and EnemyAnimations, so a wrong or missing event shows
 * up here without playing a fight.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/enemies/EnemyAnimator.h"
#include "content/hero/HeroAnimator.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/RuntimeAnimatorController.h"

namespace {

using Set = std::shared_ptr<const engine::RuntimeAnimatorController>;

std::vector<std::string> Events(const Set& set, const std::string& clip) {
  std::vector<std::string> out;
  auto c = set->GetClip(clip);
  // A missing clip gives one made-up name instead of an empty list. Otherwise the check that enemy
  // Damage clips carry no events would pass for a clip that does not exist.
  if (!c) return {"(no clip " + clip + ")"};
  for (const auto& e : c->events) out.push_back(e.functionName);
  return out;
}

int Count(const std::vector<std::string>& events, const std::string& name) {
  int n = 0;
  for (const auto& e : events) n += e == name;
  return n;
}

// The first index of `name`, or the length when absent.
size_t At(const std::vector<std::string>& events, const std::string& name) {
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i] == name) return i;
  return events.size();
}

std::vector<Set> HeroSets() {
  std::vector<Set> all = HeroAnimations().normalSets;
  // The normal sets were copied above, so appending the finish sets leaves the shared data
  // untouched.
  for (const Set& s : HeroAnimations().finishSets) all.push_back(s);
  return all;
}

TEST(HeroClips, ControllersAreSound) {
  EXPECT_TRUE(HeroAnimations().controller->Validate().empty());
  EXPECT_TRUE(EnemyAnimations().controller->Validate().empty());
  EXPECT_EQ(HeroAnimations().normalSets.size(), 4u);
  EXPECT_EQ(HeroAnimations().finishSets.size(), 4u);
}

TEST(HeroClips, EveryAttackHitsThenKillsThenHandsBack) {
  for (const Set& set : HeroSets())
    for (const char* clip : {"Attack1", "Attack2", "Attack3"}) {
      std::vector<std::string> e = Events(set, clip);
      SCOPED_TRACE(set->name() + " " + clip);
      EXPECT_EQ(Count(e, "TriggerAttack"), 1);
      EXPECT_EQ(Count(e, "FinalAttack"), 1);
      EXPECT_LT(At(e, "TriggerAttack"), At(e, "FinalAttack"));
      // back() on an empty vector is undefined, so this must stop the test before the next line.
      ASSERT_FALSE(e.empty());
      EXPECT_EQ(e.back(), "SetControllable");
      // rfind with position 0 only tests the start of the name, so a finish set whose name begins
      // with Hammer counts too.
      const bool hammer = set->name().rfind("Hammer", 0) == 0;
      EXPECT_EQ(Count(e, "PlayFxHammer"), hammer ? 1 : 0);
    }
}

TEST(HeroClips, TheOtherClipsCallWhatTheirEncountersNeed) {
  const Set& set = HeroAnimations().normalSets.front();
  struct Case {
    const char* clip;
    std::vector<std::string> required;
    bool endsWithControl;
  } cases[] = {
      {"BossCombo", {"TriggerAttack", "FinalAttack"}, true},
      {"GetItem", {}, true},
      {"SlashBonus", {"OpenChest"}, true},
      {"OpenChest", {"OpenChest"}, false},
      {"Land", {"PlayFxLanding"}, false},
      {"Damage1", {}, false},
      {"Damage2", {}, false},
      {"Damage3", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    std::vector<std::string> e = Events(set, c.clip);
    for (const std::string& name : c.required) EXPECT_GE(Count(e, name), 1) << name;
    // The comparison works both ways: a clip listed with false fails if it does end in
    // SetControllable.
    EXPECT_EQ(!e.empty() && e.back() == "SetControllable", c.endsWithControl);
    if (std::string(c.clip) == "BossCombo") {
      EXPECT_EQ(Count(e, "TriggerAttack"), 3);
      // At finds the first TriggerAttack, so of the three blows only the first is held to come
      // before the kill.
      EXPECT_LT(At(e, "TriggerAttack"), At(e, "FinalAttack"));
    } else {
      // Chests, pick-ups and hurt reactions never strike or kill.
      EXPECT_EQ(Count(e, "TriggerAttack"), 0);
      EXPECT_EQ(Count(e, "FinalAttack"), 0);
    }
  }
}

TEST(HeroClips, EnemyAttacksHitBeforeTheyKill) {
  for (const Set& set : EnemyAnimations().sets)
    for (const char* clip : {"Attack1", "Attack2", "Attack3"}) {
      std::vector<std::string> e = Events(set, clip);
      SCOPED_TRACE(set->name() + " " + clip);
      EXPECT_EQ(Count(e, "TriggerAttack"), 1);
      EXPECT_LT(At(e, "TriggerAttack"), At(e, "FinalAttack"));
      // At returns the length for an absent name, so the line above would also pass for a clip
      // without FinalAttack. This one demands that it is there.
      EXPECT_LT(At(e, "FinalAttack"), e.size());
    }
  for (const char* clip : {"Damage1", "Damage2", "Damage3"})
    EXPECT_TRUE(Events(EnemyAnimations().sets.front(), clip).empty());
}

}  // namespace
