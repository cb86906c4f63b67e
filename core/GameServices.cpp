// The service registry slots.
#include "core/GameServices.h"

// Gives the service pointers their definitions; all start null, and until BoosterFactors is set
// its readers return 1, 1 and false.
AudioService* AudioService::instance = nullptr;
EffectService* EffectService::instance = nullptr;
CameraService* CameraService::instance = nullptr;
AdService* AdService::instance = nullptr;
AnalyticsService* AnalyticsService::instance = nullptr;
HudService* HudService::instance = nullptr;
BoosterFactors* BoosterFactors::Instance = nullptr;
