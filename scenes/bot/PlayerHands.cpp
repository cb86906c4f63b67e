// Joystick drags and taps as a player makes them.
#include "scenes/bot/PlayerHands.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/Camera.h"
#include "platform/ui/UiSystem.h"

platform::Vector3 PlayerHands::FarmerPosition() const {
  if (GameManager::instance) {
    if (platform::Transform* player = GameManager::instance->player.Get()) return player->position();
  }
  return platform::Vector3(0);
}

float PlayerHands::FlatDistance(const platform::Vector3& a, const platform::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

bool PlayerHands::SteerTo(const platform::Vector3& target, float radius) {
  const platform::Vector3 farmer = FarmerPosition();
  if (FlatDistance(farmer, target) <= radius) {
    Release();
    return true;
  }
  platform::Camera* camera = platform::Camera::main();
  const platform::Vector2 screen = engine.input.screenSize;
  // The press goes down in the joystick's part of the screen, lower left, and stays there.
  const platform::Vector2 anchor(screen.x * 0.3f, screen.y * 0.3f);
  platform::Vector2 direction(target.x - farmer.x, target.z - farmer.z);
  if (camera) {
    const platform::Vector3 from = camera->WorldToScreenPoint(farmer);
    // A point a little way along the ground toward the target, so that it stays in view.
    const platform::Vector3 along = farmer + glm::normalize(platform::Vector3(direction.x, 0, direction.y));
    const platform::Vector3 to = camera->WorldToScreenPoint(along);
    direction = platform::Vector2(to.x - from.x, to.y - from.y);
  }
  if (glm::length(direction) < 1e-4f) return false;
  const platform::Vector2 point = anchor + glm::normalize(direction) * (screen.x * 0.08f);
  if (!steering) {
    // A fresh press at the anchor first, then the drag on the following frames.
    engine.input.SetPointer(true, anchor);
    steering = true;
    pressing = true;
    lastPoint = anchor;
    return false;
  }
  engine.input.SetPointer(true, point);
  lastPoint = point;
  return false;
}

bool PlayerHands::Press(platform::GameObject* widget) {
  platform::UiSystem* ui = platform::UiSystem::Current();
  if (!ui || !widget || !widget->activeInHierarchy() || !widget->rectTransform()) return false;
  const platform::Vector2 center = ui->ScreenCenterOf(*widget->rectTransform());
  engine.input.SetPointer(true, center);
  pressing = true;
  steering = false;
  lastPoint = center;
  return true;
}

void PlayerHands::Release() {
  if (pressing) engine.input.SetPointer(false, lastPoint);
  pressing = false;
  steering = false;
}

void PlayerHands::PressAt(const platform::Vector2& screenPoint) {
  engine.input.SetPointer(true, screenPoint);
  pressing = true;
  steering = false;
  lastPoint = screenPoint;
}

void PlayerHands::MoveTo(const platform::Vector2& screenPoint) {
  if (!pressing) return;
  engine.input.SetPointer(true, screenPoint);
  lastPoint = screenPoint;
}
