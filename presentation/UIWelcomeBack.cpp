// The welcome-back card.
#include "presentation/UIWelcomeBack.h"

#include <cmath>
#include <cstdio>

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/LanguageManager.h"
#include "core/OfflineReport.h"
#include "core/PlayerPrefSave.h"
#include "decohouse/IdleGemIncome.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "presentation/BaseUI.h"

namespace {

// Machines restore their lines 1.5 s after the farm is built; their news comes with them.
constexpr float kMachinesLoaded = 1.6f;
// The decoration house is part of the game once the tutorial leads into it.
constexpr int kMissionOfTheHouse = 8;

}  // namespace

// UILoading posts this event after hiding its own popup, so the card does not open under the
// loading screen.
void UIWelcomeBack::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(
      Observer::EventID::OnAnimationEndLoading, Observer::Callback::Bind(this, &UIWelcomeBack::OnAnimationEndLoading));
}

void UIWelcomeBack::OnDisable() {
  Observer::EventDispatcher::Instance().RemoveListener(
      Observer::EventID::OnAnimationEndLoading, Observer::Callback::Bind(this, &UIWelcomeBack::OnAnimationEndLoading));
}

void UIWelcomeBack::OnAnimationEndLoading(const Observer::Payload&) {
  // A short absence ends here without starting a coroutine; Compose checks again because it can
  // also be called on its own.
  if (OfflineReport::Current().secondsAway >= kMinimumAway) StartCoroutine(ShowWhenLoaded());
}

platform::Routine UIWelcomeBack::ShowWhenLoaded() {
  // Counted from the moment the farm was built, not from the end of loading: built at 12.0 s, the
  // card may come at 13.6 s, and if loading ended later than that there is nothing left to wait
  // for.
  const float ready = OfflineReport::Current().builtAt + kMachinesLoaded;
  co_await platform::WaitUntil([ready] { return platform::Time::time() >= ready; });
  // Compose has to run first: it fills the card and decides whether it is shown at all.
  if (popup && Compose()) popup->ShowPopup(true);
}

// Both early returns come before any widget is written, so a false result leaves the card as it
// was.
bool UIWelcomeBack::Compose() {
  const OfflineReport& report = OfflineReport::Current();
  if (report.secondsAway < kMinimumAway) return false;
  float gems = 0;
  // Before the house's mission gems stay 0, which also keeps their row hidden.
  if (DataManager* data = DataManager::instance; data && PlayerPrefSave::IdMissionCurrent() >= kMissionOfTheHouse) {
    gems = Tillwick::DecoHouse::IdleGemIncome::Compute(data->DataDeco).gem;
  }
  char gemText[32];
  // Rounded down so the card does not show more than there is: 2.37 becomes 23.7, then 23, then
  // "2.3".
  std::snprintf(gemText, sizeof gemText, "%.1f", std::floor(gems * 10) / 10);
  // The order must match enum Row. For gems the entry is only a 0 or 1 flag; the 0.1 threshold
  // avoids a row that would read "0.0".
  const int counts[RowCount] = {report.fieldsRipe, report.pensReady, report.machineProducts, gems >= 0.1f ? 1 : 0};
  if (!report.AnythingFinished() && counts[Gems] == 0) return false;

  if (txtAway) {
    const std::string away = LanguageManager::instance ? LanguageManager::instance->GetValueLanguage(236) : "";
    txtAway->text = away + " " + CurrencyManager::ConvertTime(report.secondsAway);
  }
  int shown = 0;
  for (int count : counts) shown += count > 0 ? 1 : 0;
  // The rows hang from the card's top edge; its bottom edge, with the button, follows the last.
  const float height = heightForOneRow + rowSpacing * static_cast<float>(shown - 1);
  if (platform::GameObject* frame = card.Get(); frame && frame->rectTransform()) {
    platform::RectTransform* rect = frame->rectTransform();
    // The top edge is taken before the resize, with the position as the card's middle. With the
    // default sizes, a 610 card at y 0 has its top at 305; three rows need 610 + 2 * 130 = 870, so
    // the card moves to 305 - 435 = -130 and its top stays at 305.
    const float top = rect->anchoredPosition.y + rect->sizeDelta.y / 2;
    rect->SetSizeDelta({rect->sizeDelta.x, height});
    rect->SetAnchoredPosition({rect->anchoredPosition.x, top - height / 2});
  }
  float y = firstRowY;
  // rows is filled from outside and may be longer than counts, hence the second limit.
  for (size_t i = 0; i < rows.size() && i < RowCount; ++i) {
    platform::GameObject* row = rows[i].Get();
    if (!row) continue;
    row->SetActive(counts[i] > 0);
    if (counts[i] == 0) continue;
    if (auto* rect = row->rectTransform()) rect->SetAnchoredPosition({rect->anchoredPosition.x, y});
    // Reached only for visible rows, so hidden ones leave no gap: without ripe fields the pens
    // take firstRowY.
    y -= rowSpacing;
    if (i < txtCounts.size() && txtCounts[i]) {
      txtCounts[i]->text = i == Gems ? std::string(gemText) : std::to_string(counts[i]);
    }
  }
  return true;
}
