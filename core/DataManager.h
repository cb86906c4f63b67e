// Holder of the content tables, the first-launch wallet and the boot sequence into the farm.
#pragma once

#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "platform/Behaviour.h"

class DataManager : public platform::Behaviour {
 public:
  static DataManager* instance;

  explicit DataManager(GameData data);

  DataProduct dataProduct;
  DataMission dataMission;
  Tillwick::DecoHouse::DataDecoRoom DataDeco;
  std::vector<levelUp> dataLevelUp;
  std::vector<DataOder> dataOders;
  std::vector<DataOder2> dataOders2;
  std::vector<std::string> listnameCustomer;
  bool testDataa = false;

  // Creation: first-launch wallet, then one more launch counted.
  void Awake() override;
  // First frame: the frame rate cap.
  void Start() override;
  void OnDestroy() override;

  // Scales every production time by the configured factor (the remote configuration hands it
  // over), then boots into the farm.
  void Config_TimeAllProduct(float Config_Time);
  // A uniformly drawn customer name.
  std::string RandomName() const;

  // Level rows are read by the level itself, order rows by level - 1, both clamped to the table.
  const levelUp& LevelRow(int level) const;
  const DataOder& OderRow(int level) const;

 private:
  platform::Routine LoadFarm();
};
