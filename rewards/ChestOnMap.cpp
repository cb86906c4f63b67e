// The chest's hop, lid and offer.
#include "rewards/ChestOnMap.h"

#include "core/EventDispatcher.h"
#include "core/PlayerPrefSave.h"
#include "platform/Engine.h"
#include "platform/TweenSystem.h"
#include "platform/physics/Collider.h"

// Start stores the chest's rest pose and sets a repeating timer that plays Hop. When the player
// walks in, the hops stop, the lid opens and OnRewardGem is posted; walking out closes the lid and
// starts the hops again. The hop and trigger motions of the body aim at the stored pose, not the
// current one, so an interrupted hop can't shift or grow the chest over time.
void ChestOnMap::Start() {
  if (platform::GameObject* body = chest.Get()) {
    originPos = body->transform().localPosition;
    originScale = body->transform().localScale;
    originAngle = body->transform().localEulerAngles();
  }
  StartHops();
}

void ChestOnMap::StartHops() {
  // OnTriggerExit can get here with the timer still running, since an entry below level 5 returns
  // before stopping it. Dropping the old timer first keeps a single hop rhythm.
  disposable.Stop();
  disposable = platform::Engine::Current().timers.Every(
      kHopSeconds, [this] { Hop(); }, gameObject());
}

void ChestOnMap::Update() {
  // Level 4 gives scale 0 and level 5 gives 1. Hiding by scale leaves the object active, so this
  // check keeps running and can bring the chest back.
  const platform::Vector3 scale(PlayerPrefSave::LevelCurrent() < kLevelShown ? 0.0f : 1.0f);
  if (transform().localScale != scale) transform().localScale = scale;
}

void ChestOnMap::Hop() {
  platform::GameObject* body = chest.Get();
  if (!body) return;
  platform::Transform& shape = body->transform();
  // Move and swell are separate sequences so that they play side by side: both peak at 0.5 s and
  // are back at rest at 0.8 s. The shake runs from 0.2 s to 0.7 s, inside the same hop.
  platform::Sequence* hop = platform::Tweens::NewSequence();
  hop->Append(platform::DOLocalMove(shape, originPos + platform::Vector3(0, 3, 0), 0.5f));
  hop->Append(platform::DOLocalMove(shape, originPos, 0.3f));
  // Tags the sequence with the body's transform, the key StopBody passes to Kill.
  hop->SetTarget(&shape);
  platform::Sequence* swell = platform::Tweens::NewSequence();
  swell->Append(platform::DOScale(shape, originScale * 1.15f, 0.5f)->SetEase(platform::Ease::OutBounce));
  swell->Append(platform::DOScale(shape, originScale, 0.3f));
  swell->SetTarget(&shape);
  // The shake ends at rest. The callback holds only a handle to the chest, small enough for the
  // callback to keep in place instead of on the heap.
  const platform::Handle<ChestOnMap> self(this);
  platform::DOShakeRotation(shape, 0.5f, 10, 10, 20, true)->SetDelay(0.2f)->OnComplete([self] {
    ChestOnMap* chestOnMap = self.Get();
    platform::GameObject* shaken = chestOnMap != nullptr ? chestOnMap->chest.Get() : nullptr;
    if (shaken != nullptr) shaken->transform().SetLocalEulerAngles(chestOnMap->originAngle);
  });
}

void ChestOnMap::StopBody() {
  if (platform::GameObject* body = chest.Get()) platform::Tweens::Kill(&body->transform());
}

void ChestOnMap::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer")) return;
  // Shrunk to nothing, the zone still meets a farmer standing right on its point.
  if (PlayerPrefSave::LevelCurrent() < kLevelShown) return;
  if (platform::GameObject* lid = chestLid.Get()) {
    platform::Tweens::Kill(&lid->transform());
    platform::DOLocalRotate(lid->transform(), {-90, 0, 0}, 0.5f);
  }
  const platform::Handle<platform::Transform> offeredBy(&transform());
  Observer::PostEvent(this, Observer::EventID::OnRewardGem, offeredBy);
  // Timer first, then tweens: the timer would begin new hops, and stopping it does not end a hop
  // already under way.
  disposable.Stop();
  StopBody();
  if (platform::GameObject* body = chest.Get()) {
    // A hop killed halfway leaves the body tilted and in the air, so angle and position snap back
    // to rest; the scale eases on from wherever it was.
    body->transform().SetLocalEulerAngles(originAngle);
    body->transform().localPosition = originPos;
    platform::DOScale(body->transform(), originScale * 1.15f, 0.5f);
  }
}

void ChestOnMap::OnTriggerExit(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer")) return;
  // Ends the swell begun on entry, which would otherwise compete with the shrink below for the
  // same scale.
  StopBody();
  if (platform::GameObject* lid = chestLid.Get()) {
    platform::Tweens::Kill(&lid->transform());
    platform::DOLocalRotate(lid->transform(), {0, 0, 0}, 0.5f);
  }
  if (platform::GameObject* body = chest.Get()) platform::DOScale(body->transform(), originScale, 0.3f);
  StartHops();
}
