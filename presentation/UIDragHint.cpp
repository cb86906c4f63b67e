// The drag hint of a new game.
#include "presentation/UIDragHint.h"

#include <cmath>

#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "core/SceneController.h"
#include "platform/Time.h"

// Shows a hand repeating a drag until the player has walked. While enabled it listens for two
// events: the end of loading starts the hint if its conditions hold, and a loading screen hides
// it. Update moves the hand from handStart and measures how far the farmer is from farmerStart;
// past walkedDistance, the done flag blocks later starts.
void UIDragHint::OnEnable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RegisterListener(Observer::EventID::OnShowLoading, Observer::Callback::Bind(this, &UIDragHint::OnShowLoading));
  bus.RegisterListener(Observer::EventID::OnAnimationEndLoading,
                       Observer::Callback::Bind(this, &UIDragHint::OnAnimationEndLoading));
}

// Mirrors OnEnable with the same object and methods; a listener added there needs its removal
// here.
void UIDragHint::OnDisable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RemoveListener(Observer::EventID::OnShowLoading, Observer::Callback::Bind(this, &UIDragHint::OnShowLoading));
  bus.RemoveListener(Observer::EventID::OnAnimationEndLoading,
                     Observer::Callback::Bind(this, &UIDragHint::OnAnimationEndLoading));
}

void UIDragHint::Show(bool show) {
  showing = show;
  if (platform::RectTransform* moving = hand.Get()) {
    // A repeated Show(true) while the hand is active keeps the earlier start instead of taking a
    // point in mid-drag.
    if (show && !moving->gameObject()->activeSelf()) handStart = moving->anchoredPosition;
    moving->gameObject()->SetActive(show);
  }
}

void UIDragHint::OnShowLoading(const Observer::Payload& payload) {
  const MessageUILoading* message = payload.Get<MessageUILoading>();
  // A payload of another type gives null and is ignored, as is a message that reports loading as
  // hidden.
  if (message && message->isShow) Show(false);
}

void UIDragHint::OnAnimationEndLoading(const Observer::Payload&) {
  const GameManager* scene = GameManager::instance;
  const platform::Transform* farmer = scene ? scene->player.Get() : nullptr;
  // Only a farm whose first mission has not seen a single seed: a player who has played knows.
  const bool fresh = PlayerPrefSave::IdMissionCurrent() == 0 && PlayerPrefSave::GetCountMission(0) == 0;
  if (done || !farmer || !fresh || GameStateManager::CurrentState() != GameState::SceneFarm) return;
  // The point from which Update measures walking, taken afresh at each start of the hint.
  farmerStart = farmer->position();
  phase = 0;
  Show(true);
}

void UIDragHint::Update() {
  if (!showing) return;
  const GameManager* scene = GameManager::instance;
  const platform::Transform* farmer = scene ? scene->player.Get() : nullptr;
  // Hides the hint without setting done, so it may return after a later loading.
  if (!farmer) {
    Show(false);
    return;
  }
  const platform::Vector3 moved = farmer->position() - farmerStart;
  // Measured on the ground only; a change in height does not count as walking.
  if (std::sqrt(moved.x * moved.x + moved.z * moved.z) > walkedDistance) {
    done = true;
    Show(false);
    return;
  }
  platform::RectTransform* moving = hand.Get();
  if (!moving) return;
  // Out along the drag, a short rest at its end, then back to the start at once.
  phase += platform::Time::unscaledDeltaTime() / dragSeconds;
  // The span from 1 to 1.3 is the rest, so a full cycle lasts 1.3 times dragSeconds.
  if (phase >= 1.3f) phase = 0;
  const float t = std::min(phase, 1.0f);
  // Eases in and out: t of 0.25 gives about 0.16, 0.5 gives 0.5, and 1 gives 1.
  const float eased = t * t * (3 - 2 * t);
  // The hand rises a quarter as far as it moves sideways, which slants the drag.
  moving->SetAnchoredPosition(handStart + platform::Vector2(dragLength * eased, dragLength * 0.25f * eased));
}
