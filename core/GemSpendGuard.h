// The player's optional question before gems are spent ("Spend 12 gems?"), off unless switched
// on in the settings; the choice is kept in the save.
#pragma once

#include <functional>

class GemSpendGuard {
 public:
  // Shows the question; runs yes if the player agrees. Set by the confirmation popup.
  using Asker = std::function<void(double gems, std::function<void()> yes)>;
  static void SetAsker(Asker asker);

  // Kept under "ConfirmGemSpend" (1 on, 0 or absent off).
  static bool Enabled();
  static void SetEnabled(bool on);

  // Runs spend at once, or once the player has said yes when the question is switched on.
  // Callers have checked the balance; it is checked again after the question, since the wallet
  // may have changed meanwhile.
  static void Spend(double gems, std::function<void()> spend);

 private:
  static Asker& CurrentAsker();
};
