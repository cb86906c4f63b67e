// What the simulated services show in the window: the full-screen ad card with its countdown
// and close button, banner and MREC strips, and the purchase confirmation sheet.
#pragma once

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/services/AdTypes.h"

namespace platform {

class Button;
class Image;
class Text;

// Put on a root UI object of its own; it builds its canvas (drawn over everything) and follows
// the ServiceHub's state every frame. Headless runs have no overlay: the simulated viewer and
// buyer act by themselves there.
class ServiceOverlay : public Behaviour {
 public:
  void Awake() override;
  void LateUpdate() override;
  // The window's pause and resume are the device's app states: the ad network hears of them.
  void OnApplicationPause(bool paused) override;

 private:
  GameObject* Box(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                  Vector2 size, Color color, float corner);
  Text* Caption(GameObject* parent, Vector2 position, Vector2 size, float fontSize, Color color);
  Button* ActionButton(GameObject* parent, Vector2 position, const char* label, Color color, Text** labelOut);
  void AdTag(GameObject* parent, Vector2 position);
  void Paint(GameObject* view, Text* label, const AdViewState& state);

  GameObject* adCard = nullptr;
  Text* adTitle = nullptr;
  Text* adSource = nullptr;
  Text* adCountdown = nullptr;
  Image* adBar = nullptr;
  Button* adClose = nullptr;
  Text* adCloseLabel = nullptr;
  GameObject* bottomBanner = nullptr;
  GameObject* topBanner = nullptr;
  GameObject* mrec = nullptr;
  Text* bottomBannerText = nullptr;
  Text* topBannerText = nullptr;
  Text* mrecText = nullptr;
  GameObject* purchaseSheet = nullptr;
  Text* purchaseTitle = nullptr;
  Text* purchasePrice = nullptr;
};

}  // namespace platform
