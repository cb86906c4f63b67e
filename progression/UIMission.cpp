// Mission progress, the reward and hand-over to the next mission, and the mission arrows.
#include "progression/UIMission.h"

#include <cmath>
#include <string>

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "platform/Camera.h"
#include "platform/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGeometry.h"
#include "presentation/BaseUI.h"
#include "progression/UINextGoal.h"

// Drives the tutorial's chain of missions, from a progress message to the reward and the next
// mission, and leads the player to the place of work with two arrows. A progress message reaches
// OnUpdateMission, which stores the count, redraws through SetInfoMission and, on completion,
// pays, advances the saved mission id and starts CompleteMission to celebrate and swap.
// SetInfoMission also picks the target that Update reads each frame to choose between the turning
// screen arrow and the world arrow. The world arrow belongs to the scene and is shared with
// UINextGoal, which may hold it once the mission id is past 8.
UIMission* UIMission::instance = nullptr;

namespace {

// World distance below which the screen arrow gives way to the world arrow; at exactly 10 the
// target still counts as far.
constexpr float kNearTarget = 10;

// OnEnable and OnDisable both loop over this one table, so an event added here is registered and
// removed without further edits.
constexpr Observer::EventID kWordingEvents[] = {Observer::EventID::OnChangeProduct, Observer::EventID::OnChangeGold,
                                                Observer::EventID::OnLevelUp, Observer::EventID::OnChangeLaguage};

}  // namespace

void UIMission::Awake() {
  instance = this;
  if (!popup) popup = gameObject()->GetComponent<BaseUI>();
}

void UIMission::Start() { dataManager = DataManager::instance; }

// Clears the pointer only if it is still this object, so a tracker that registered later is not
// lost when an older one goes.
void UIMission::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UIMission::OnEnable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RegisterListener(Observer::EventID::OnUpdateMission, Observer::Callback::Bind(this, &UIMission::OnUpdateMission));
  bus.RegisterListener(Observer::EventID::OnAnimationEndLoading,
                       Observer::Callback::Bind(this, &UIMission::OnAnimationEndLoading));
  for (Observer::EventID id : kWordingEvents)
    bus.RegisterListener(id, Observer::Callback::Bind(this, &UIMission::OnRefreshWording));
}

// Mirrors OnEnable: each removal names the same event, object and method as its registration, so
// the two lists must change together.
void UIMission::OnDisable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RemoveListener(Observer::EventID::OnUpdateMission, Observer::Callback::Bind(this, &UIMission::OnUpdateMission));
  bus.RemoveListener(Observer::EventID::OnAnimationEndLoading,
                     Observer::Callback::Bind(this, &UIMission::OnAnimationEndLoading));
  for (Observer::EventID id : kWordingEvents)
    bus.RemoveListener(id, Observer::Callback::Bind(this, &UIMission::OnRefreshWording));
}

// Picks the first thing that stands in the player's way. With a locked plot of plotLevel 5, a
// level 3 player gets the level text filled with "5", and a level 5 player gets the buy text
// filled with the price. A wording id of 0 means the mission has no such text, and the next case
// is tried.
MissionWording UIMission::WordingFor(const Mission& mission, const MissionPlace* place, int level) {
  if (!place) return {mission.idLanguage, ""};
  if (!place->plotName.empty() && !PlayerPrefSave::CheckUnlockItem(place->plotName)) {
    if (level < place->plotLevel && mission.idLanguageLevelFirst != 0)
      return {mission.idLanguageLevelFirst, std::to_string(place->plotLevel)};
    if (mission.idLanguageBuyFirst != 0)
      return {mission.idLanguageBuyFirst,
              CurrencyManager::Convert(PlayerPrefSave::GetPrice(place->plotName, place->plotPrice))};
  }
  if (mission.idLanguageWorkFirst != 0 && place->workFirst && place->workFirst())
    return {mission.idLanguageWorkFirst, ""};
  return {mission.idLanguage, ""};
}

std::string UIMission::TextOf(const MissionWording& wording) {
  if (!LanguageManager::instance) return {};
  std::string text = LanguageManager::instance->GetValueLanguage(wording.idLanguage);
  // Only the first "{0}" is replaced, 3 being the marker's length; a text without the marker comes
  // back unchanged.
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, wording.fill);
  return text;
}

// Null when the scene is absent or has no entry for the id, which WordingFor takes as "use the
// plain text". The pointer leads into the scene's own list, so use it at once and don't keep it.
const MissionPlace* UIMission::PlaceOf(int id) const {
  const GameManager* scene = GameManager::instance;
  if (!scene || id < 0 || id >= static_cast<int>(scene->missionPlaces.size())) return nullptr;
  return &scene->missionPlaces[static_cast<size_t>(id)];
}

