// A machine: product lines that turn ingredients into products, one at a time, with a queue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseFarm.h"
#include "core/DataRecords.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/WorldLabel.h"
#include "platform/physics/Collider.h"

class DataManager;

// The status of one line; saved by name.
enum class StatusMachine : int32_t { none = 0, wait = 1, inProduce = 2, harvest = 3 };

const char* StatusMachineName(StatusMachine status);
std::optional<StatusMachine> ParseStatusMachine(const std::string& name);

// One ingredient of a recipe.
struct ItemMaterial {
  int id = 0;         // product id
  int totalNeed = 0;  // units per production
};

// One product line of a machine.
struct ListProduce {
  int idProduct = 0;
  StatusMachine status = StatusMachine::none;
  float timeCD = 0;  // seconds left while in production
  std::vector<ItemMaterial> itemMaterials;
  platform::Handle<platform::GameObject> objProduct;  // the finished unit waiting to be collected
};

// Walking into the machine opens the machine panel, which drives it. Starting a line takes its
// ingredients at once; a line started while another produces waits, and waiting lines start in
// line order whenever the machine becomes free. Production goes on while the app is closed.
class MachineController : public BaseFarm {
 public:
  int IdNameMachine = 0;
  platform::Handle<platform::Animator> anim;
  platform::Handle<platform::GameObject> objFx;
  std::vector<ListProduce> listProduce;
  int idProduct = 2;  // the product whose experience every collected unit grants
  platform::Handle<platform::GameObject> objTimer;
  platform::Handle<platform::WorldLabel> imgTime;  // its ringFill is the production ring
  bool isProducing = false;
  std::vector<platform::Handle<platform::Transform>> listPosProduct;
  DataManager* dataManager = nullptr;
  int idProductMissing = 0;
  int totalProductMissing = 0;
  platform::Handle<platform::Collider> collider;
  // Seconds away when the farm was built (-1: never left), and the game time then: the lines load
  // 1.5 s later.
  int offlineAtAwake = -1;
  float awakeTime = 0;

  // Runs when the machine is first active: closes its trigger and restores the lines 1.5 s later.
  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;

  // The produce button of line idProduce.
  void GetMaterialAndProduce(int idProduce);
  // The collect button of line idProduce.
  void Harvest(int idProduce);
  // Finishes the running production on the next tick.
  void UseGem();

  void StartProduce(int idProduce);
  void StartProduceOffline(int idProduce, float timeRemain);
  void AutoProduce();
  void LoadSaveGame();
  void SpawnProduct(int idProduce);

 private:
  const ItemProduct& ProductOf(int id) const;
  void SaveLine(int line);
  void RunProduction(int line, float seconds);
  void CompleteProduce(int line);
};
