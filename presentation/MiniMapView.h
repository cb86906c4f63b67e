// The mini-map's picture of the farm: a marker for every lockable facility (bought or not), the
// order house and the farmer, placed from the farm's own positions each time the map opens.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

// Lives on the map area of the mini-map popup; the area's size stands for the farm's walkable
// square of side 2 * worldHalf, north (+z) up.
class MiniMapView : public platform::Behaviour {
 public:
  float worldHalf = 46;
  float markerSize = 46;

  // Places the markers; the mini-map popup runs it when it shows.
  void Refresh();
  // Where a farm position lies on the map area (canvas units from its centre).
  platform::Vector2 MapPoint(const platform::Vector3& world) const;
  int MarkerCount() const { return used; }

 private:
  int used = 0;
  void Mark(const platform::Vector3& world, unsigned colour, float size);
};
