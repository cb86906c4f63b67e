// Emission cycles, bursts, shapes and the simple physics of particles.
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace platform {
namespace {

// Emits, ages and moves particles held in one list per emitter, and keeps a registry of the
// emitters alive. Each frame Update picks a clock and calls Simulate, which ages and moves the
// live particles first and then walks the playback time through the emission cycle. EmitDue turns
// each stretch of that time into bursts and rate-based counts, and Emit caps them at maxParticles
// before EmitOne draws the start values. Playing and emitting are separate flags, so a finished
// cycle stops emitting while its last particles still fly.
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;
// A cycle shorter than this would make the emission loop spin; it is treated as this long.
constexpr float kShortestCycle = 0.01f;

// A local static is built on first use, so an emitter constructed during static initialisation
// already finds the list.
std::vector<ParticleSystem*>& Registry() {
  static std::vector<ParticleSystem*> all;
  return all;
}

// Uniform direction over the whole sphere.
Vector3 RandomDirection() {
  // Equal bands of height on a sphere have equal area, so a uniform y with a uniform turn favours
  // no direction.
  const float y = Random::Range(-1.0f, 1.0f);
  const float turn = Random::Range(0.0f, 2.0f * kPi);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
  return Vector3(ring * std::cos(turn), y, ring * std::sin(turn));
}

}  // namespace

float ParticleValue::Draw() const { return max > min ? Random::Range(min, max) : min; }

ParticleSystem::ParticleSystem() {
  registryIndex = Registry().size();
  Registry().push_back(this);
}

ParticleSystem::~ParticleSystem() {
  auto& all = Registry();
  // The last emitter takes the freed slot and learns its new index, so removal needs no search but
  // changes the order of the list. For the last emitter itself this is a harmless self-assignment.
  all[registryIndex] = all.back();
  all[registryIndex]->registryIndex = registryIndex;
  all.pop_back();
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }

void ParticleSystem::StartPlayback() {
  playing = true;
  emitting = true;
  playTime = 0;
  rateCarry = 0;
}

void ParticleSystem::Play() {
  // Clearing the flag even when already playing makes playback explicit, so Simulate no longer
  // ends it when playOnAwake is off.
  autoStarted = false;
  if (!playing) StartPlayback();
}

void ParticleSystem::Stop(bool clear) {
  autoStarted = false;
  playing = false;
  emitting = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { live.clear(); }

void ParticleSystem::OnEnable() {
  // Settings are often written right after AddComponent, which already ran this; the first
  // step looks at playOnAwake again.
  if (playOnAwake && !playing) {
    StartPlayback();
    autoStarted = true;
  }
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() {
  const TimeState& clocks = Engine::Current().time;
  const double seconds =
      useUnscaledTime ? std::min(clocks.unscaledDeltaTime, clocks.maximumDeltaTime) : clocks.deltaTime;
  Simulate(static_cast<float>(seconds));
}

void ParticleSystem::Emit(int count) {
  // Room goes negative when maxParticles was lowered below the live count; the check below then
  // emits nothing, as it does for a negative count.
  const int room = std::max(0, maxParticles) - static_cast<int>(live.size());
  const int emitted = std::min(count, room);
  if (emitted <= 0) return;
  if (live.size() + static_cast<size_t>(emitted) > live.capacity()) {
    ReserveParticles();
    // Settings changed since, or a burst from Emit: the list grows by half again, as far as needed.
    const size_t needed = live.size() + static_cast<size_t>(emitted);
    if (needed > live.capacity()) live.reserve(std::max(needed, live.capacity() + live.capacity() / 2));
  }
  for (int i = 0; i < emitted; ++i) EmitOne();
}

void ParticleSystem::ReserveParticles() {
  // The rate over the longest lifetime and a quarter of a second more (the particles of a long
  // step are emitted before the oldest go), and every burst of a cycle.
  double alive = std::max(0.0f, rateOverTime) * (std::max(0.0f, startLifetime.max) + 0.25) + 2;
  for (const ParticleBurst& burst : bursts) alive += std::max(0, burst.count);
  // With the default settings and no bursts, 10 per second over 5.25 seconds plus 2 gives 54.5, so
  // room for 55 is reserved.
  const size_t wanted = static_cast<size_t>(std::min<double>(std::max(0, maxParticles), std::ceil(alive)));
  if (live.capacity() < wanted) live.reserve(wanted);
}

void ParticleSystem::EmitOne() {
  Vector3 where(0), direction(0, 1, 0);
  switch (shape.kind) {
    case ParticleShape::Point: direction = RandomDirection(); break;
    case ParticleShape::Sphere: {
      direction = RandomDirection();
      // Cube root: uniform over the ball's volume, not crowded at its centre.
      where = direction * (shape.radius * std::cbrt(Random::value()));
      break;
    }
    case ParticleShape::Circle: {
      // The square root below spreads the starts evenly over the disc's area; each particle flies
      // straight outwards from the centre.
      const float turn = Random::Range(0.0f, 2.0f * kPi);
      direction = Vector3(std::cos(turn), std::sin(turn), 0);
      where = direction * (shape.radius * std::sqrt(Random::value()));
      break;
    }
    case ParticleShape::Cone: {
      // Drawing the cosine rather than the angle spreads directions evenly over the cone's cap. At
      // 25 degrees it lies between about 0.906 and 1.
      const float cosine = Random::Range(std::cos(glm::radians(std::clamp(shape.angle, 0.0f, 180.0f))), 1.0f);
      const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
      const float turn = Random::Range(0.0f, 2.0f * kPi);
      direction = Vector3(sine * std::cos(turn), cosine, sine * std::sin(turn));
      // A second turn keeps the starting point on the base independent of the flight direction.
      const float baseTurn = Random::Range(0.0f, 2.0f * kPi);
      where = Vector3(std::cos(baseTurn), 0, std::sin(baseTurn)) * (shape.radius * std::sqrt(Random::value()));
      break;
    }
  }

  Particle particle;
  const float speed = startSpeed.Draw();
  if (simulationSpace == ParticleSpace::World && gameObject()) {
    const Transform& emitter = transform();
    particle.position = emitter.TransformPoint(where);
    // Only the rotation is applied, so the emitter's scale does not change the drawn speed.
    particle.velocity = emitter.rotation() * direction * speed;
  } else {
    particle.position = where;
    particle.velocity = direction * speed;
  }
  particle.startLifetime = std::max(0.0f, startLifetime.Draw());
  particle.remainingLifetime = particle.startLifetime;
  particle.size = startSize.Draw();
  particle.rotation = startRotation.Draw();
  particle.color = startColor;
  live.push_back(particle);
}

void ParticleSystem::EmitDue(float from, float to, bool cycleEnd) {
  for (const ParticleBurst& burst : bursts) {
    // The range is half open, so a burst on the border of two steps fires once, in the later one.
    // cycleEnd closes it for the final step of a cycle that does not loop.
    if ((burst.time >= from && burst.time < to) || (cycleEnd && burst.time == to)) Emit(burst.count);
  }
  // At 10 per second and steps of 0.016 seconds the carry grows by 0.16, so the seventh step
  // reaches 1.12, emits one and keeps 0.12. Particles refused for lack of room are not owed later.
  rateCarry += std::max(0.0f, rateOverTime) * (to - from);
  const int due = static_cast<int>(rateCarry);
  rateCarry -= static_cast<float>(due);
  Emit(due);
}

void ParticleSystem::Simulate(float seconds) {
  // This comes before the return for zero time, so even an empty step settles whether the
  // automatic start stands.
  if (autoStarted) {
    autoStarted = false;
    if (!playOnAwake) Stop();
  }
  if (seconds <= 0) return;

  Vector3 gravity(0, -kGravity * gravityModifier, 0);
  if (simulationSpace == ParticleSpace::Local && gameObject() && gravityModifier != 0) {
    // Local particles move in the emitter's axes, so world down is turned into them to keep
    // pulling downwards when the emitter is tilted.
    gravity = glm::inverse(transform().rotation()) * gravity;
  }
  for (Particle& particle : live) {
    particle.remainingLifetime -= seconds;
    particle.velocity += gravity * seconds;
    particle.position += particle.velocity * seconds;
  }
  // remove_if keeps the order of the survivors, which leaves the list oldest first.
  live.erase(std::remove_if(live.begin(), live.end(), [](const Particle& p) { return p.remainingLifetime <= 0; }),
             live.end());

  // Emission after aging, so a particle emitted this step starts with its whole lifetime.
  float left = seconds;
  const float cycle = std::max(kShortestCycle, duration);
  // A long step may cross several cycles: with a looping duration of 1, playTime 0.8 and 1.5
  // seconds to spend, the passes cover 0.2, 1.0 and 0.3.
  while (emitting && left > 0) {
    const float step = std::min(left, cycle - playTime);
    const float from = playTime;
    playTime += step;
    left -= step;
    const bool cycleEnd = playTime >= cycle;
    EmitDue(from, playTime, cycleEnd && !looping);
    if (!cycleEnd) break;
    if (looping) {
      playTime = 0;
    } else {
      playTime = cycle;
      emitting = false;
    }
  }
  // Tested after emission, so particles emitted by the cycle's last step still keep the system
  // playing.
  if (playing && !emitting && live.empty()) playing = false;
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
  const size_t count = std::min(particles.size(), static_cast<size_t>(std::max(0, maxParticles)));
  live.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(count));
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  if (simulationSpace == ParticleSpace::World || !gameObject()) return particle.position;
  return transform().TransformPoint(particle.position);
}

}  // namespace platform
