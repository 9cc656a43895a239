#include "content/sound/SoundLibrary.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <semaphore>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "content/sound/ClipLengths.h"
#include "content/sound/Recipes.h"
#include "content/sound/Synth.h"
#include "platform/audio/AudioClip.h"

namespace {

using synth::Track;
namespace r = synth::recipes;

struct Job {
  SoundClips::Clip* out;
  std::string name;
  std::function<Track()> make;
  bool heavy() const {
    return name.starts_with("AudiosLobby") || name.ends_with("Loop") || name == "CoffinTheme";
  }
};

// A set of three variants named "name_0", "name_1", "name_2".
void AddSet(std::vector<Job>& jobs, SoundClips::ClipSet& set, const std::string& name,
            Track (*make)(int), int count = 3) {
  set.assign(count, nullptr);
  for (int i = 0; i < count; ++i)
    jobs.push_back({&set[i], name + "_" + std::to_string(i), [make, i] { return make(i); }});
}

// Every clip of the library as a job that makes it.
std::vector<Job> Jobs(SoundLibrary& lib) {
  SoundClips& c = lib.clips;
  std::vector<Job> jobs;
  auto one = [&jobs](SoundClips::Clip& out, std::string name, std::function<Track()> make) {
    jobs.push_back({&out, std::move(name), std::move(make)});
  };

  one(c.AudioClickBtn, "AudioClickBtn", r::ButtonClick);
  one(c.AudioRevive, "AudioRevive", r::Revive);
  one(c.AudioSpinWheel, "AudioSpinWheel", r::SpinWheel);
  one(c.AudioStartCrewmate, "AudioStartCrewmate", r::StartCrewmate);
  one(c.AudioStartImpostor, "AudioStartImpostor", r::StartImpostor);
  one(c.AudioWin, "AudioWin", r::WinJingle);
  one(c.AudioLose, "AudioLose", r::LosePhrase);
  one(c.AudioClockTick, "AudioClockTick", r::ClockTick);
  one(c.AudioRewardClick, "AudioRewardClick", r::RewardClick);

  c.AudiosLobby.assign(3, nullptr);
  one(c.AudiosLobby[0], "AudiosLobby_0", r::LobbyMusic);
  one(c.AudiosLobby[1], "AudiosLobby_1", r::LevelMusicA);
  one(c.AudiosLobby[2], "AudiosLobby_2", r::LevelMusicB);

  AddSet(jobs, c.stickManHit, "stickManHit", r::Punch);
  AddSet(jobs, c.stickmanAxe, "stickmanAxe", r::AxeSwing);
  AddSet(jobs, c.stickDagger, "stickDagger", r::DaggerStab);
  AddSet(jobs, c.stickmanHammer, "stickmanHammer", r::HammerSmash);
  AddSet(jobs, c.stickManSword, "stickManSword", r::SwordSlash);
  AddSet(jobs, c.stickManDie, "stickManDie", r::StickDie);
  AddSet(jobs, c.GirlTwerk, "GirlTwerk", r::GirlTwerk);
  AddSet(jobs, c.GirlWin, "GirlWin", r::GirlWin);

  one(c.BossAttack, "BossAttack", r::BossAttack);
  one(c.BossDie, "BossDie", r::BossDie);
  one(c.BigBossDie, "BigBossDie", r::BigBossDie);
  one(c.GirlLose, "GirlLose", r::GirlLose);
  one(c.GirlWinLoop, "GirlWinLoop", r::GirlWinMusic);
  one(c.Grab, "Grab", r::Grab);
  one(c.GrabRelease, "GrabRelease", r::GrabRelease);
  one(c.OpenChest, "OpenChest", r::OpenChest);
  one(c.Coin, "Coin", r::Coin);
  one(c.ChangeSize, "ChangeSize", r::ChangeSize);
  one(c.ShopPurchase, "ShopPurchase", r::ShopPurchase);
  one(c.BrothelLoop, "BrothelLoop", r::CastleMusic);
  using W = r::WeaponKind;
  one(c.GetAxe, "GetAxe", [] { return r::WeaponGet(W::Axe); });
  one(c.GetDagger, "GetDagger", [] { return r::WeaponGet(W::Dagger); });
  one(c.GetHammer, "GetHammer", [] { return r::WeaponGet(W::Hammer); });
  one(c.GetSword, "GetSword", [] { return r::WeaponGet(W::Sword); });
  one(c.TrapBear, "TrapBear", r::TrapBear);
  one(c.TrapSaw, "TrapSaw", r::TrapSaw);
  one(c.PowerUp, "PowerUp", r::PowerUp);
  const char* const colours[] = {"Blue", "Green", "Purple", "Orange"};
  SoundClips::Clip* dies[] = {&c.BlueDie, &c.GreenDie, &c.PurpleDie, &c.OrangeDie};
  SoundClips::Clip* attacks[] = {&c.BlueAttack, &c.GreenAttack, &c.PurpleAttack, &c.OrangeAttack};
  for (int i = 0; i < 4; ++i) {
    one(*dies[i], std::string(colours[i]) + "Die", [i] { return r::ColourDie(i); });
    one(*attacks[i], std::string(colours[i]) + "Attack", [i] { return r::ColourAttack(i); });
  }
  one(c.AudioOverTime, "AudioOverTime", r::OverTime);
  c.ListAudioCollects.assign(2, nullptr);
  one(c.ListAudioCollects[0], "ListAudioCollects_0", r::CollectCoin);
  one(c.ListAudioCollects[1], "ListAudioCollects_1", r::CollectSpeed);

  one(lib.footstep, "Footstep", r::FootstepLoop);
  one(lib.clockTickFast, "ClockTickFast", r::ClockTickFast);
  one(lib.coffinTheme, "CoffinTheme", r::CoffinTheme);
  return jobs;
}

}  // namespace

