// Wall time of the tutorial bot playing a new game headless from the first step to the
// decoration house (game time and frames as counters), on a SQLite save file as the game plays.
// Goal: under 10 s of wall time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/PlayerPrefSave.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reachability.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/Time.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/TutorialBot.h"

namespace {

// Loaded on the first call and shared by all iterations. A failed load prints its error and
// aborts, since a reference must be returned and there is no benchmark state here to report to.
const GameContent& Content() {
  static const GameContent content = [] {
    std::string error;
    auto loaded = LoadGameContent(PLUMBROOK_DATA_DIR, &error);
    if (!loaded) {
      std::fprintf(stderr, "content: %s\n", error.c_str());
      std::abort();
    }
    // The move is needed: returning the optional's content directly would copy it.
    return std::move(*loaded);
  }();
  return content;
}

void BM_TutorialBotNewGame(benchmark::State& state) {
  platform::Log::SetQuiet(true);
  double gameSeconds = 0, frames = 0;
  bool done = true;
  for (auto _ : state) {
    platform::Random::InitState(20261223);
    const std::string file =
        (std::filesystem::temp_directory_path() / ("plumbrook-bench-bot-" + std::to_string(getpid()) + ".db")).string();
    // The name is the same for each iteration of this process, so the last save must go, along
    // with SQLite's write-ahead log and shared-memory files, or the game would not start new.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
    std::string error;
    std::shared_ptr<platform::SqlitePreferenceStore> store = platform::SqlitePreferenceStore::Open(file, &error);
    if (!store) {
      state.SkipWithError(error.c_str());
      return;
    }
    platform::Engine engine;
    engine.SetStore(store);
    engine.SetWallClock(std::make_shared<platform::ManualWallClock>());
    SetUpGame(engine, Content());
    // After SetUpGame, because the system must exist by then, and before the first scene loads.
    engine.GetSystem<platform::Reachability>()->SetOverride(true);
    engine.scenes.LoadScene(0);
    TutorialBot bot(engine, [](const std::string&) {});
    frames = 0;
    // Both limits keep a stuck bot from running for ever: 1800 s of game time is about 108,000
    // ticks.
    while (!bot.Done() && engine.time.time < 1800 && bot.SecondsWithoutProgress() < 300) {
      bot.Act();
      engine.Tick(1.0 / 60.0);
      ++frames;
    }
    // One unfinished run marks the whole benchmark as failed, while the time and frame counters
    // keep the last run's values.
    done = done && bot.Done();
    gameSeconds = engine.time.time;
    engine.Shutdown();
  }
  if (!done) state.SkipWithError("the bot did not finish the tutorial");
  state.counters["game_s"] = gameSeconds;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_TutorialBotNewGame)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
