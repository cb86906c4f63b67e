// Markers of the mini-map.
#include "presentation/MiniMapView.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/RectTransform.h"
#include "platform/ui/Image.h"

namespace {

// Draws places of the farm as round coloured markers, kept as children of the map area and reused
// between refreshes. Refresh resets the running count, Mark takes the next child or creates one,
// and MapPoint supplies its position. Children past the final count are switched off. Markers are
// found by child index alone, so this object should have no other children.
constexpr unsigned kBought = 0x5CB85C;
constexpr unsigned kLocked = 0xB0A89A;
constexpr unsigned kOrders = 0xF0AD4E;
constexpr unsigned kFarmer = 0xD9534F;

}  // namespace

platform::Vector2 MiniMapView::MapPoint(const platform::Vector3& world) const {
  const platform::RectTransform* area = gameObject()->rectTransform();
  const platform::Vector2 half = area ? area->sizeDelta * 0.5f : platform::Vector2(0);
  // With worldHalf at 46, a world x of 23 gives 0.5, which on an area 400 wide lies 100 units
  // right of the centre. Places outside the square are held at its edge.
  const float x = std::clamp(world.x / worldHalf, -1.0f, 1.0f);
  const float y = std::clamp(world.z / worldHalf, -1.0f, 1.0f);
  return {x * half.x, y * half.y};
}

void MiniMapView::Mark(const platform::Vector3& world, unsigned colour, float size) {
  platform::GameObject* marker = nullptr;
  if (used < gameObject()->childCount()) {
    // A reused child may have stood for another place, so its position, size and colour are all
    // set again below.
    marker = gameObject()->GetChild(used);
  } else {
    marker = platform::GameObject::Create("Marker", gameObject(), true);
    // Keeps the markers from catching clicks meant for what lies under them.
    marker->AddComponent<platform::Image>()->raycastTarget = false;
  }
  ++used;
  marker->SetActive(true);
  platform::RectTransform* rect = marker->rectTransform();
  rect->SetAnchors({0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition(MapPoint(world));
  rect->SetSizeDelta({size, size});
  auto* image = marker->GetComponent<platform::Image>();
  image->color = platform::Color::FromHex(colour);
  // A radius of half the side turns the square image into a disc.
  image->cornerRadius = size * 0.5f;
}

void MiniMapView::Refresh() {
  used = 0;
  if (const GameManager* scene = GameManager::instance) {
    for (const GoalPlace& place : scene->goalPlaces) {
      if (const platform::Transform* at = place.place.Get())
        Mark(at->position(), PlayerPrefSave::CheckUnlockItem(place.plotName) ? kBought : kLocked, markerSize);
    }
    if (const platform::Transform* orders = scene->orderPlace.Get())
      Mark(orders->position(), kOrders, markerSize * 1.3f);
    // The farmer last, so his marker lies over the others.
    if (const platform::Transform* farmer = scene->player.Get()) Mark(farmer->position(), kFarmer, markerSize * 0.8f);
  }
  // Hides what an earlier, fuller refresh left behind. Without a game manager the count is 0, so
  // every marker is hidden.
  for (int i = used; i < gameObject()->childCount(); ++i) gameObject()->GetChild(i)->SetActive(false);
}
