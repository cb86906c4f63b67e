// Rising count text.
#include "presentation/effects/FxTxtCountFly.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TweenSystem.h"
#include "platform/WorldLabel.h"

// Runs a rising, fading label from activation to deactivation. OnEnable resets the label and
// starts two tweens, and the end of the rise deactivates the object. SetTotal only writes the
// string, so it can be called after the rise has begun.
platform::WorldLabel* FxTxtCountFly::Text() const {
  platform::GameObject* child = gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
  return child ? child->GetComponent<platform::WorldLabel>() : nullptr;
}

void FxTxtCountFly::SetTotal(int i) {
  if (platform::WorldLabel* text = Text()) text->text = "+" + std::to_string(i);
}

void FxTxtCountFly::OnEnable() {
  platform::WorldLabel* text = Text();
  if (!text) return;
  platform::Transform& moving = text->transform();
  platform::Tweens::Kill(text->gameObject());
  // The last use left the label at posY, so it has to go back to the object first.
  moving.localPosition = platform::Vector3(0);
  text->color = platform::Color(1, 1, 1, 1);
  text->opacity = 1;
  platform::Handle<platform::GameObject> self(gameObject());
  platform::DOLocalMoveY(moving, posY, 1)->SetEase(platform::Ease::Linear)->OnComplete([self] {
    if (platform::GameObject* object = self.Get()) object->SetActive(false);
  });
  platform::Handle<platform::WorldLabel> label(text);
  // The delay and the fade, 0.5 s each, end together with the 1 s rise. Both functions go through
  // a handle, so a label that is gone reads as 0 and is not written.
  platform::Tweens::To(text, std::function<float()>([label] { return label.Get() ? label.Get()->opacity : 0.0f; }),
                       std::function<void(float)>([label](float value) {
                         if (platform::WorldLabel* l = label.Get()) l->opacity = value;
                       }),
                       0.0f, 0.5f)
      ->SetDelay(0.5f);
}

void FxTxtCountFly::OnDisable() {
  if (platform::WorldLabel* text = Text()) platform::Tweens::Kill(text->gameObject());
}
