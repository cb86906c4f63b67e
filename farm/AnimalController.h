// An animal pen: fed from the storage, grows its product, then yields it as objects on the ground.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseFarm.h"
#include "core/DataRecords.h"
#include "platform/GameObject.h"
#include "platform/WorldLabel.h"
#include "platform/physics/Collider.h"

class DataManager;

// Saved by name.
enum class StatusAnimal : int32_t { hungry = 0, grow = 1, harvest = 2 };

const char* StatusAnimalName(StatusAnimal status);
std::optional<StatusAnimal> ParseStatusAnimal(const std::string& name);

// The pen offers its buttons on the action panel while the player stands in it: feed when
// hungry, finish for gems or a video while growing, collect when the product lies ready. A
// growth survives restarts through the saved remaining time and the time the app was left.
class AnimalController : public BaseFarm {
 public:
  int idFood = 0;
  int foodNeed = 3;
  int idProduct = 1;
  int Quantity = 1;  // replaced at creation by the product's catalogue quantity
  StatusAnimal status = StatusAnimal::hungry;
  std::string iconHarvest;  // sprite on the harvest and speed-up buttons
  platform::Handle<platform::GameObject> objTimer;
  platform::Handle<platform::WorldLabel> imgTime;  // its ringFill is the growth ring
  platform::Handle<platform::Transform> posProduct;
  std::vector<platform::Handle<platform::GameObject>> listAnimal;
  bool playerOnField = false;
  DataManager* dataManager = nullptr;
  std::vector<platform::Handle<platform::GameObject>> listProductHarvest;
  int gemReduce = 0;
  platform::Handle<platform::Collider> collider;
  // The sounds of the pen's kind of animal: one is played at random; none, and the pen is quiet.
  std::vector<int> penSounds;

  // Runs when the pen is first active (after the builder set its fields): takes the catalogue
  // quantity, restores the saved growth and opens its trigger 1.5 s later.
  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // Button callbacks.
  void FeedAnimal();
  void HarvestAnimal();
  void ReduceTimeAnimalByGem();
  void ReduceTimeByAds();

  void ChangeStatusAnimal(StatusAnimal s);
  void SpawnProductObject();
  void LoadSaveGame();

 private:
  const ItemProduct& Product() const;
  const ItemProduct& Food() const;
  // One of the kind's sounds, when it has any.
  void PlayPenSound();
  void PostHide();
  void PostHarvestButton();
  void PostFeedButton();
  void PostReduceButtons();
  void SetRing(float fill, bool animate);
  void CountDownStep();
  void ShowTimeLeft();
  void CompleteFromFeeding();
  void CompleteFromLoad();
  platform::Routine FlyProducts(std::vector<platform::Handle<platform::GameObject>> objects);
  // A callback that does nothing once the pen is gone (a popup may hold it longer).
  std::function<void()> Bound(void (AnimalController::*method)());
};
