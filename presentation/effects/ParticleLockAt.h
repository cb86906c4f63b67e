// UI particles that are pulled into a target widget near the end of their lives.
#pragma once

#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/particles/ParticleSystem.h"

// An emitter on the canvas. Emit bursts particles out; in the last lockAtTime seconds of their
// lives they are drawn ever harder to the target, turning to face it, and end on arrival with
// a punch of the target. Particle positions are in the emitter's canvas units.
class ParticleLockAt : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> target;
  platform::ParticleSystem* particle = nullptr;
  float drift = 10;
  float deltaAngle = 90;  // degrees added to the facing angle
  float lockAtTime = 1;
  float startLifetime = 5;  // replaced at activation by the system's own lifetime
  float distanceToKill = 0.025f;
  bool isRotation = false;
  float posZ = 0;
  platform::Vector3 nextPos{0, 0, 0};
  std::vector<platform::Particle> mParticles;
  std::vector<std::function<void(int)>> OnEmitDone;
  int numParticlesAlive = 0;
  int NumParticlesAlive = 0;
  platform::Vector3 targetPosition{0, 0, 0};
  platform::Vector3 pos{0, 0, 0};

  // Activation: finds the particle system, sizes the buffer and fixes the start lifetime.
  void OnEnable() override;
  // After every update: the pull, the turn and the arrivals.
  void LateUpdate() override;

  void Emit(int count);
  void Emit(int count, platform::GameObject* from, platform::GameObject* to);
  void Emit(int count, const platform::Vector3& fromPos);

 private:
  void StartEmission(int count);
  // A point on the canvas (centre-relative) in the emitter's own units.
  bool ToEmitter(const platform::Vector3& canvasPoint, platform::Vector2& local) const;
  void PunchTarget();
};
