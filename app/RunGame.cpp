// Wiring of a run: log, save store, engine, scenes, then the headless or windowed loop.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/RunOptions.h"
#include "core/PlayerPrefSave.h"
#include "platform/services/EventLog.h"
#include "platform/services/EventLogPrinter.h"
#include "platform/TweenSystem.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceOverlay.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/TutorialBot.h"
#ifdef PLUMBROOK_WITH_WINDOW
#include "app/DemoScene.h"
#include "platform/sdl/WindowRunner.h"
#endif
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SavePaths.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

using platform::Log;

std::string SavePath(const RunOptions& options) {
  return options.savePath.empty() ? platform::DefaultSavePath() : options.savePath;
}

// Opens the save and starts the log file beside it; false (with a message) when unusable.
bool OpenSave(platform::Engine& engine, const RunOptions& options) {
  const std::string path = SavePath(options);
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

// A bot that makes no progress for this long gives up (the slowest tutorial wait is far shorter).
constexpr double kBotPatience = 300;

void SayLine(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int RunHeadless(platform::Engine& engine, const RunOptions& options) {
  constexpr double kStep = 1.0 / 60.0;
  std::unique_ptr<TutorialBot> bot;
  if (options.bot == "tutorial") bot = std::make_unique<TutorialBot>(engine, SayLine);
  int status = 0;
  int64_t frames = 0;
  int minutesReported = 0;
  bool farmReported = false;
  const auto start = std::chrono::steady_clock::now();
  while (!engine.quitRequested && (options.seconds <= 0 || engine.time.time < options.seconds - 1e-9)) {
    if (bot) {
      bot->Act();
      if (bot->Done()) break;
      if (bot->SecondsWithoutProgress() > kBotPatience) {
        std::printf("bot: no progress for %.0f s of game time while trying to %s; giving up\n", kBotPatience,
                    bot->Doing().c_str());
        status = 1;
        break;
      }
      // Without a network the game stands still behind its cover, and so would the bot.
      if (engine.time.unscaledTime > engine.time.time + kBotPatience) {
        std::printf("bot: game time stands still (the device counts as offline); giving up\n");
        status = 1;
        break;
      }
    }
    engine.Tick(kStep);
    ++frames;
    const platform::Scene* active = engine.scenes.GetActiveScene();
    if (!farmReported && active && active->buildIndex == 1) {
      farmReported = true;
      std::printf("headless: the farm scene is loaded at %.2f s of game time\n", engine.time.time);
    }
    if (engine.time.time >= (minutesReported + 1) * 60.0 - 1e-6) {
      ++minutesReported;
      std::printf("headless: minute %d, scene %s, gold %.0f, gems %.0f, level %d\n", minutesReported,
                  active ? active->name.c_str() : "-", PlayerPrefSave::Gold(), PlayerPrefSave::Gem(),
                  PlayerPrefSave::LevelCurrent());
    }
    // Real time and game time part ways while the time scale is 0; stop anyway.
    if (options.seconds > 0 && engine.time.unscaledTime > options.seconds * 4 + 60) break;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  engine.NotifyQuit();
  if (engine.time.timeScale == 0) std::printf("headless: game time is standing still: the device counts as offline\n");
  std::printf("headless: %lld frames, %.2f s of game time in %.3f s, mean frame time %.2f us\n",
              static_cast<long long>(frames), engine.time.time, wall,
              frames > 0 ? wall * 1e6 / static_cast<double>(frames) : 0.0);
  return status;
}

int RunWindowed(platform::Engine& engine, const RunOptions& options) {
#ifdef PLUMBROOK_WITH_WINDOW
  platform::WindowOptions window;
  if (!platform::ParseWindowSize(options.windowSize, &window.width, &window.height)) {
    std::cerr << "plumbrook: --window wants a size like 540x960, not \"" << options.windowSize << "\"\n";
    return 2;
  }
  window.screenshotPath = options.screenshotPath;
  window.screenshotAtSeconds = options.screenshotAt;
  std::unique_ptr<TutorialBot> bot;
  if (options.bot == "tutorial") {
    bot = std::make_unique<TutorialBot>(engine, SayLine);
    window.beforeFrame = [&bot] { bot->Act(); };
  }
  // A player is at the screen: ads wait for their close button, purchases for a confirmation.
  if (auto* services = platform::ServiceHub::Find()) {
    services->SetPlayerPresent(options.screenshotPath.empty());
    platform::GameObject::Create("ServiceOverlay", nullptr, true)->AddComponent<platform::ServiceOverlay>();
  }
  return platform::RunWindow(engine, window);
#else
  (void)engine;
  (void)options;
  std::cerr << "plumbrook: this build has no window; use --headless\n";
  return 2;
#endif
}

// The window backend's showcase, without the game.
int RunDemo(const RunOptions& options) {
#ifdef PLUMBROOK_WITH_WINDOW
  platform::Engine engine;
  engine.AddSystem(std::make_unique<platform::UiSystem>(&engine));
  engine.AddSystem(std::make_unique<platform::TweenSystem>());
  engine.scenes.RegisterScene(0, "Demo", [](platform::Scene& scene) { BuildDemoScene(scene); });
  engine.scenes.LoadScene(0);
  return RunWindowed(engine, options);
#else
  (void)options;
  std::cerr << "plumbrook: this build has no window\n";
  return 2;
#endif
}

}  // namespace

int RunGame(const RunOptions& options) {
  if (options.printEvents) {
    const std::string log = platform::EventLogPathBeside(SavePath(options));
    platform::PrintEventLog(log, std::cout);
    return 0;
  }
  if (options.demo) return RunDemo(options);
  // Content is checked before the save is touched: a bad file changes nothing.
  std::string error;
  std::optional<GameContent> content = LoadGameContent(options.dataDir, &error, !options.headless);
  if (!content) {
    std::cerr << "plumbrook: bad content in " << options.dataDir << ": " << error << "\n";
    return 2;
  }
  if (options.checkData) {
    platform::Log::SetQuiet(true);  // the trial build's own log lines are not the answer
    const bool farmOk = CheckFarmLayout(*content, &error);
    platform::Log::SetQuiet(false);
    if (!farmOk) {
      std::cerr << "plumbrook: bad content in " << options.dataDir << ": " << error << "\n";
      return 2;
    }
    const GameData& data = content->data;
    std::cout << "data: " << options.dataDir << " is valid (" << data.dataProduct.listProduct.size() << " products, "
              << data.dataLevelUp.size() - 1 << " levels, " << data.dataMission.listMission.size() << " missions, "
              << data.language.data.size() << " texts, " << content->layout->AllEntries().size()
              << " layout entries)\n";
    return 0;
  }
  if (options.seed) platform::Random::InitState(*options.seed);
  platform::Engine engine;
  SetUpGame(engine, *content, GameSceneSettings{options.offline, platform::EventLogPathBeside(SavePath(options))});
  if (!OpenSave(engine, options)) return 1;
  engine.scenes.LoadScene(0);
  int status = 0;
  if (options.headless) {
    status = RunHeadless(engine, options);
  } else {
    status = RunWindowed(engine, options);
  }
  engine.Shutdown();
  if (auto* store = engine.store()) store->Flush();
  return status;
}
