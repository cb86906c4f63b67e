// Opening and closing the mini-map.
#include "presentation/UIMiniMap.h"

#include "core/GameServices.h"
#include "presentation/BaseUI.h"

// Shows or hides the map view if one is set; an opening is logged first, even without a view.
void UIMiniMap::Open() {
  if (auto* analytics = AnalyticsService::instance) analytics->LogEventOpen_MiniMap();
  if (BaseUI* view = mapView.Get()) view->ShowPopup(true);
}

void UIMiniMap::Close() {
  if (BaseUI* view = mapView.Get()) view->HidePopup(true);
}
