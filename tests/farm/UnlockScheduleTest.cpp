// What the content opens level by level after the tutorial, and what it asks of the player then:
// something new at every level up to 20, locked plots dearer the later they open, orders of two
// to three lines from level 8 and customers asking for one to five units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "scenes/layout/Layout.h"

namespace {

const GameContent& Content() { return ShippedContent(); }

struct Plot {
  std::string label;
  int level = 1;
  float price = 0;
};

// Every plot bought with gold, tutorial ones left out (the tutorial's own plots are free).
std::vector<Plot> BoughtPlots() {
  std::vector<Plot> plots;
  for (const LayoutEntry& entry : Content().layout->AllEntries()) {
    if (!entry.Has("unlock")) continue;
    const LayoutEntry unlock = entry.Child("unlock");
    if (unlock.Bool("isTut", false)) continue;
    plots.push_back({entry.label(), unlock.Int("levelUnlock", 1, 10000, 1), unlock.Float("price", 0, 1e12)});
  }
  return plots;
}

TEST(UnlockScheduleTest, EveryLevelFromFiveToTwentyOpensAPlotOrAProduct) {
  std::map<int, std::vector<std::string>> opens;
  for (const Plot& plot : BoughtPlots()) opens[plot.level].push_back(plot.label);
  for (const ItemProduct& product : Content().data.dataProduct.listProduct)
    opens[product.levelUnlock].push_back("product " + product.name);
  for (int level = 5; level <= 20; ++level) {
    EXPECT_FALSE(opens[level].empty()) << "level " << level << " opens no plot and no product";
  }
  // The level-up panel names what the level opens: one entry with a caption per new facility.
  for (int level = 5; level <= 20; ++level) {
    const levelUp& row = Content().data.dataLevelUp.at(static_cast<size_t>(level));
    EXPECT_EQ(row.UINew.size(), row.idName.size()) << "levels.json: level " << level;
  }
}

TEST(UnlockScheduleTest, PlotsAfterTheTutorialCostMoreTheLaterTheyOpen) {
  const std::vector<Plot> plots = BoughtPlots();
  for (const Plot& plot : plots) {
    if (plot.level < 5) continue;
    for (const Plot& earlier : plots) {
      if (earlier.level >= plot.level) continue;
      EXPECT_GT(plot.price, earlier.price) << plot.label << " (level " << plot.level << ") costs " << plot.price
                                           << ", no more than " << earlier.label << " (level " << earlier.level << ")";
    }
  }
}

// An order line is drawn for each chance in the level's row: the chances add up to the lines an
// order has on average.
TEST(UnlockScheduleTest, OrdersHaveTwoToThreeLinesFromLevelEight) {
  const auto& rows = Content().data.dataOders;
  ASSERT_GE(rows.size(), 20u);
  for (int level = 1; level <= static_cast<int>(rows.size()); ++level) {
    const DataOder& row = rows[static_cast<size_t>(level - 1)];
    float lines = 0;
    for (float chance : row.percentProduct) lines += std::clamp(chance, 0.0f, 100.0f) / 100;
    if (level < 8) {
      EXPECT_LT(lines, 2.0f) << "orders.json: level " << level;
    } else {
      EXPECT_GE(lines, 2.0f) << "orders.json: level " << level;
      EXPECT_LE(lines, 3.0f) << "orders.json: level " << level;
    }
  }
}

// A customer asks for what the product's producer makes in its 30, 60 or 120 seconds of
// patience, at least one unit.
TEST(UnlockScheduleTest, CustomersAskForOneToFiveUnits) {
  for (const ItemProduct& product : Content().data.dataProduct.listProduct) {
    for (const float window : {30.0f, 60.0f, 120.0f}) {
      const double most = std::ceil(window * product.Quantity / product.timeProduce);
      EXPECT_LE(std::clamp(most, 1.0, 1000.0), 5) << "products.json: " << product.name << " in " << window << " s";
    }
  }
}

}  // namespace
