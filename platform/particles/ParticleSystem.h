// Particle emitter component: emission, simulation and the live particles the game may edit.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Look.h"
#include "platform/Math.h"

namespace platform {

// One live particle. Position and velocity are in the system's simulation space.
struct Particle {
  Vector3 position{0, 0, 0};
  Vector3 velocity{0, 0, 0};
  float remainingLifetime = 0;  // seconds; the particle ends when this reaches 0
  float startLifetime = 0;
  float size = 1;
  float rotation = 0;  // degrees about the view axis
  Color color;
};

// A start value drawn uniformly between min and max for each particle (equal ends: a constant).
struct ParticleValue {
  float min = 0;
  float max = 0;
  ParticleValue() = default;
  ParticleValue(float constant) : min(constant), max(constant) {}  // NOLINT: a plain number reads as a constant
  ParticleValue(float low, float high) : min(low), max(high) {}
  float Draw() const;
};

// count particles at once when the playback reaches time (seconds into each cycle).
struct ParticleBurst {
  float time = 0;
  int count = 0;
};

enum class ParticleSpace { Local, World };

// Where particles start and which way they fly. The cone opens around the emitter's local up
// (+Y); the circle lies in the local XY plane, the canvas plane of UI effects.
struct ParticleShape {
  enum Kind { Point, Sphere, Circle, Cone };
  Kind kind = Cone;
  float radius = 0;     // Sphere, Circle: emission volume; Cone: radius of its base
  float angle = 25.0f;  // Cone: half the opening angle in degrees
};

// Emits and simulates particles each frame in Update, on game time (or real time with
// useUnscaledTime). Random draws come from the game's one generator.
class ParticleSystem : public Behaviour {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  float duration = 5;  // length of one emission cycle in seconds
  bool looping = true;
  bool playOnAwake = true;  // play whenever the object becomes active
  ParticleValue startLifetime{5};
  ParticleValue startSpeed{5};
  ParticleValue startSize{1};
  ParticleValue startRotation{0};  // degrees
  Color startColor;
  float gravityModifier = 0;  // times the world's gravity of 9.81 downwards
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  bool uiSpace = false;          // drawn on the canvas: positions are in canvas units
  bool useUnscaledTime = false;  // keeps playing while the game time is stopped
  float rateOverTime = 10;       // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  std::string sprite;  // what the renderer draws for each particle; empty draws a plain dot
  // World effects: each particle drawn as this lit shape, size wide, in startColor times its
  // own colour; Count draws the sprite instead. UI effects always draw the sprite.
  ShapeKind mesh = ShapeKind::Count;

  // Starts a cycle from time 0; does nothing while already playing.
  void Play();
  // Ends emission; live particles fly on to the end of their lifetimes unless cleared.
  void Stop(bool clear = false);
  // Removes every live particle.
  void Clear();
  // Emits count particles at once, playing or not (never above maxParticles).
  void Emit(int count);
  // Takes room at once for as many particles as the settings can have alive together (up to
  // maxParticles). Emitting does it by itself the first time the room runs out, so the list grows
  // in one step instead of a series; a builder calls it for an effect that starts hidden, so
  // showing it later takes no heap.
  void ReserveParticles();
  // Advances the system by seconds: ages and moves particles, then emits.
  void Simulate(float seconds);

  // Played and not stopped; a cycle that does not loop ends once its particles are gone.
  bool isPlaying() const { return playing; }
  bool isEmitting() const { return emitting; }
  // Seconds into the current cycle.
  float time() const { return playTime; }
  int particleCount() const { return static_cast<int>(live.size()); }

  // The live particles, oldest first.
  const std::vector<Particle>& GetParticles() const { return live; }
  // Replaces the live particles (the first maxParticles of them). A particle given a remaining
  // lifetime of 0 or less ends at the next step.
  void SetParticles(const std::vector<Particle>& particles);
  // Where a particle is in the world (or on the canvas, for UI effects).
  Vector3 WorldPosition(const Particle& particle) const;

  // Every particle system in the process, for the renderer.
  static const std::vector<ParticleSystem*>& All();

  // Starts playing when playOnAwake is set.
  void OnEnable() override;
  // Stops and clears, so a pooled effect starts afresh when it is reused.
  void OnDisable() override;
  // Simulates by this frame's time.
  void Update() override;

 private:
  void StartPlayback();
  void EmitOne();
  void EmitDue(float from, float to, bool cycleEnd);

  std::vector<Particle> live;
  bool playing = false;
  bool emitting = false;
  bool autoStarted = false;  // playing only because of playOnAwake; undone if that is cleared
  float playTime = 0;
  float rateCarry = 0;  // fraction of a particle owed by the emission rate
  size_t registryIndex = 0;
};

}  // namespace platform
