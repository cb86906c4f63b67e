// Locked plots in front of facilities (filled in with the unlockable plots).
#include "scenes/farm/FarmBuild.h"

platform::GameObject* BuildUnlockPlot(FarmBuildContext&, const LayoutEntry&, platform::GameObject*, int) {
  return nullptr;
}
