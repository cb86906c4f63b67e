// A world burst of a product (or of gems) that hands over to a UI flight as its particles die.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Timers.h"

namespace platform {
class ParticleSystem;
}

// The product marker that keeps the gem look and hands over to the gem flight.
inline constexpr int kGemProduct = 1000;

// After the regular update of every frame, while its particles play: the first particle with
// less than 0.1 s to live (once per activation) starts the flight to the HUD from where it is;
// a second later the burst goes back to the pool.
class ParticleFlyUI : public platform::Behaviour {
 public:
  static constexpr float kHandOver = 0.1f;
  platform::ParticleSystem* particle = nullptr;
  int idProduct = kGemProduct;

  // Remembers the product; unless it is the gem marker, the particles take its shape and colour.
  void SetInfoProduct(int id);

  // Creation: finds the particle system on the object.
  void Awake() override;
  // Each activation: not yet handed over.
  void OnEnable() override;
  void OnDisable() override;
  // After every update: looks for the particle to hand over.
  void LateUpdate() override;

  bool HandedOver() const { return handedOver; }

 private:
  void HandOver(const platform::Vector3& position);
  platform::TimerHandle release;
  platform::Vector3 lastSeen{0, 0, 0};
  bool seenAny = false;
  bool handedOver = false;
};
