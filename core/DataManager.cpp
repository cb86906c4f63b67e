// Start-up duties of the data holder.
#include "core/DataManager.h"

#include <algorithm>
#include <cmath>

#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"

// Takes over the content tables, publishes itself through this pointer and sets up the wallet,
// launch count and frame rate. The pointer is null until Awake runs, so other code must not use it
// earlier. Config_TimeAllProduct rescales the production times and then starts the coroutine that
// leads into the farm.
DataManager* DataManager::instance = nullptr;

DataManager::DataManager(GameData data)
    : dataProduct(std::move(data.dataProduct)),
      dataMission(std::move(data.dataMission)),
      DataDeco(std::move(data.DataDeco)),
      dataLevelUp(std::move(data.dataLevelUp)),
      dataOders(std::move(data.dataOders)),
      dataOders2(std::move(data.dataOders2)),
      listnameCustomer(std::move(data.listnameCustomer)) {}

void DataManager::Awake() {
  instance = this;
  // A first launch stores the starting wallet, but never over a value that is there already: a
  // launch count that was lost or damaged must not cost the player what they own.
  if (PlayerPrefSave::CountPlayGame() == 0) {
    if (!platform::PlayerPrefs::HasKey("Gem")) PlayerPrefSave::SetGem(5);
    if (!platform::PlayerPrefs::HasKey("Gold")) PlayerPrefSave::SetGold(400);
    if (!platform::PlayerPrefs::HasKey("TimeTotalIdleDeco"))
      PlayerPrefSave::SetTimeTotalIdleDeco(PlayerPrefSave::NowText());
  }
  // Counted after the wallet check, which needs to see 0 on a first launch. Saturating keeps a
  // huge count from overflowing.
  PlayerPrefSave::SetCountPlayGame(PlayerPrefSave::SaturatingAdd(PlayerPrefSave::CountPlayGame(), 1));
}

void DataManager::Start() { platform::Engine::Current().targetFrameRate = PlayerPrefSave::FrameRate(); }

void DataManager::OnDestroy() {
  // If a newer holder has already registered, destroying this one leaves the newer pointer in
  // place.
  if (instance == this) instance = nullptr;
}

void DataManager::Config_TimeAllProduct(float Config_Time) {
  const float factor = Config_Time;
  for (ItemProduct& product : dataProduct.listProduct) {
    // The fraction is cut before scaling: 90.7 with factor 0.5 gives 45. The result is written
    // back, so a second call scales the scaled time again.
    product.timeProduce = std::trunc(product.timeProduce) * factor;
  }
  StartCoroutine(LoadFarm());
}

platform::Routine DataManager::LoadFarm() {
  GameStateManager::LoadMain();
  co_await platform::Wait(2);
  GameStateManager::SceneFarm();
}

std::string DataManager::RandomName() const {
  if (listnameCustomer.empty()) return "";
  // The size is passed as the upper bound, so this relies on Range leaving that bound out.
  return listnameCustomer[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(listnameCustomer.size())))];
}

const levelUp& DataManager::LevelRow(int level) const {
  const int last = static_cast<int>(dataLevelUp.size()) - 1;
  // The table needs at least one row: if it were empty, last would be -1, below the lower bound
  // given to clamp.
  return dataLevelUp[static_cast<size_t>(std::clamp(level, 0, last))];
}

const DataOder& DataManager::OderRow(int level) const {
  const int last = static_cast<int>(dataOders.size()) - 1;
  // Levels 0 and 1 both read row 0; with 10 rows, level 15 reads row 9.
  return dataOders[static_cast<size_t>(std::clamp(level - 1, 0, last))];
}
