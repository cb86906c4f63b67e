// Wiring of a run: log, save store, engine, scenes, then the headless or windowed loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CheckedContent.h"
#include "app/RunOptions.h"
#include "core/PlayerPrefSave.h"
#include "platform/TweenSystem.h"
#include "platform/services/EventLog.h"
#include "platform/services/EventLogPrinter.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceOverlay.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "scenes/bot/PlayBot.h"
#include "scenes/bot/TutorialBot.h"
#ifdef PLUMBROOK_WITH_WINDOW
#include "app/DemoScene.h"
#include "platform/sdl/WindowRunner.h"
#endif
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SaveBackups.h"
#include "platform/SaveLock.h"
#include "platform/SavePaths.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/Time.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

using platform::Log;

std::string SavePath(const RunOptions& options) {
  return options.savePath.empty() ? platform::DefaultSavePath() : options.savePath;
}

int64_t UtcNow() {
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// What a player can do about a save that cannot be used.
const char* kSaveAdvice =
    "The file was left as it is. Check the rights of the file and its folder, put a backup back "
    "with --restore-backup, or play on another save with --save PATH.";

// Takes the save's lock; null (with a message) when another game holds it.
std::unique_ptr<platform::SaveLock> LockSave(const std::string& path) {
  long holder = -1;
  std::string error;
  auto lock = platform::SaveLock::Acquire(path, &holder, &error);
  if (lock) return lock;
  if (holder >= 0) {
    std::cerr << "plumbrook: the save " << path << " is already open by process "
              << (holder > 0 ? std::to_string(holder) : std::string("(unknown)"))
              << "; close that game first, or play on another save with --save PATH\n";
  } else {
    std::cerr << "plumbrook: the save " << path << " cannot be written: " << error << ".\n" << kSaveAdvice << "\n";
  }
  return nullptr;
}

// Opens the save, starts the log file beside it and backs the save up; false (with a message)
// when it cannot be used.
bool OpenSave(platform::Engine& engine, const std::string& path) {
  std::string error;
  auto store = platform::SqlitePreferenceStore::Open(path, &error);
  if (!store) {
    std::cerr << "plumbrook: " << error << ".\n" << kSaveAdvice << "\n";
    return false;
  }
  Log::Info("save: " + path);
  if (!store->IsEmpty()) {
    std::string made;
    if (platform::SaveBackups::Make(*store, path, UtcNow(), &made, &error)) {
      Log::Info("save: backed up to " + made);
    } else {
      Log::Warning("save: no backup made: " + error);
    }
  }
  engine.SetStore(std::shared_ptr<platform::PreferenceStore>(std::move(store)));
  return true;
}

// Makes the folder of the save and starts the log file in it.
bool PrepareSaveFolder(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::string error;
  if (!platform::EnsurePrivateDirectory(folder.string(), &error)) {
    std::cerr << "plumbrook: cannot create the save folder " << folder << ": " << error << "\n";
    return false;
  }
  Log::SetFile((folder / "plumbrook.log").string());
  return true;
}

// Lists the save's backups and puts the chosen one back (asking on the terminal unless a number
// was given). The save as it was becomes a backup of its own first.
int RestoreBackup(const RunOptions& options) {
  const std::string path = SavePath(options);
  auto lock = LockSave(path);
  if (!lock) return 1;
  const std::vector<platform::SaveBackup> backups = platform::SaveBackups::List(path);
  if (backups.empty()) {
    std::cerr << "plumbrook: the save " << path << " has no backups yet (one is made each time the game starts)\n";
    return 1;
  }
  std::cout << "Backups of " << path << ", newest first:\n";
  for (size_t i = 0; i < backups.size(); ++i) {
    std::cout << "  " << i + 1 << "  " << backups[i].when << "  " << (backups[i].bytes + 1023) / 1024 << " KiB  "
              << backups[i].path << "\n";
  }
  int choice = options.restoreChoice;
  if (choice < 0) {
    std::cerr << "plumbrook: --restore-backup takes the number of a backup, 1 to " << backups.size() << "\n";
    return 2;
  }
  if (choice == 0) {
    std::cout << "Restore which one? [1-" << backups.size() << ", Enter for 1, q to cancel]: " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer) || answer == "q" || answer == "Q") {
      std::cout << "\nNothing was restored.\n";
      return 0;
    }
    choice = answer.empty() ? 1 : std::atoi(answer.c_str());
  }
  if (choice < 1 || choice > static_cast<int>(backups.size())) {
    std::cerr << "plumbrook: there is no backup " << choice << "; choose 1 to " << backups.size() << "\n";
    return 2;
  }
  const platform::SaveBackup chosen = backups[static_cast<size_t>(choice - 1)];
  std::string error;
  std::string keptAs;
  if (std::filesystem::exists(path)) {
    auto current = platform::SqlitePreferenceStore::Open(path, &error);
    if (current && !current->IsEmpty() && !platform::SaveBackups::Make(*current, path, UtcNow(), &keptAs, &error)) {
      std::cerr << "plumbrook: cannot keep the save as it is before restoring: " << error << "\n";
      return 1;
    }
  }
  if (!platform::SaveBackups::Restore(chosen.path, path, &error)) {
    std::cerr << "plumbrook: " << error << "\n";
    return 1;
  }
  std::cout << "Put back the backup of " << chosen.when << " as " << path << ".\n";
  if (!keptAs.empty()) std::cout << "The save as it was is kept as " << keptAs << ".\n";
  return 0;
}

