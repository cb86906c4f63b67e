// The optional question before gems are spent.
#include "core/GemSpendGuard.h"

#include "core/PlayerPrefSave.h"
#include "platform/PreferenceStore.h"

// Runs a spend at once or passes it to the asker as its yes callback.
GemSpendGuard::Asker& GemSpendGuard::CurrentAsker() {
  static Asker asker;
  return asker;
}

void GemSpendGuard::SetAsker(Asker asker) { CurrentAsker() = std::move(asker); }

bool GemSpendGuard::Enabled() { return platform::PlayerPrefs::GetInt("ConfirmGemSpend", 0) == 1; }

void GemSpendGuard::SetEnabled(bool on) { platform::PlayerPrefs::SetInt("ConfirmGemSpend", on ? 1 : 0); }

void GemSpendGuard::Spend(double gems, std::function<void()> spend) {
  if (!spend) return;
  const Asker& asker = CurrentAsker();
  // With no asker set, the spend goes ahead unasked even when the setting is on.
  if (!Enabled() || !asker) {
    spend();
    return;
  }
  // Captured by value, since yes may run after Spend has returned.
  asker(gems, [gems, spend] {
    if (PlayerPrefSave::Gem() >= gems) spend();
  });
}
