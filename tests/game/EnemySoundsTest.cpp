/*
 * Spawns each listed enemy prefab in turn, fires its attack event and then its ragdoll, and
 * searches the null audio backend's records for a play whose clip name begins with the expected
 * set name. The records are emptied before each of the two triggers, so a sound left from spawning
 * or from the attack can't satisfy the check that follows.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeroLevelFixture.h"
#include "battle/AnimEvents_Enemy.h"
#include "content/sound/SoundManagerTemplate.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "progress/PlayerDataManager.h"
#include "services/SoundManager.h"

using namespace herolevel;

namespace {

// The clip a sound set plays starts with the set's name ("stickManDie_2").
bool Played(const std::vector<engine::AudioRecord>& plays, const std::string& clip) {
  // With position 0, rfind can match only at the very start, so a set name found further into a
  // clip name doesn't count.
  for (const auto& r : plays)
    if (r.kind == engine::AudioRecord::Kind::Play && r.clip.rfind(clip, 0) == 0) return true;
  return false;
}

TEST_F(HeroLevel, EachEnemyTypeHitsAndDiesWithItsOwnSounds) {
  RegisterSoundTemplates();
  engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
  ASSERT_TRUE(SoundManager::Instance());
  Frames(1);
  engine::NullAudioBackend& audio = *world->System<engine::AudioSystem>().nullBackend();
  // Matching is case-sensitive, so the small m in "stickmanHammer" matters.
  struct Case {
    EnemyType type;
    const char* hit;
    const char* death;
  } cases[] = {
      {EnemyType::Enemy_Empty, "stickManHit", "stickManDie"},
      {EnemyType::Enemy_Sword, "stickManSword", "stickManDie"},
      {EnemyType::Enemy_Hammer, "stickmanHammer", "stickManDie"},
      {EnemyType::Enemy_Knife, "stickDagger", "stickManDie"},
      {EnemyType::FourHands, "BossAttack", "BossDie"},
      {EnemyType::Rainbow_Blue, "BlueAttack", "BlueDie"},
      {EnemyType::Rainbow_Green, "GreenAttack", "GreenDie"},
      {EnemyType::Rainbow_Purple, "PurpleAttack", "PurpleDie"},
      {EnemyType::Rainbow_Orange, "OrangeAttack", "OrangeDie"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type));
    // The type's name is also the name of its prefab.
    engine::GameObject* go = engine::Prefabs::Instantiate(ToString(c.type));
    Frames(1);
    auto* events = go->GetComponentInChildren<AnimEvents_Enemy>();
    ASSERT_TRUE(events);
    audio.Clear();
    events->TriggerAttack();  // no hero in this world: only the sound
    EXPECT_TRUE(Played(audio.Plays(), c.hit));
    audio.Clear();
    go->GetComponent<::Enemy>()->TriggerRagdoll();
    EXPECT_TRUE(Played(audio.Plays(), c.death));
  }
}

}  // namespace
