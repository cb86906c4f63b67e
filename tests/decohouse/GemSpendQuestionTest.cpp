// The optional question before gems are spent: off by default, kept in the save, asked by the
// popup when on; no keeps the gems, yes spends them.
#include "DecoFixture.h"
#include "core/GemSpendGuard.h"
#include "presentation/BaseUI.h"
#include "presentation/UIConfirmSpend.h"
#include "scenes/hud/GemShopBuilder.h"

namespace {

// Buys the same 60 gem card with the question off, on, and answered too late. The base fixture
// builds the panel, this one adds the popup, puts 100 gems in the save and opens room 0, so that
// Card(2) is ready to buy.
class GemSpendQuestionTest : public DecoFixture {
 protected:
  GemSpendQuestionTest() {
    BuildConfirmSpend(canvas);
    question = canvas->FindChild("UIConfirmSpend")->GetComponent<UIConfirmSpend>();
    PlayerPrefSave::SetGem(100);
    Frames(2);
    panel->BtnSelectDeco(0);
  }
  // The asker is static state and would outlive this test's canvas.
  ~GemSpendQuestionTest() override { GemSpendGuard::SetAsker(nullptr); }
  bool Asking() { return question->popup->IsShown(); }

  UIConfirmSpend* question = nullptr;
};

TEST_F(GemSpendQuestionTest, OffByDefaultTheGemsAreSpentAtOnce) {
  EXPECT_FALSE(GemSpendGuard::Enabled());
  Card(2)->btnBuyItem();
  EXPECT_FALSE(Asking());
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 40);
}

TEST_F(GemSpendQuestionTest, SwitchedOnThePlayerIsAskedFirst) {
  GemSpendGuard::SetEnabled(true);
  // Stored as an int; a save without the key reads as 0, which is off.
  EXPECT_EQ(store->GetInt("ConfirmGemSpend", 0), 1);
  Card(2)->btnBuyItem();
  EXPECT_TRUE(Asking());
  EXPECT_EQ(question->txtAmount->text, "60");
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 100);
  question->BtnNo();
  EXPECT_FALSE(Asking());
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 100);
  // The refusal leaves the item for sale, so the next tap asks again.
  EXPECT_FALSE(PlayerPrefSave::CheckOwnDeco(0, 2));

  Card(2)->btnBuyItem();
  question->BtnYes();
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 40);
  EXPECT_TRUE(PlayerPrefSave::CheckOwnDeco(0, 2));
  EXPECT_EQ(PlayerPrefSave::GetDecoCurrent(0), 2);
}

TEST_F(GemSpendQuestionTest, AYesAfterTheGemsWereSpentElsewhereSpendsNothing) {
  GemSpendGuard::SetEnabled(true);
  Card(2)->btnBuyItem();
  // The balance drops while the question is open. The yes has to check it again: 10 gems do not
  // cover 60, so neither gems nor ownership change.
  PlayerPrefSave::SetGem(10);
  question->BtnYes();
  EXPECT_DOUBLE_EQ(PlayerPrefSave::Gem(), 10);
  EXPECT_FALSE(PlayerPrefSave::CheckOwnDeco(0, 2));
}

}  // namespace
