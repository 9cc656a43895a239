/*
 * Checks the sounds a SoundLibrary holds: loudness, length, loop seams, uniqueness, and agreement
 * between the shared library, a second build and the silent one. AllClips flattens a library into
 * one list in a fixed order, and the tests that compare two libraries pair clips by their index in
 * it. The limits a clip must meet are chosen by its name: IsLoop decides whether its ends have to
 * join, and LengthRange gives its allowed duration. A renamed clip can therefore come under
 * different limits while everything still compiles.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/sound/SoundLibrary.h"
#include "platform/audio/AudioClip.h"
#include "services/SoundData.h"

namespace {

using Clip = SoundClips::Clip;

// A single clip is tested only if it is listed here by hand, so a new one has to be added.
std::vector<Clip> AllClips(const SoundLibrary& lib) {
  const SoundClips& c = lib.clips;
  std::vector<Clip> all = {c.AudioClickBtn,
                           c.AudioRevive,
                           c.AudioSpinWheel,
                           c.AudioStartCrewmate,
                           c.AudioStartImpostor,
                           c.AudioWin,
                           c.AudioLose,
                           c.AudioClockTick,
                           c.AudioRewardClick,
                           c.BossAttack,
                           c.BossDie,
                           c.BigBossDie,
                           c.GirlLose,
                           c.GirlWinLoop,
                           c.Grab,
                           c.GrabRelease,
                           c.OpenChest,
                           c.Coin,
                           c.ChangeSize,
                           c.ShopPurchase,
                           c.BrothelLoop,
                           c.GetAxe,
                           c.GetDagger,
                           c.GetHammer,
                           c.GetSword,
                           c.TrapBear,
                           c.TrapSaw,
                           c.PowerUp,
                           c.BlueDie,
                           c.BlueAttack,
                           c.GreenDie,
                           c.GreenAttack,
                           c.PurpleDie,
                           c.PurpleAttack,
                           c.OrangeDie,
                           c.OrangeAttack,
                           c.AudioOverTime,
                           lib.footstep,
                           lib.clockTickFast,
                           lib.coffinTheme};
  // Sets are appended whole, so a new variant in one of them is picked up without a change here.
  // Pointers keep the braced list from copying the sets.
  for (const SoundClips::ClipSet* set :
       {&c.AudiosLobby, &c.stickManHit, &c.stickmanAxe, &c.stickDagger, &c.stickmanHammer,
        &c.stickManSword, &c.stickManDie, &c.GirlTwerk, &c.GirlWin, &c.ListAudioCollects})
    all.insert(all.end(), set->begin(), set->end());
  return all;
}

// A new looping clip needs its name here; otherwise its seam goes unchecked and it gets the short
// default range.
bool IsLoop(const std::string& name) {
  static const std::set<std::string> loops = {"AudiosLobby_0", "AudiosLobby_1", "AudiosLobby_2",
                                              "GirlWinLoop",   "BrothelLoop",   "CoffinTheme",
                                              "Footstep",      "ClockTickFast"};
  return loops.count(name) != 0;
}

// How long a clip may last, by what it accompanies.
std::pair<float, float> LengthRange(const std::string& name) {
  static const std::map<std::string, std::pair<float, float>> exact = {
      {"AudioClickBtn", {0.03f, 0.15f}},  // a tap: over before the next one
      {"AudioClockTick", {0.03f, 0.15f}}, {"AudioRewardClick", {0.05f, 0.25f}},
      {"AudioSpinWheel", {3.0f, 3.5f}},  // the wheel turns for 3 s
      {"ChangeSize", {1.0f, 1.4f}},      // the hero grows for 1 s
      {"AudioWin", {1.0f, 3.0f}},         {"AudioLose", {1.0f, 3.0f}},
      {"BigBossDie", {1.0f, 3.0f}},       {"Footstep", {0.4f, 1.0f}},
      {"ClockTickFast", {0.5f, 2.0f}},
  };
  // Exact names go first because Footstep and ClockTickFast are loops too, and the 3 to 12 s loop
  // range would reject them.
  if (auto it = exact.find(name); it != exact.end()) return it->second;
  if (IsLoop(name)) return {3.0f, 12.0f};
  return {0.1f, 1.6f};  // fight and pick-up sounds stay short: fights follow each other fast
}

}  // namespace

TEST(SoundClipsTest, EveryClipIsAudibleInRangeAndOfItsLength) {
  const SoundLibrary& lib = SoundLibrary::Shared();
  for (const Clip& clip : AllClips(lib)) {
    // ASSERT leaves the whole test, so a null clip is never dereferenced below, but the clips
    // after it go unchecked.
    ASSERT_NE(clip, nullptr);
    SCOPED_TRACE(clip->name());
    ASSERT_TRUE(clip->hasData());
    EXPECT_EQ(clip->frequency(), engine::AudioClip::kFrequency);
    const auto [shortest, longest] = LengthRange(clip->name());
    EXPECT_GE(clip->length(), shortest);
    EXPECT_LE(clip->length(), longest);
    double energy = 0.0;
    float peak = 0.0f;
    for (int16_t s : clip->pcm()) {
      const float v = s / 32767.0f;
      peak = std::max(peak, std::fabs(v));
      energy += static_cast<double>(v) * v;
    }
    // The RMS catches a clip that has a peak but is otherwise near silence: one sample at 0.3
    // among 10,000 zeros passes the peak check, yet its RMS is only 0.003.
    const double rms = std::sqrt(energy / clip->samples());
    EXPECT_LE(peak, 0.75f);  // headroom for several sounds at once
    EXPECT_GE(peak, 0.3f);
    EXPECT_GT(rms, 0.01);
  }
}

// Playing a loop again puts its first sample right after its last, so that step is measured
// against the steps inside the clip.
TEST(SoundClipsTest, LoopsJoinWithoutAJump) {
  for (const Clip& clip : AllClips(SoundLibrary::Shared())) {
    if (!IsLoop(clip->name())) continue;
    SCOPED_TRACE(clip->name());
    const std::vector<int16_t>& d = clip->pcm();
    std::vector<int> steps;
    for (size_t i = 1; i < d.size(); ++i) steps.push_back(std::abs(d[i] - d[i - 1]));
    // Puts the 99.9th percentile step in its sorted place without sorting the rest. With 10,000
    // steps that is index 9990, so the nine largest cannot loosen the limit. The clip needs at
    // least two samples, or there is no step to pick.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const int typical = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(d.front() - d.back()), typical);
  }
}

TEST(SoundClipsTest, SetsHoldWhatTheManagerDrawsFrom) {
  const SoundClips& c = SoundLibrary::Shared().clips;
  EXPECT_GE(c.AudiosLobby.size(), 2u);        // [0] the menu's, the rest for levels
  EXPECT_EQ(c.ListAudioCollects.size(), 2u);  // PICK_COIN, COLLECT_SPEED
  // AudiosLobby and ListAudioCollects are left out because they have their own size checks above.
  for (const SoundClips::ClipSet* set :
       {&c.stickManHit, &c.stickmanAxe, &c.stickDagger, &c.stickmanHammer, &c.stickManSword,
        &c.stickManDie, &c.GirlTwerk, &c.GirlWin})
    EXPECT_GE(set->size(),
              2u);  // a set of one could never vary, and GirlWin could not avoid repeats
}

TEST(SoundClipsTest, EverySoundIsItsOwnAndTheSameOnEveryBuild) {
  const std::vector<Clip> shared = AllClips(SoundLibrary::Shared());
  const SoundLibrary again = SoundLibrary::Build();
  const std::vector<Clip> rebuilt = AllClips(again);
  // The loop indexes both lists by the same i, so unequal sizes must stop the test here.
  ASSERT_EQ(shared.size(), rebuilt.size());
  std::set<std::string> names;
  // Keyed by the full sample data, so only clips identical sample for sample collide. On a
  // collision emplace keeps the earlier entry, which lets the message name the clip that was there
  // first.
  std::map<std::vector<int16_t>, std::string> seen;
  for (size_t i = 0; i < shared.size(); ++i) {
    SCOPED_TRACE(shared[i]->name());
    EXPECT_TRUE(names.insert(shared[i]->name()).second);
    EXPECT_EQ(shared[i]->pcm(), rebuilt[i]->pcm());
    auto [it, fresh] = seen.emplace(shared[i]->pcm(), shared[i]->name());
    EXPECT_TRUE(fresh) << "same samples as " << it->second;
  }
}

TEST(SoundClipsTest, TheSilentLibraryHasEveryClipAtItsSynthesisedLength) {
  // Headless games time the sounds by these lengths: a recipe that changes its length and not
  // the table would play out differently there.
  const std::vector<Clip> heard = AllClips(SoundLibrary::Shared());
  const std::vector<Clip> silent = AllClips(SoundLibrary::SharedSilent());
  ASSERT_EQ(heard.size(), silent.size());
  for (size_t i = 0; i < heard.size(); ++i) {
    SCOPED_TRACE(heard[i]->name());
    EXPECT_EQ(silent[i]->name(), heard[i]->name());
    // Compares sample counts, not seconds, so a difference of a single sample fails.
    EXPECT_EQ(silent[i]->samples(), heard[i]->samples())
        << "put the new length in content/sound/ClipLengths.cpp";
    EXPECT_FALSE(silent[i]->hasData());
  }
}
