// A fruit tree: growth countdown, the tapping game that shakes its fruits down, and its saved state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseFarm.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "platform/WorldLabel.h"

class DataManager;
struct ItemProduct;

namespace platform {
class Collider;
}

// Saved by name.
enum class StatusTree : int32_t { growing = 0, havest = 1 };

const char* StatusTreeName(StatusTree status);
std::optional<StatusTree> ParseStatusTree(const std::string& text);

// The tree grows its fruits by itself (only while the game runs). Once ripe, the harvest button
// starts the tapping game: every tap shakes the tree, a tap more than timeTap after the last drop
// drops the next fruit, and one tap after the last fruit puts them all into the storage and
// starts the next growth.
class TreeController : public BaseFarm {
 public:
  StatusTree statusTree = StatusTree::growing;
  int idProduct = 0;
  platform::Handle<platform::GameObject> objShake;
  platform::Handle<platform::GameObject> objTimer;
  platform::Handle<platform::WorldLabel> imgTimer;
  const platform::Template* prefFruit = nullptr;
  // The close-up view, active during the tapping game.
  platform::Handle<platform::GameObject> CameraView;
  // The hanging fruits; their count is the yield of one harvest.
  std::vector<platform::Handle<platform::GameObject>> listFruitOnTree;
  // Fruits dropped in the current tapping game.
  std::vector<platform::Handle<platform::GameObject>> fruitTemp;
  DataManager* dataManager = nullptr;
  bool isActionHarvest = false;
  float timeTap = 0.5f;
  float timeTemp = 0;
  int idHarvest = 0;
  int gemReduce = 0;
  bool playerOnField = false;
  bool isLeft = false;
  float rd = 0;

  // Creation: hides the fruits and loads the saved growth (time away is not deducted).
  void Awake() override;
  // Every frame of the tapping game: reads the taps.
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // Button callbacks.
  void ActionHarvest();
  void ReduceTimeByGem();
  void ReduceTimeByAds();

  void GrowTree(float timeGrow);
  void LoadSaveGame();

  const ItemProduct& Product() const;
  int FruitCount() const { return static_cast<int>(listFruitOnTree.size()); }

 private:
  void Tap();
  void Shake();
  void Ripen();
  void GrowStep();
  void ShowFruits(bool shown);
  void PostHide();
  void PostSpeedUpButtons();
  void PostHarvestButton();
  platform::Routine CollectFruits(std::vector<platform::Handle<platform::GameObject>> fruits);
};