// Whether a window can be shown: a display server, or a video driver the caller chose.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// Without a display SDL would draw off screen: a window nobody sees, running for ever.
constexpr const char* kNoDisplayAdvice =
    "plumbrook: there is no display to show the game window on (none named by DISPLAY or WAYLAND_DISPLAY can be "
    "reached).\n"
    "  Play without a window:  plumbrook --headless --seconds 600\n"
    "  Let the bot play:       plumbrook --headless --bot tutorial\n"
    "  Take a screenshot:      plumbrook --screenshot farm.png --at 20\n"
    "  Window on a virtual display: xvfb-run -a plumbrook\n";

// A bot that makes no progress for this long gives up (the slowest tutorial wait is far shorter).
constexpr double kBotPatience = 300;

void SayLine(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The whole-game bot waits longer: a machine's production can take minutes.
constexpr double kPlayBotPatience = 600;

// `clock`: the wall clock of a run on game time (the whole-game bot), moved with each frame.
int RunHeadless(platform::Engine& engine, const RunOptions& options, const LayoutDocument& layout,
                platform::ManualWallClock* clock) {
  constexpr double kStep = 1.0 / 60.0;
  std::unique_ptr<TutorialBot> bot;
  PlayReport report;
  if (options.bot == "tutorial") bot = std::make_unique<TutorialBot>(engine, SayLine);
  if (options.bot == "play") {
    std::string problem;
    if (!options.reportDir.empty() && !report.Open(options.reportDir, &problem)) {
      std::fprintf(stderr, "plumbrook: --report: %s\n", problem.c_str());
      return 2;
    }
    bot = std::make_unique<PlayBot>(engine, SayLine, options.reportDir.empty() ? nullptr : &report, &layout);
  }
  const double patience = options.bot == "play" ? kPlayBotPatience : kBotPatience;
  const double seconds = options.botMinutes > 0 ? options.botMinutes * 60 : options.seconds;
  int status = 0;
  int64_t frames = 0;
  bool saveFailed = false;
  int minutesReported = 0;
  bool farmReported = false;
  const auto start = std::chrono::steady_clock::now();
  while (!engine.quitRequested && (seconds <= 0 || engine.time.time < seconds - 1e-9)) {
    if (bot) {
      bot->Act();
      if (bot->Done()) break;
      if (bot->SecondsWithoutProgress() > patience) {
        std::printf("bot: no progress for %.0f s of game time while trying to %s; giving up\n", patience,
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
    if (clock) clock->AdvanceSeconds(kStep);
    ++frames;
    // A save that stops taking writes keeps what it was given and retries; the run goes on but
    // cannot end as a success.
    if (platform::PreferenceStore* store = engine.store(); store && store->WriteFailing() != saveFailed) {
      saveFailed = !saveFailed;
      std::printf(saveFailed ? "headless: the save cannot be written (see plumbrook.log); retrying\n"
                             : "headless: the save is written again\n");
      if (saveFailed) status = 1;
    }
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
    if (seconds > 0 && engine.time.unscaledTime > seconds * 4 + 60) break;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (auto* player = dynamic_cast<PlayBot*>(bot.get())) player->FinishReport();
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
  window.noDisplayAdvice = kNoDisplayAdvice;
  window.screenshotAtSeconds = options.screenshotAt;
  std::unique_ptr<TutorialBot> bot;
  const bool watched = options.screenshotPath.empty();
  if (options.bot == "tutorial" || options.bot == "play") {
    if (options.bot == "play") {
      bot = std::make_unique<PlayBot>(engine, SayLine);
    } else {
      bot = std::make_unique<TutorialBot>(engine, SayLine);
    }
    // While the bot plays, the simulated viewer watches ads to the end as in headless runs (the
    // bot presses no close buttons of the services' cards); then the player takes over.
    window.beforeFrame = [&bot, watched, handedOver = false]() mutable {
      bot->Act();
      if (!handedOver && bot->Done()) {
        handedOver = true;
        if (auto* services = platform::ServiceHub::Find()) services->SetPlayerPresent(watched);
      }
    };
  }
  // A player is at the screen: ads wait for their close button, purchases for a confirmation.
  if (auto* services = platform::ServiceHub::Find()) {
    services->SetPlayerPresent(watched && !bot);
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
  const bool windowed = !options.headless && !options.checkData && !options.restoreBackup;
  if (windowed && !options.demo && options.screenshotPath.empty() && !HasDisplay()) {
    std::cerr << kNoDisplayAdvice;
    return 2;
  }
  if (options.demo) return RunDemo(options);
  // The terminal keeps what a player needs; the rest of the log goes to the file beside the save.
  platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
  if (options.restoreBackup) return RestoreBackup(options);
  // Content is checked before the save is touched, exactly as --check-data checks it: a bad file
  // changes nothing and the game does not start.
  std::string error;
  // A start of this very program on these very files that passed the trial build before skips
  // it: its answer cannot have changed. --check-data always checks.
  const std::string cacheFolder = platform::DefaultCacheFolder();
  const std::string contentKey = options.checkData ? "" : checkedcontent::KeyOf(options.dataDir);
  std::optional<GameContent> content = LoadGameContent(options.dataDir, &error, windowed);
  if (!content) {
    std::cerr << "plumbrook: bad content in " << options.dataDir << ": " << error << "\n";
    return 2;
  }
  if (!checkedcontent::WasChecked(cacheFolder, contentKey)) {
    platform::Log::SetQuiet(true);  // the trial build's own log lines are not the answer
    // The trial build reads the farm's walkable mesh from the same cache as the game (a whole
    // build of it is most of a start-up's work).
    const bool farmOk = CheckFarmLayout(*content, &error, cacheFolder);
    platform::Log::SetQuiet(false);
    if (!farmOk) {
      std::cerr << "plumbrook: bad content in " << options.dataDir << ": " << error << "\n";
      return 2;
    }
    // Only files that stayed as they were through the whole check are remembered.
    if (!contentKey.empty() && checkedcontent::KeyOf(options.dataDir) == contentKey) {
      checkedcontent::MarkChecked(cacheFolder, contentKey);
    }
  }
  if (options.checkData) {
    const GameData& data = content->data;
    std::cout << "data: " << options.dataDir << " is valid (" << data.dataProduct.listProduct.size() << " products, "
              << data.dataLevelUp.size() - 1 << " levels, " << data.dataMission.listMission.size() << " missions, "
              << std::count_if(data.language.data.begin(), data.language.data.end(),
                               [](const ItemLanguage& text) { return !text.eng.empty() || !text.vni.empty(); })
              << " texts, " << content->layout->AllEntries().size() << " layout entries)\n";
    return 0;
  }
  if (options.seed) platform::Random::InitState(*options.seed);
  platform::Engine engine;
  // The whole-game bot's run follows game time only, so a seed plays the same run again: its wall
  // clock starts at the real second and moves with the frames, and so do its stamps and cool-downs.
  std::shared_ptr<platform::ManualWallClock> gameTimeClock;
  if (options.headless && options.bot == "play") {
    gameTimeClock = std::make_shared<platform::ManualWallClock>(
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    engine.SetWallClock(gameTimeClock);
  }
  SetUpGame(engine, *content, GameSceneSettings{options.offline, platform::EventLogPathBeside(SavePath(options))});
  // The farm's walkable mesh is built once per layout and read back on later starts.
  if (auto* navigation = engine.GetSystem<platform::NavigationSystem>()) {
    navigation->cacheFolder = platform::DefaultCacheFolder();
  }
  const std::string savePath = SavePath(options);
  if (!PrepareSaveFolder(savePath)) return 1;
  // Held until the game has closed the save.
  std::unique_ptr<platform::SaveLock> lock = LockSave(savePath);
  if (!lock) return 1;
  if (!OpenSave(engine, savePath)) return 1;
  std::cerr << "plumbrook: save " << savePath << "\n";
  engine.scenes.LoadScene(0);
  int status = 0;
  if (options.headless) {
    status = RunHeadless(engine, options, *content->layout, gameTimeClock.get());
  } else {
    status = RunWindowed(engine, options);
  }
  engine.Shutdown();
  if (auto* store = engine.store()) store->Flush();
  return status;
}
