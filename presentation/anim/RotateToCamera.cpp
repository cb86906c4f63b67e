// Billboard turn.
#include "presentation/anim/RotateToCamera.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Transform.h"

// Turns the object part of the way to the main camera's rotation each frame. The share is clamped
// to 1, so a frame of 0.1 s or longer lands exactly on it.
void RotateToCamera::Update() {
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return;
  const float factor = std::clamp(static_cast<float>(platform::Engine::Current().time.deltaTime) * 10.0f, 0.0f, 1.0f);
  platform::Transform& t = transform();
  t.SetRotation(glm::slerp(t.rotation(), camera->transform().rotation(), factor));
}
