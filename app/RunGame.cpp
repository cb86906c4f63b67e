// Wiring of a run: log, save store, engine, scenes, then the headless or windowed loop.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/RunOptions.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SavePaths.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

using platform::Log;

// Opens the save and starts the log file beside it; false (with a message) when unusable.
bool OpenSave(platform::Engine& engine, const RunOptions& options) {
  const std::string path = options.savePath.empty() ? platform::DefaultSavePath() : options.savePath;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::string error;
  if (!platform::EnsurePrivateDirectory(folder.string(), &error)) {
    std::cerr << "plumbrook: cannot create the save folder " << folder << ": " << error << "\n";
    return false;
  }
  Log::SetFile((folder / "plumbrook.log").string());
  auto store = platform::SqlitePreferenceStore::Open(path, &error);
  if (!store) {
    std::cerr << "plumbrook: cannot open the save " << path << ": " << error << "\n";
    return false;
  }
  Log::Info("save: " + path);
  engine.SetStore(std::shared_ptr<platform::PreferenceStore>(std::move(store)));
  return true;
}

void RegisterScenes(platform::Engine& engine) {
  // The start-up scene; the game's services move in here as they are written.
  engine.scenes.RegisterScene(0, "Start", [](platform::Scene&) {});
}

int RunHeadless(platform::Engine& engine, const RunOptions& options) {
  constexpr double kStep = 1.0 / 60.0;
  int64_t frames = 0;
  const auto start = std::chrono::steady_clock::now();
  while (!engine.quitRequested && (options.seconds <= 0 || engine.time.time < options.seconds - 1e-9)) {
    engine.Tick(kStep);
    ++frames;
    // Real time and game time part ways while the time scale is 0; stop anyway.
    if (options.seconds > 0 && engine.time.unscaledTime > options.seconds * 4 + 60) break;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  engine.NotifyQuit();
  std::printf("headless: %lld frames, %.2f s of game time in %.3f s, mean frame time %.2f us\n",
              static_cast<long long>(frames), engine.time.time, wall,
              frames > 0 ? wall * 1e6 / static_cast<double>(frames) : 0.0);
  return 0;
}

}  // namespace

int RunGame(const RunOptions& options) {
  if (options.seed) platform::Random::InitState(*options.seed);
  platform::Engine engine;
  if (!OpenSave(engine, options)) return 1;
  RegisterScenes(engine);
  engine.scenes.LoadScene(0);
  int status = 0;
  if (options.headless) {
    status = RunHeadless(engine, options);
  } else {
    std::cerr << "plumbrook: this build has no window yet; use --headless\n";
    status = 2;
  }
  engine.Shutdown();
  if (auto* store = engine.store()) store->Flush();
  return status;
}
