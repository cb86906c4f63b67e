// Upserts on a real save file: how long each write holds the game, and how fast the writer thread
// puts them into the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/SqlitePreferenceStore.h"

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;

namespace {

using SteadyClock = std::chrono::steady_clock;

// Enough writes for the log to be checkpointed and rewound a few hundred times.
constexpr int kWrites = 250000;
constexpr double kPaceMicroseconds = 2;

// A save the way the game writes it: a few keys of each kind rewritten over and over, each write
// followed by the end of a frame (Idle, which hands the writes to the writer thread when it is
// free). The time measured is what the game is held: the write and the hand-over. The writes come
// one every kPaceMicroseconds (the rest of a frame's work, spun away) and the batch interval is 0,
// so the writer commits batch after batch, the log checkpointed and rewound beside them.
void Upserts(benchmark::State& state, SqlitePreferenceStore::CheckpointMode mode) {
  platform::Log::SetQuiet(true);
  std::string folder = (fs::temp_directory_path() / "plumbrook-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  SqlitePreferenceStore::Options options;
  options.checkpoints = mode;
  options.batchMicroseconds = 0;
  std::string error;
  auto store = SqlitePreferenceStore::Open(folder + "/save.db", options, &error);
  if (store == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<std::string> counters = {"gold", "gems", "level", "xp", "field.0", "field.1"};
  const std::vector<std::string> names = {"farm.name", "last.order"};
  const std::string name = "Plumbrook farm of Mia";
  std::vector<float> latencies;
  latencies.reserve(kWrites);

  int i = 0;
  const SteadyClock::time_point begin = SteadyClock::now();
  for (auto _ : state) {
    const auto due = begin + std::chrono::duration_cast<SteadyClock::duration>(
                                 std::chrono::duration<double, std::micro>(kPaceMicroseconds * i));
    while (SteadyClock::now() < due) {
    }
    const SteadyClock::time_point start = SteadyClock::now();
    switch (i % 4) {
      case 0: store->SetInt(counters[i % counters.size()], i); break;
      case 1: store->SetFloat("music.volume", static_cast<float>(i % 100) * 0.01f); break;
      case 2: store->SetString(names[i % names.size()], name); break;
      default: store->SetInt("counter", i); break;
    }
    store->Idle();
    latencies.push_back(std::chrono::duration<float, std::micro>(SteadyClock::now() - start).count());
    ++i;
  }

  // Until the last write is in the file.
  const SteadyClock::time_point drain = SteadyClock::now();
  const bool written = store->WaitUntilWritten();
  const float drainMicros = std::chrono::duration<float, std::micro>(SteadyClock::now() - drain).count();
  const SqlitePreferenceStore::CheckpointStats stats = store->Statistics();
  store.reset();
  if (!written) {
    state.SkipWithError("the writes did not reach the file");
    return;
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);

  const auto over = std::count_if(latencies.begin(), latencies.end(), [](float micros) { return micros > 1000; });
  std::sort(latencies.begin(), latencies.end());
  auto percentile = [&](double fraction) {
    return latencies[std::min(latencies.size() - 1, static_cast<size_t>(fraction * latencies.size()))];
  };
  state.counters["upserts/s"] = benchmark::Counter(static_cast<double>(latencies.size()), benchmark::Counter::kIsRate);
  state.counters["median_us"] = percentile(0.5);
  state.counters["p99_us"] = percentile(0.99);
  state.counters["p99.9_us"] = percentile(0.999);
  state.counters["worst_us"] = latencies.back();
  state.counters["over_1ms"] = static_cast<double>(over);
  state.counters["log_max_frames"] = stats.longestLog;
  state.counters["rewinds"] = static_cast<double>(stats.rewinds);
  state.counters["batches"] = static_cast<double>(stats.batches);
  state.counters["last_written_after_us"] = drainMicros;
}

BENCHMARK_CAPTURE(Upserts, background_checkpoints, SqlitePreferenceStore::CheckpointMode::Background)
    ->Iterations(kWrites)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Upserts, sqlite_automatic_checkpoints, SqlitePreferenceStore::CheckpointMode::Automatic)
    ->Iterations(kWrites)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
