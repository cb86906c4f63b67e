// The idle income of the decoration house.
#include "decohouse/IdleGemIncome.h"

#include "core/CurrencyManager.h"
#include "core/PlayerPrefSave.h"

namespace Tillwick::DecoHouse {

// Turns the saved claim and purchase times into the figures the gauge shows. The base income sets
// gem and fill first, then one pass over the catalogue adds the share of each owned item. Income
// is summed whether or not the six hours are full. Nothing is stored here, so another call starts
// afresh from the save.
IdleGemIncome IdleGemIncome::Compute(const DataDecoRoom& rooms) {
  IdleGemIncome result;
  result.Income = kBaseIncome;
  const int T = CurrencyManager::Offline(PlayerPrefSave::TimeTotalIdleDeco());
  result.seconds = T;
  result.full = static_cast<float>(T) >= kTimeMax;
  if (!result.full) {
    result.fill = static_cast<float>(T) / kTimeMax;
    result.gem = kBaseIncome * static_cast<float>(T) / 60;
  } else {
    result.fill = 1;
    result.gem = kTimeMax * kBaseIncome / 60;
  }
  for (size_t id = 0; id < rooms.listItemDeco.size(); ++id) {
    const std::vector<ItemDeco>& items = rooms.listItemDeco[id].listDeco;
    for (size_t number = 0; number < items.size(); ++number) {
      if (!PlayerPrefSave::CheckOwnDeco(static_cast<int>(id), static_cast<int>(number))) continue;
      const float idleGem = items[number].idleGem;
      const int E =
          CurrencyManager::Offline(PlayerPrefSave::GetTimeSaveIdleDeco(static_cast<int>(id), static_cast<int>(number)));
      if (!result.full) {
        result.gem += idleGem * static_cast<float>(E) / 60;
      } else {
        // The part of the six hours since the claim during which the item was owned.
        const float F = kTimeMax - static_cast<float>(T - E);
        // Claimed 28800 s ago and bought 25200 s ago, F is 21600 - 3600 = 18000 s, so 0.1 gems a
        // minute adds 30. An item bought six hours or more after the claim adds nothing.
        if (F > 0) result.gem += F * idleGem / 60;
      }
      result.Income += idleGem;
    }
  }
  return result;
}

}  // namespace Tillwick::DecoHouse
