// Builder of the farm's layout entries of one kind (filled in with the facility).
#include "scenes/farm/FarmBuild.h"

void BuildAnimalPens(FarmBuildContext&) {}
