// Burst-to-flight hand-over.
#include "presentation/effects/ParticleFlyUI.h"

#include "core/DataManager.h"
#include "core/GameServices.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "presentation/effects/ProductColour.h"

// Watches a particle burst and trades it for one UI flight at the spot where a particle is about
// to die. SetInfoProduct sets the look and the id, LateUpdate waits for the moment, and HandOver
// starts the flight and a timer that releases the object. The id must be set before then, since it
// decides between the gem and the product flight.
void ParticleFlyUI::Awake() {
  if (!particle) particle = GetComponent<platform::ParticleSystem>();
}

void ParticleFlyUI::SetInfoProduct(int id) {
  idProduct = id;
  if (id == kGemProduct || !particle) return;
  const DataManager* data = DataManager::instance;
  if (!data || id < 0 || id >= static_cast<int>(data->dataProduct.listProduct.size())) return;
  const ItemProduct& product = data->dataProduct.listProduct[static_cast<size_t>(id)];
  particle->mesh = platform::ShapeKindFromName(product.mesh, platform::ShapeKind::Sphere);
  // The present colour is passed along as the fallback.
  particle->startColor = ColourOf(product.mat_product, particle->startColor);
  particle->sprite = product.icon;
}

void ParticleFlyUI::OnEnable() {
  handedOver = false;
  seenAny = false;
}

// Otherwise the timer of a burst switched off early could deactivate the object during its next
// use.
void ParticleFlyUI::OnDisable() { release.Stop(); }

void ParticleFlyUI::LateUpdate() {
  if (handedOver || !particle) return;
  const auto& live = particle->GetParticles();
  for (const platform::Particle& p : live) {
    // Takes the first match in list order, which need not be the particle closest to its end.
    if (p.remainingLifetime < kHandOver) {
      HandOver(particle->WorldPosition(p));
      return;
    }
  }
  if (!live.empty()) {
    // Remembered for the case below: a particle seen with 0.15 s left is gone after a 0.2 s frame
    // without ever being seen under 0.1 s.
    lastSeen = particle->WorldPosition(live.front());
    seenAny = true;
  } else if (seenAny) {
    // Every particle ended within one long frame, before any was seen about to: the flight
    // still starts, from where they were last.
    HandOver(lastSeen);
  }
}

void ParticleFlyUI::HandOver(const platform::Vector3& position) {
  // Set before anything else, so each activation starts at most one flight.
  handedOver = true;
  if (EffectService* effects = EffectService::instance) {
    if (idProduct == kGemProduct) {
      effects->SpawnFxGemOnUI(position);
    } else {
      effects->SpawnFxProductOnUI(position, idProduct);
    }
  }
  platform::Handle<platform::GameObject> self(gameObject());
  release = platform::Engine::Current().timers.After(1.0,
                                                     [self] {
                                                       if (platform::GameObject* object = self.Get())
                                                         object->SetActive(false);
                                                     },
                                                     gameObject(), {platform::TimeKind::Game, true});
}
