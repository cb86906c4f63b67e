// Click sound on release.
#include "presentation/SoundClick.h"

#include "core/GameServices.h"

// Plays idSound through the audio service, or nothing while no service is registered.
void SoundClick::OnPointerUp(const platform::PointerEventData&) {
  if (AudioService::instance) AudioService::instance->PlaySound(idSound);
}
