// The tracking-consent component of the start-up scene. The simulated services ask for no
// consent, so its first frame has nothing to do.
#pragma once

#include "platform/Behaviour.h"

class AppTracking : public platform::Behaviour {};
