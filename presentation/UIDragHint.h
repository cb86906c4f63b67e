// The first-launch hint: a hand over the joystick area that shows the drag until the first walk.
#pragma once

#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"

// Offered when a farm load ends on a game whose farmer has done nothing yet; it goes for good
// (this run) once the farmer has walked a step.
class UIDragHint : public platform::Behaviour {
 public:
  // The moving part: the hand with its caption; hidden while the hint is not offered.
  platform::Handle<platform::RectTransform> hand;
  // How far the hand drags (canvas units) and how long one drag takes (seconds).
  float dragLength = 220;
  float dragSeconds = 1.4f;
  // Distance the farmer must walk for the hint to go.
  float walkedDistance = 0.3f;

  // While active: listens to the loading screen's start and end.
  void OnEnable() override;
  void OnDisable() override;
  // Every frame: moves the hand and hides it once the farmer has walked.
  void Update() override;

  void OnShowLoading(const Observer::Payload& payload);
  void OnAnimationEndLoading(const Observer::Payload& payload);
  bool IsShowing() const { return showing; }

 private:
  bool showing = false;
  bool done = false;
  float phase = 0;
  platform::Vector2 handStart{0, 0};
  platform::Vector3 farmerStart{0, 0, 0};
  void Show(bool show);
};
