// The pull of UI particles into their target.
#include "presentation/effects/ParticleLockAt.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/TweenSystem.h"
#include "platform/ui/UiGeometry.h"
#include "presentation/CanvasPositioningExtensions.h"
#include "presentation/anim/IconScale.h"

namespace {
// Draws the particles of a UI emitter into a target widget and reports their arrival. The Emit
// variants place or aim the emitter and end in StartEmission; from then on LateUpdate pulls a copy
// of the live particles, writes it back, calls the OnEmitDone listeners and punches the target.
// OnEnable has to find the particle system first, as emission and pull do nothing without it.
// Without a target the particles play unpulled and no arrivals are counted.
constexpr float kEnd = 0.1f;  // a particle this close to the end of its life is ended
}

void ParticleLockAt::OnEnable() {
  if (!particle) particle = GetComponent<platform::ParticleSystem>();
  if (!particle) return;
  mParticles.reserve(static_cast<size_t>(std::max(0, particle->maxParticles)));
  // Every particle gets the longest lifetime of the range, so a range of 1 to 2 s becomes 2 s for
  // all. The pull needs one common lifetime to work out when it begins.
  startLifetime = particle->startLifetime.max;
  particle->startLifetime = platform::ParticleValue(startLifetime);
}

void ParticleLockAt::Emit(int count) { Emit(count, nullptr, nullptr); }

void ParticleLockAt::Emit(int count, platform::GameObject* from, platform::GameObject* to) {
  platform::RectTransform* rect = gameObject()->rectTransform();
  if (to && rect && to->rectTransform()) {
    const platform::Vector3 here = CanvasPositioningExtensions::WidgetToCanvasPosition(*rect);
    const platform::Vector3 there = CanvasPositioningExtensions::WidgetToCanvasPosition(*to->rectTransform());
    const float angle = std::atan2(there.y - here.y, there.x - here.x);
    transform().SetLocalEulerAngles({0, 0, glm::degrees(angle)});
  }
  if (from && rect && from->rectTransform()) {
    const platform::Vector3 here = CanvasPositioningExtensions::WidgetToCanvasPosition(*rect);
    const platform::Vector3 there = CanvasPositioningExtensions::WidgetToCanvasPosition(*from->rectTransform());
    rect->SetAnchoredPosition(rect->anchoredPosition + platform::Vector2(there - here));
  }
  // Without a new target the one from an earlier call stays in force.
  if (to) target = platform::Handle<platform::GameObject>(to);
  StartEmission(count);
}

void ParticleLockAt::Emit(int count, const platform::Vector3& fromPos) {
  if (platform::RectTransform* rect = gameObject()->rectTransform()) {
    const platform::Vector3 here = CanvasPositioningExtensions::WidgetToCanvasPosition(*rect);
    // Moves by the gap between the two canvas measures, which keeps the emitter's own anchoring
    // intact.
    rect->SetAnchoredPosition(rect->anchoredPosition + platform::Vector2(fromPos - here));
  }
  StartEmission(count);
}

void ParticleLockAt::StartEmission(int count) {
  if (!particle) return;
  // The count is used as an emission rate, not a burst, so the particles come out as a stream.
  particle->rateOverTime = static_cast<float>(count);
  NumParticlesAlive += count;
  particle->Play();
}

bool ParticleLockAt::ToEmitter(const platform::Vector3& canvasPoint, platform::Vector2& local) const {
  const platform::RectTransform* rect = gameObject()->rectTransform();
  if (!rect) return false;
  // The emitter's map to the canvas, shifted to centre-relative units like the point.
  const platform::Vector3 centre = CanvasPositioningExtensions::WidgetToCanvasPosition(*rect);
  const platform::UiPlacement placement = platform::PlacementOf(*rect);
  // Bridges two origins: if the emitter's centre is (960, 540) in the placement and (0, 0)
  // relative to the canvas centre, the shift is (960, 540), and a point at (100, 50) is looked up
  // at (1060, 590).
  const platform::Vector2 shift = placement.Center() - platform::Vector2(centre);
  return placement.ToLocal(platform::Vector2(canvasPoint) + shift, local);
}

void ParticleLockAt::PunchTarget() {
  platform::GameObject* goal = target.Get();
  if (!goal) return;
  if (auto* icon = goal->GetComponent<IconScale>()) {
    icon->Punch();
    return;
  }
  platform::Transform& t = goal->transform();
  // Arrivals can come on many frames in a row; while the target is still tweening, further punches
  // are dropped rather than stacked.
  if (platform::Tweens::IsTweening(&t)) return;
  platform::Sequence* punch = platform::Tweens::NewSequence();
  punch->Append(platform::DOScale(t, 1.1f, 0.1f));
  punch->Append(platform::DOScale(t, 1.0f, 0.1f));
  punch->SetTarget(&t);
}

void ParticleLockAt::LateUpdate() {
  if (!particle) return;
  if (!particle->isPlaying()) NumParticlesAlive = 0;
  platform::GameObject* goal = target.Get();
  if (!goal || !particle->isPlaying() || !goal->rectTransform()) return;

  // 1. The target in the emitter's units, at the depth posZ.
  targetPosition = CanvasPositioningExtensions::WidgetToCanvasPosition(*goal->rectTransform());
  platform::Vector2 local;
  if (!ToEmitter(targetPosition, local)) return;
  const platform::Vector3 point(local, posZ);

  // 2. The pull, the turn and the arrivals by distance.
  const auto& live = particle->GetParticles();
  // The changes are made on a copy and take effect only through SetParticles below.
  mParticles.assign(live.begin(), live.end());
  const float dt = static_cast<float>(platform::Engine::Current().time.deltaTime);
  const float lockFrom = lockAtTime * startLifetime;
  int ended = 0;
  for (platform::Particle& p : mParticles) {
    const float r = p.remainingLifetime;
    if (r < lockFrom && lockAtTime > 0) {
      const float t = std::clamp((lockAtTime - r) / lockAtTime, 0.0f, 1.0f);
      // Each frame closes a share of the gap that is left, and the share grows as life runs out.
      // With lockAtTime 0.5 and a lifetime of 1 s, a particle with 0.3 s left moves 0.4 of the
      // way, and with 0.1 s left 0.8.
      p.position += (point - p.position) * t;
      if (isRotation) {
        const float dx = point.x - p.position.x, dy = point.y - p.position.y;
        const float wanted = glm::degrees(std::atan2(-dy, dx)) + deltaAngle;
        // The clamp keeps a long frame from turning the particle past the wanted angle.
        p.rotation += (wanted - p.rotation) * std::clamp(t * dt * drift, 0.0f, 1.0f);
      }
      // Setting the life to 0 makes the next check count it, so both kinds of arrival share one
      // path.
      if (glm::length(platform::Vector2(point - p.position)) < distanceToKill) p.remainingLifetime = 0;
    }
    // 3. A particle at the very end of its life has arrived.
    if (p.remainingLifetime <= kEnd) {
      p.remainingLifetime = 0;
      ++ended;
    }
  }
  particle->SetParticles(mParticles);
  // Counts what is left after this frame: 12 particles with 3 ended give 9.
  numParticlesAlive = static_cast<int>(mParticles.size()) - ended;
  if (ended == 0) return;
  // Listeners are called once per frame with arrivals, not once per particle, and the target is
  // likewise punched once.
  for (const auto& done : OnEmitDone) {
    if (done) done(numParticlesAlive);
  }
  PunchTarget();
}
