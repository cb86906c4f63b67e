// The life of a crop plot on screen: young crops grow through their stages with the field's
// countdown, ripe crops sway.
#include "FieldTreeFixture.h"
#include "farm/CropSway.h"
#include "farm/ItemOnField.h"

namespace fieldtree {
namespace {

class CropSwayTest : public FieldTreeFixture {};

TEST_F(CropSwayTest, YoungCropsGrowThroughThreeStagesAndRipeOnesSway) {
  PlayerPrefSave::SetIdMissionCurrent(2);  // past the tutorial's quick growths
  LoadFarm();
  SeedTestField();
  ASSERT_EQ(field->currentStatus, StatusField::growing);
  auto* sway = field->Plots()[0]->GetComponent<CropSway>();
  ASSERT_NE(sway, nullptr);
  // Corn grows for 40 s: a stage every third of it, each reached with a short spurt.
  EXPECT_EQ(sway->Stage(), 0);
  Seconds(12);
  const float first = sway->SproutHeight();
  Seconds(2);
  EXPECT_EQ(sway->Stage(), 1);
  Seconds(12);
  const float second = sway->SproutHeight();
  Seconds(2);
  EXPECT_EQ(sway->Stage(), 2);
  Seconds(10);
  const float third = sway->SproutHeight();
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  Seconds(2.5);
  ASSERT_EQ(field->currentStatus, StatusField::havest);
  ASSERT_FALSE(sway->plants.empty());
  platform::Transform* plant = sway->plants[0].Get();
  const platform::Quaternion before = plant->localRotation;
  Seconds(0.5);
  EXPECT_GT(glm::angle(plant->localRotation * glm::inverse(before)), 0.01f);
  EXPECT_LT(glm::degrees(glm::angle(plant->localRotation)), 10.0f);
}

}  // namespace
}  // namespace fieldtree
