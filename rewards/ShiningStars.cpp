// Twinkling stars.
#include "rewards/ShiningStars.h"

#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/TweenSystem.h"

namespace General::RoundBooster {

// Runs a coroutine that spawns stars at a steady pace and recycles their objects. SpawnStar takes
// a hidden star from spare or instantiates one, and a 0.5 s timer hands it to PutOut, which
// returns it to spare. StartShining stops the previous coroutine first, so a second call does not
// leave two loops spawning.
void ShiningStars::StartShining() {
  StopCoroutine(shining);
  shining = StartCoroutine(Shine());
}

void ShiningStars::StopShining() { StopCoroutine(shining); }

platform::Routine ShiningStars::Shine() {
  co_await platform::Wait(1);
  for (;;) {
    SpawnStar();
    co_await platform::Wait(0.5);
  }
}

void ShiningStars::SpawnStar() {
  platform::GameObject* place = parent.Get();
  if (!star || !place) return;
  platform::GameObject* copy = nullptr;
  // Handles whose object has gone yield null and are dropped on the way to a usable one.
  while (!spare.empty() && copy == nullptr) {
    copy = spare.back().Get();
    spare.pop_back();
  }
  if (copy != nullptr) {
    copy->SetParent(place, false);
  } else {
    copy = platform::GameObject::Instantiate(*star, place);
  }
  if (platform::RectTransform* rect = copy->rectTransform()) {
    rect->SetAnchoredPosition({platform::Random::Range(-rangeX, rangeX), platform::Random::Range(-rangeY, rangeY)});
  }
  copy->SetActive(true);
  platform::Transform& shape = copy->transform();
  // A reused star still has the scale its last twinkle ended at, about 0.25.
  shape.localScale = platform::Vector3(0);
  platform::Sequence* twinkle = platform::Tweens::NewSequence();
  twinkle->Append(platform::DOScale(shape, 1.0f, 0.25f));
  twinkle->Append(platform::DOScale(shape, 0.25f, 0.25f));
  twinkle->SetTarget(&shape);
  const platform::Handle<platform::GameObject> handle(copy);
  platform::Engine::Current().timers.After(
      0.5, [this, handle] { PutOut(handle.Get()); }, gameObject());
}

void ShiningStars::PutOut(platform::GameObject* copy) {
  if (copy == nullptr) return;
  platform::Tweens::Kill(&copy->transform());
  copy->SetActive(false);
  copy->SetParent(gameObject(), false);
  spare.emplace_back(copy);
}

}  // namespace General::RoundBooster