void UIMission::OnRefreshWording(const Observer::Payload&) {
  const int current = PlayerPrefSave::IdMissionCurrent();
  if (current < MissionCount()) SetInfoMission(current);
}

int UIMission::MissionCount() const {
  // Falls back to the singleton because this can be asked before dataManager is set; being const,
  // it doesn't store what it finds.
  const DataManager* data = dataManager ? dataManager : DataManager::instance;
  return data ? static_cast<int>(data->dataMission.listMission.size()) : 0;
}

float UIMission::ArrowHeight(int idMission) {
  switch (idMission) {
    case 0:
    case 1: return 5;
    case 2:
    case 3: return 7;
    case 7: return 10;
    default: return 15;
  }
}

void UIMission::OnUpdateMission(const Observer::Payload& payload) {
  const MessageMission* message = payload.Get<MessageMission>();
  // Progress for a mission other than the current one is dropped here. As the id moves on at
  // completion, a repeated message for the finished mission also stops here and can't pay twice.
  if (!message || message->id != PlayerPrefSave::IdMissionCurrent()) return;
  if (!dataManager) dataManager = DataManager::instance;
  if (!dataManager || message->id < 0 || message->id >= MissionCount()) return;
  const Mission& mission = dataManager->dataMission.listMission[static_cast<size_t>(message->id)];
  PlayerPrefSave::SetCountMission(message->id, message->count);
  SetInfoMission(message->id);
  // The count is read back from the save, after SetInfoMission has drawn it, so the last step is
  // visible before the celebration starts.
  if (PlayerPrefSave::GetCountMission(message->id) != mission.CountNeed) return;
  if (EffectService* effects = EffectService::instance) effects->SpawnIncomeTextUI(0, mission.reward, false);
  if (UIController* wallet = UIController::instance) wallet->ChangeGold(mission.reward);
  PlayerPrefSave::SetIdMissionCurrent(PlayerPrefSave::IdMissionCurrent() + 1);
  // With no target Update shrinks the screen arrow to nothing, so it doesn't lead back to the
  // finished place before the next mission is drawn.
  target = nullptr;
  StartCoroutine(CompleteMission());
}

void UIMission::SetInfoMission(int id) {
  if (!dataManager) dataManager = DataManager::instance;
  if (!dataManager || id < 0 || id >= MissionCount()) return;
  const Mission& mission = dataManager->dataMission.listMission[static_cast<size_t>(id)];
  if (icon) {
    icon->sprite = mission.icon;
    icon->SetNativeSize();
  }
  if (platform::GameObject* tick = iconComplete.Get()) tick->transform().localScale = platform::Vector3(0);
  const MissionPlace* place = PlaceOf(id);
  // Remembered together with the text, so that Update can tell when the description no longer fits
  // the field's state.
  shownWorkFirst = place && place->workFirst && place->workFirst();
  if (txtDes) txtDes->text = TextOf(WordingFor(mission, place, PlayerPrefSave::LevelCurrent()));
  const int count = PlayerPrefSave::GetCountMission(id);
  if (txtNumberOf) txtNumberOf->text = std::to_string(count) + "/" + std::to_string(mission.CountNeed);
  // 3 of 4 fills 0.75 of the bar; a need of 0 gives an empty bar instead of a division by zero.
  if (imgFill) imgFill->fillAmount = mission.CountNeed != 0 ? static_cast<float>(count) / mission.CountNeed : 0.0f;
  // Mission 7's target is the tutorial customer's spot, which the customer spawner sets.
  if (PlayerPrefSave::IdMissionCurrent() != 7) {
    // A mission without an entry in the scene's list gets an empty handle, so an earlier mission's
    // target doesn't linger.
    GameManager* scene = GameManager::instance;
    target = scene && id < static_cast<int>(scene->targetMissionLookat.size())
                 ? scene->targetMissionLookat[static_cast<size_t>(id)]
                 : platform::Handle<platform::Transform>();
  }
}

// Takes the id from the save, so the tracker shows the mission that is current at the moment it
// opens. Past the last mission SetInfoMission refuses the id and changes nothing.
void UIMission::OnOpen() { SetInfoMission(PlayerPrefSave::IdMissionCurrent()); }

void UIMission::OnAnimationEndLoading(const Observer::Payload&) {
  if (PlayerPrefSave::IdMissionCurrent() >= MissionCount()) return;
  if (popup) popup->ShowPopup(true);
  platform::RectTransform* arrow = arrowRectTrans.Get();
  if (!arrow || arrow->gameObject()->childCount() == 0) return;
  // The child bobs, not the arrow itself, because Update and TurnArrowTowards set the parent's
  // scale and angle.
  platform::RectTransform* picture = arrow->gameObject()->GetChild(0)->rectTransform();
  if (!picture) return;
  // A second load must not stack a second bob on the first.
  platform::Tweens::Kill(picture);
  platform::DOAnchorPosY(*picture, -150, 1)->SetLoops(-1, platform::LoopType::Yoyo)->SetEase(platform::Ease::Linear);
}

