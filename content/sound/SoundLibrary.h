#pragma once

#include <memory>

#include "services/SoundData.h"

// Every clip of the game, synthesised by the recipes. Clips never change once made, so one
// library serves every engine of the process and the back ends may keep converted copies.
struct SoundLibrary {
  SoundClips clips;
  // The clips of the channels that play on their own.
  SoundClips::Clip footstep;
  SoundClips::Clip clockTickFast;
  SoundClips::Clip coffinTheme;

  // Synthesises everything now, the recipes in parallel.
  static SoundLibrary Build();
  // Built on first use, then shared.
  static const SoundLibrary& Shared();
  // The same clips as lengths only, synthesising nothing (a clip of unknown length is
  // synthesised): for a game that plays no sound (headless), where timing still follows them.
  static SoundLibrary BuildSilent();
  static const SoundLibrary& SharedSilent();
};
