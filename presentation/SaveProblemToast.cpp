// The toast of a save that cannot be written.
#include "presentation/SaveProblemToast.h"

#include "core/LanguageManager.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "presentation/NotiManager.h"

namespace {

// Polls the preference store and turns changes in its write state into toasts. Start sets up the
// repeating timer; Check compares the store's answer with the one from the previous look and calls
// Toast, which does nothing unless both managers exist.
void Toast(int textId) {
  if (NotiManager::instance && LanguageManager::instance) {
    NotiManager::instance->ShowNoti(LanguageManager::instance->GetValueLanguage(textId));
  }
}

}  // namespace

void SaveProblemToast::Start() {
  platform::TimerOptions options;
  options.clock = platform::TimeKind::Real;
  timer = platform::Engine::Current().timers.Every(
      1, [this] { Check(); }, gameObject(), options);
}

void SaveProblemToast::Check() {
  const platform::PreferenceStore* store = platform::Engine::Current().store();
  const bool now = store != nullptr && store->WriteFailing();
  // Counts checks, which are one second apart, and so serves as the seconds since the last failure
  // toast.
  sinceToast += 1;
  if (now && (!failing || sinceToast >= kRepeatSeconds)) {
    Toast(233);
    sinceToast = 0;
  } else if (!now && failing) {
    Toast(234);
  }
  failing = now;
}