// Runs after the saved id has already moved on. The tick grows for 0.5 seconds, the popup is told
// to hide, and 1 second later the colour and tick are reset before the next mission shows. With no
// mission left it announces the tutorial change instead.
platform::Routine UIMission::CompleteMission() {
  if (txtDes) txtDes->color = colorComplete;
  if (platform::GameObject* tick = iconComplete.Get())
    platform::DOScale(tick->transform(), platform::Vector3(1), 0.5f)->SetEase(platform::Ease::OutBounce);
  co_await platform::Wait(0.5);
  if (popup) popup->HidePopup(true);
  co_await platform::Wait(1);
  if (txtDes) txtDes->color = colorNotComplete;
  if (platform::GameObject* tick = iconComplete.Get()) {
    // The tween is stopped first, or a late step of it could overwrite the scale of 0.
    platform::Tweens::Kill(&tick->transform());
    tick->transform().localScale = platform::Vector3(0);
  }
  if (PlayerPrefSave::IdMissionCurrent() < MissionCount()) {
    if (popup) popup->ShowPopup(true);
  } else {
    Observer::PostEvent(this, Observer::EventID::OnChangeTutorial);
  }
}

void UIMission::Update() {
  GameManager* scene = GameManager::instance;
  const int current = PlayerPrefSave::IdMissionCurrent();
  platform::GameObject* worldArrow = scene ? scene->objArrow.Get() : nullptr;
  if (current > 8) {
    // After the tutorial the arrow is the next-goal card's while it points at something near.
    const bool cardsArrow = UINextGoal::instance && UINextGoal::instance->PointsWorldArrow();
    if (worldArrow && !cardsArrow) worldArrow->SetActive(false);
    return;
  }
  // The field turning from ripe to free changes no stock, gold or level: watch it here.
  if (const MissionPlace* place = PlaceOf(current); place && place->workFirst) {
    // The comparison keeps the full redraw to the frames where the answer changes; SetInfoMission
    // stores the new state, so the next frame is quiet again.
    if (place->workFirst() != shownWorkFirst) SetInfoMission(current);
  }
  platform::RectTransform* arrow = arrowRectTrans.Get();
  platform::Transform* goal = target.Get();
  if (!goal) {
    if (arrow) arrow->localScale = platform::Vector3(0);
    return;
  }
  platform::Transform* player = scene ? scene->player.Get() : nullptr;
  if (!player) return;
  const float distance = glm::distance(player->position(), goal->position());
  if (distance < kNearTarget) {
    if (arrow) arrow->gameObject()->SetActive(false);
    // The scene can't be null here, since the player was obtained from it. A mission without an
    // anchor shows no arrow at all while the player is near.
    platform::Transform* anchor = current < static_cast<int>(scene->targetArrowLookat.size())
                                      ? scene->targetArrowLookat[static_cast<size_t>(current)].Get()
                                      : nullptr;
    if (!worldArrow) return;
    if (anchor) {
      worldArrow->SetActive(true);
      worldArrow->transform().SetPosition(anchor->position() + platform::Vector3(0, ArrowHeight(current), 0));
    } else {
      worldArrow->SetActive(false);
    }
    return;
  }
  // Undoes both ways of hiding: the near case makes the arrow inactive, the case without a target
  // scales it to 0.
  if (arrow) {
    arrow->gameObject()->SetActive(true);
    arrow->localScale = platform::Vector3(1);
  }
  if (worldArrow) worldArrow->SetActive(false);
  TurnArrowTowards(goal->position());
}

void UIMission::TurnArrowTowards(const platform::Vector3& world) {
  platform::RectTransform* arrow = arrowRectTrans.Get();
  platform::Camera* camera = platform::Camera::main();
  // The canvas the tracker is drawn on converts its canvas units to screen pixels.
  platform::Canvas* canvas = nullptr;
  for (platform::GameObject* up = gameObject(); up && !canvas; up = up->parent())
    canvas = up->GetComponent<platform::Canvas>();
  if (!arrow || !camera || !canvas) return;
  const platform::Vector2 from = canvas->CanvasToScreen(platform::PlacementOf(*arrow).Center());
  const platform::Vector3 projected = camera->WorldToScreenPoint(world);
  const platform::Vector2 direction = platform::Vector2(projected.x, projected.y) - from;
  // On top of the target there is no direction to speak of, so the arrow keeps its last angle.
  if (glm::length(direction) < 1e-4f) return;
  // Only the turn within the screen plane: the arrow's up (+Y) along the direction.
  const float degrees = glm::degrees(std::atan2(direction.y, direction.x)) - 90.0f;
  arrow->SetLocalEulerAngles({0, 0, degrees});
}