SoundLibrary SoundLibrary::BuildSilent() {
  SoundLibrary lib;
  for (Job& job : Jobs(lib)) {
    int frames = ClipFrames(job.name);
    *job.out = frames >= 0 ? engine::AudioClip::CreateSilentFrames(job.name, frames)
                           : engine::AudioClip::Create(job.name,
                                                       engine::AudioClip::ToPcm(job.make().data()));
  }
  return lib;
}

const SoundLibrary& SoundLibrary::SharedSilent() {
  static const SoundLibrary library = BuildSilent();
  return library;
}

SoundLibrary SoundLibrary::Build() {
  SoundLibrary lib;
  std::vector<Job> jobs = Jobs(lib);

  // Music dominates the cost: start it first, and let each worker take the next job when
  // it is free, so they finish together. A music loop renders its layers side by side at
  // full length, so at most three are made at once (all six at once raise the start-up's
  // memory peak by about 20 MB to gain a few milliseconds). Each keeps only its 16-bit samples;
  // clips are made back on this thread.
  std::stable_partition(jobs.begin(), jobs.end(), [](const Job& j) { return j.heavy(); });
  std::vector<std::vector<int16_t>> samples(jobs.size());
  std::atomic<size_t> next{0};
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::counting_semaphore<8> heavySlots(3);
  std::vector<std::future<void>> running;
  for (unsigned w = 0; w < workers; ++w)
    running.push_back(std::async(std::launch::async, [&] {
      for (size_t j = next++; j < jobs.size(); j = next++) {
        const bool heavy = jobs[j].heavy();
        if (heavy) heavySlots.acquire();
        samples[j] = engine::AudioClip::ToPcm(jobs[j].make().data());
        if (heavy) heavySlots.release();
      }
    }));
  for (auto& f : running) f.get();
  for (size_t j = 0; j < jobs.size(); ++j)
    *jobs[j].out = engine::AudioClip::Create(jobs[j].name, std::move(samples[j]));
#if defined(__GLIBC__)
  // The synthesis' buffers were freed into the workers' own heaps, which glibc keeps for
  // threads that are gone: tens of megabytes no one would use again.
  malloc_trim(0);
#endif
  return lib;
}

const SoundLibrary& SoundLibrary::Shared() {
  static const SoundLibrary library = Build();
  return library;
}
