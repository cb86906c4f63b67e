// Where each tutorial mission is done (the tracker's targets), where the world arrow hovers for
// it, and the world arrow itself.
#include "core/GameManager.h"
#include "farm/AnimalController.h"
#include "farm/FieldController.h"
#include "farm/UnlockItem.h"
#include "platform/Look.h"
#include "platform/TweenSystem.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/farm/TutorialPlaces.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
using platform::Look;
using platform::ShapeKind;
using platform::Vector3;

namespace {

GameObject* BuildWorldArrow(GameObject* root) {
  GameObject* arrow = GameObject::Create("MissionArrow", root);
  GameObject* bob = GameObject::Create("Bob", arrow);
  GameObject* tip = GameObject::Create("Tip", bob);
  tip->transform().localScale = {0.9f, 1.1f, 0.9f};
  tip->transform().SetLocalEulerAngles({180, 0, 0});  // the cone's tip points down at the place
  tip->AddComponent<Look>(ShapeKind::Cone, Color::FromHex(0xF0AD4E), false);
  GameObject* shaft = GameObject::Create("Shaft", bob);
  shaft->transform().localPosition = {0, 0.95f, 0};
  shaft->transform().localScale = {0.4f, 0.9f, 0.4f};
  shaft->AddComponent<Look>(ShapeKind::Cylinder, Color::FromHex(0xF0AD4E), false);
  platform::DOLocalMoveY(bob->transform(), 0.6f, 0.6f)
      ->SetLoops(-1, platform::LoopType::Yoyo)
      ->SetEase(platform::Ease::InOutSine);
  arrow->SetActive(false);
  return arrow;
}

// The plot to buy before the mission's facility works, and the work that must come first: a ripe
// field to clear before seeding, a hungry pen to feed before collecting.
MissionPlace MissionPlaceOf(const FarmBuildContext& context, const std::string& object) {
  MissionPlace place;
  if (GameObject* plot = context.Lookup("UnlockItem" + object)) {
    if (const UnlockItem* item = plot->GetComponent<UnlockItem>(); item && !item->isTut) {
      place.plotName = plot->name;
      place.plotPrice = item->originPrice > 0 ? static_cast<float>(item->originPrice) : item->price;
      place.plotLevel = item->levelUnlock;
    }
  }
  if (GameObject* facility = context.Lookup(object)) {
    if (facility->GetComponent<AnimalController>()) {
      Handle<AnimalController> pen(facility->GetComponent<AnimalController>());
      place.workFirst = [pen] {
        const AnimalController* live = pen.Get();
        return live && live->status == StatusAnimal::hungry;
      };
    }
    if (facility->GetComponent<FieldController>()) {
      Handle<FieldController> field(facility->GetComponent<FieldController>());
      place.workFirst = [field] {
        const FieldController* live = field.Get();
        return live && live->currentStatus == StatusField::havest;
      };
    }
  }
  return place;
}

}  // namespace

void BuildMissionTargets(FarmBuildContext& context) {
  GameManager* gameManager = context.gameManager;
  if (!gameManager) return;
  gameManager->targetMissionLookat.clear();
  gameManager->targetArrowLookat.clear();
  gameManager->missionPlaces.clear();
  for (const TutorialPlaces::Place& place : TutorialPlaces::kByMission) {
    gameManager->missionPlaces.push_back(MissionPlaceOf(context, place.object));
    GameObject* target = context.Lookup(place.object);
    if (!target) {
      gameManager->targetMissionLookat.emplace_back();
      gameManager->targetArrowLookat.emplace_back();
      continue;
    }
    // Anchors stand on their own: a facility shrunk to nothing (locked, low level) keeps its arrow.
    GameObject* anchor = GameObject::Create(std::string("ArrowAnchor_") + place.object, context.root);
    const Vector3 at = target->transform().position();
    anchor->transform().SetPosition({at.x, at.y + place.anchorHeight, at.z});
    gameManager->targetMissionLookat.emplace_back(&target->transform());
    gameManager->targetArrowLookat.emplace_back(&anchor->transform());
  }
  gameManager->objArrow = Handle<GameObject>(BuildWorldArrow(context.root));
  if (GameObject* orders = context.Lookup("OderHouse")) gameManager->orderPlace = Handle<platform::Transform>(&orders->transform());
}
