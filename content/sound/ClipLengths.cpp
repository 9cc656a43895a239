/*
 * Looks up a clip's length in a fixed table by exact name. SoundLibrary::BuildSilent asks it for
 * each job: a listed name becomes a silent clip of that many frames, while an unlisted one is
 * synthesised after all, which costs time but still yields a clip.
 */
#include "content/sound/ClipLengths.h"

#include <algorithm>
#include <iterator>

namespace {

// `name` must match the job's name in SoundLibrary letter for letter, including the "_0" style
// suffix of a set's members. Dividing `frames` by 44100 gives seconds: 3528 is 0.08 s and 143325
// is 3.25 s.
struct Length {
  std::string_view name;
  int frames;
};

// What each recipe renders, in sample frames at 44.1 kHz. A test checks these against the
// synthesised clips: after changing a recipe, put its new length here.
constexpr Length kLengths[] = {
    {"AudioClickBtn", 3528},
    {"AudioRevive", 48510},
    {"AudioSpinWheel", 143325},
    {"AudioStartCrewmate", 41895},
    {"AudioStartImpostor", 44100},
    {"AudioWin", 97020},
    {"AudioLose", 92610},
    {"AudioClockTick", 4410},
    {"AudioRewardClick", 7056},
    {"AudiosLobby_0", 423360},
    {"AudiosLobby_1", 330750},
    {"AudiosLobby_2", 364966},
    {"stickManHit_0", 15435},
    {"stickManHit_1", 15435},
    {"stickManHit_2", 15435},
    {"stickmanAxe_0", 24255},
    {"stickmanAxe_1", 24255},
    {"stickmanAxe_2", 24255},
    {"stickDagger_0", 17640},
    {"stickDagger_1", 17640},
    {"stickDagger_2", 17640},
    {"stickmanHammer_0", 26460},
    {"stickmanHammer_1", 26460},
    {"stickmanHammer_2", 26460},
    {"stickManSword_0", 26460},
    {"stickManSword_1", 26460},
    {"stickManSword_2", 26460},
    {"stickManDie_0", 35280},
    {"stickManDie_1", 35280},
    {"stickManDie_2", 35280},
    {"BossAttack", 37485},
    {"BossDie", 66150},
    {"BigBossDie", 105840},
    {"GirlTwerk_0", 22050},
    {"GirlTwerk_1", 22050},
    {"GirlTwerk_2", 22050},
    {"GirlWin_0", 33075},
    {"GirlWin_1", 33075},
    {"GirlWin_2", 33075},
    {"GirlLose", 48510},
    {"GirlWinLoop", 170710},
    {"Grab", 6615},
    {"GrabRelease", 11025},
    {"OpenChest", 57330},
    {"Coin", 26460},
    {"ChangeSize", 50715},
    {"ShopPurchase", 41895},
    {"BrothelLoop", 470400},
    {"GetAxe", 28665},
    {"GetDagger", 28665},
    {"GetHammer", 28665},
    {"GetSword", 28665},
    {"TrapBear", 26460},
    {"TrapSaw", 35280},
    {"PowerUp", 33075},
    {"BlueDie", 24255},
    {"BlueAttack", 19845},
    {"GreenDie", 24255},
    {"GreenAttack", 19845},
    {"PurpleDie", 24255},
    {"PurpleAttack", 19845},
    {"OrangeDie", 24255},
    {"OrangeAttack", 19845},
    {"AudioOverTime", 44100},
    {"ListAudioCollects_0", 15435},
    {"ListAudioCollects_1", 22050},
    {"Footstep", 28224},
    {"ClockTickFast", 44100},
    {"CoffinTheme", 352800},
};

}  // namespace

// Scans from the top, so if a name were entered twice the first entry would win. The order of the
// table is otherwise free.
int ClipFrames(std::string_view name) {
  auto it = std::find_if(std::begin(kLengths), std::end(kLengths),
                         [name](const Length& l) { return l.name == name; });
  // Failure is -1 rather than 0 because BuildSilent takes any count from 0 up as a known length.
  return it == std::end(kLengths) ? -1 : it->frames;
}
