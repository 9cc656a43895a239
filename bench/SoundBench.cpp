#include <benchmark/benchmark.h>

#include "content/sound/Recipes.h"
#include "content/sound/SoundLibrary.h"

// Every clip of the game is synthesised at start; the whole library should take well under
// 100 ms.
static void BM_SynthesiseSoundLibrary(benchmark::State& state) {
  for (auto _ : state) {
    SoundLibrary library = SoundLibrary::Build();
    benchmark::DoNotOptimize(library.clips.AudiosLobby.front());
  }
}
BENCHMARK(BM_SynthesiseSoundLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

// The longest single recipe, which bounds the parallel build.
static void BM_SynthesiseCastleMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(synth::recipes::CastleMusic().data().data());
}
BENCHMARK(BM_SynthesiseCastleMusic)->Unit(benchmark::kMillisecond);
