// The next-goal card: what to aim for once the tutorial's missions are done.
#include "progression/UINextGoal.h"

#include <cmath>

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameStateManager.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "platform/Camera.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGeometry.h"
#include "progression/UIMain.h"

// Proposes one goal after the tutorial, either an order to deliver or a locked plot to unlock, and
// points arrows at it once the player taps the card. Update calls Refresh on a timer to choose the
// goal and write the card, and UpdateArrows every frame. A tap sets pointing, which lasts until
// Refresh finds a different goal. While the player is near, the card holds the scene's world
// arrow, and UIMission asks PointsWorldArrow before switching that arrow off.
UINextGoal* UINextGoal::instance = nullptr;

namespace {

constexpr int kTextBuyAtLevel = 297;  // "Level {0}: unlock {1}, {2} gold"
constexpr int kTextBuyNow = 298;      // "Unlock {1}: {2} gold"
constexpr int kTextDeliver = 299;     // "Deliver an order on the board"
constexpr float kNearGoal = 10;
constexpr float kWorldArrowHeight = 8;

// Puts value in place of the marker, in the caller's text (which keeps its room).
void Fill(std::string& text, const char* marker, const std::string& value) {
  const std::string_view mark(marker);
  // A text without the marker is left as it is, so Refresh can offer all three values to either
  // wording: the buy-now text simply has no "{0}".
  if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
}

const std::string& Words(int id) {
  // Static, because the function returns a reference that must stay valid when there is no
  // language manager.
  static const std::string none;
  return LanguageManager::instance ? LanguageManager::instance->GetValueLanguage(id) : none;
}

float StillToPay(const GoalPlace& place) { return PlayerPrefSave::GetPrice(place.plotName, place.price); }

bool TutorialOver() {
  const DataManager* data = DataManager::instance;
  // Without the tables 9 missions are assumed, ids 0 to 8, which matches the id above 8 at which
  // UIMission::Update stops leading the player.
  const int missions = data ? static_cast<int>(data->dataMission.listMission.size()) : 9;
  return PlayerPrefSave::IdMissionCurrent() >= missions;
}

}  // namespace

// One pass that keeps the best plot so far. Take levels 3, 2 and 6 with prices 500, 300 and 100:
// at player level 3 the second wins, as the cheapest of the two open ones, and the cheaper third
// is still too high. At level 1 none is open and the second wins again, by its lowest level. On a
// full tie the earlier entry stays.
NextGoalChoice UINextGoal::Choose(const std::vector<GoalPlace>& places, bool orderReady, int level) {
  if (orderReady) return {NextGoalChoice::Kind::Order, -1};
  int best = -1;
  bool bestAffordableLevel = false;
  float bestPrice = 0;
  for (size_t i = 0; i < places.size(); ++i) {
    const GoalPlace& place = places[i];
    if (PlayerPrefSave::CheckUnlockItem(place.plotName)) continue;
    const bool open = place.levelUnlock <= level;
    const float price = StillToPay(place);
    if (best >= 0) {
      const GoalPlace& held = places[static_cast<size_t>(best)];
      if (bestAffordableLevel && !open) continue;
      // Both on the same side of the level limit are compared here; an open plot met while a
      // closed one is held skips this and replaces it outright.
      if (bestAffordableLevel == open) {
        if (open && price >= bestPrice) continue;
        if (!open &&
            (place.levelUnlock > held.levelUnlock || (place.levelUnlock == held.levelUnlock && price >= bestPrice)))
          continue;
      }
    }
    best = static_cast<int>(i);
    bestAffordableLevel = open;
    bestPrice = price;
  }
  if (best < 0) return {};
  return {NextGoalChoice::Kind::Plot, best};
}

void UINextGoal::Awake() { instance = this; }

void UINextGoal::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Looks the place up afresh from the current choice and keeps no pointer; a plot index beyond the
// list gives null, which UpdateArrows treats as nothing to point at.
platform::Transform* UINextGoal::GoalTransform() const {
  const GameManager* scene = GameManager::instance;
  if (!scene) return nullptr;
  if (choice.kind == NextGoalChoice::Kind::Order) return scene->orderPlace.Get();
  if (choice.kind == NextGoalChoice::Kind::Plot && choice.plot < static_cast<int>(scene->goalPlaces.size()))
    return scene->goalPlaces[static_cast<size_t>(choice.plot)].place.Get();
  return nullptr;
}

void UINextGoal::Refresh() {
  const GameManager* scene = GameManager::instance;
  // Starts as None, so before the tutorial's end or outside the farm the card is hidden and the
  // pointing ends.
  NextGoalChoice next;
  if (scene && TutorialOver() && GameStateManager::CurrentState() == GameState::SceneFarm) {
    const UIMain* hud = UIMain::instance;
    const platform::GameObject* mark = hud ? hud->markNotiOder.Get() : nullptr;
    next = Choose(scene->goalPlaces, mark && mark->activeSelf(), PlayerPrefSave::LevelCurrent());
  }
  // Must come before choice is overwritten: a new goal needs a new tap, otherwise the arrows would
  // swing to something the player didn't pick.
  if (next.kind != choice.kind || next.plot != choice.plot) pointing = false;
  choice = next;
  platform::GameObject* shown = card.Get();
  if (shown) shown->SetActive(choice.kind != NextGoalChoice::Kind::None);
  // Composed in a text the card keeps, twice a second: the same words again take no heap.
  static const std::string orderIcon = "icon_order";
  const std::string* sprite = &orderIcon;
  std::string& text = composedText;
  text.clear();
  if (choice.kind == NextGoalChoice::Kind::Order) {
    text.assign(Words(kTextDeliver));
  } else if (choice.kind == NextGoalChoice::Kind::Plot) {
    // A Plot choice can only come from Choose just above, so the scene exists and the index fits
    // its list.
    const GoalPlace& place = scene->goalPlaces[static_cast<size_t>(choice.plot)];
    const bool open = place.levelUnlock <= PlayerPrefSave::LevelCurrent();
    text.assign(Words(open ? kTextBuyNow : kTextBuyAtLevel));
    Fill(text, "{0}", std::to_string(place.levelUnlock));
    Fill(text, "{1}", Words(place.idName));
    Fill(text, "{2}", CurrencyManager::Convert(StillToPay(place)));
    if (!place.icon.empty()) sprite = &place.icon;
  }
  // Both lines compare with shownText, so it is updated last; an unchanged text never touches the
  // label.
  if (txtGoal && text != shownText) txtGoal->text = text;
  if (text != shownText) shownText.assign(text);
  if (icon && icon->sprite != *sprite) icon->sprite = *sprite;
}

void UINextGoal::OnTap() {
  // Refresh goes first because it may clear pointing when the goal changed; the tap then applies
  // to the goal now on the card.
  Refresh();
  pointing = choice.kind != NextGoalChoice::Kind::None;
}

void UINextGoal::Update() {
  // Unscaled time keeps the card refreshing even when game time is slowed or stopped. The counter
  // starts at 0, so the first frame refreshes at once.
  untilRefresh -= platform::Time::unscaledDeltaTime();
  if (untilRefresh <= 0) {
    untilRefresh = refreshEvery;
    Refresh();
  }
  UpdateArrows();
}

void UINextGoal::UpdateArrows() {
  platform::RectTransform* arrow = arrowRectTrans.Get();
  GameManager* scene = GameManager::instance;
  platform::Transform* goal = pointing ? GoalTransform() : nullptr;
  platform::Transform* player = scene ? scene->player.Get() : nullptr;
  platform::GameObject* worldArrow = scene ? scene->objArrow.Get() : nullptr;
  // The world arrow is switched off only on leaving the near state, when this card had it on.
  // Doing so every frame would also put out the arrow UIMission shows during the tutorial.
  const bool wasNear = nearGoal;
  if (!goal || !player) {
    if (arrow) arrow->localScale = platform::Vector3(0);
    if (wasNear && worldArrow) worldArrow->SetActive(false);
    nearGoal = false;
    return;
  }
  nearGoal = glm::distance(player->position(), goal->position()) < kNearGoal;
  if (nearGoal) {
    if (arrow) arrow->localScale = platform::Vector3(0);
    if (worldArrow) {
      worldArrow->SetActive(true);
      worldArrow->transform().SetPosition(goal->position() + platform::Vector3(0, kWorldArrowHeight, 0));
    }
    return;
  }
  if (wasNear && worldArrow) worldArrow->SetActive(false);
  platform::Camera* camera = platform::Camera::main();
  platform::Canvas* canvas = nullptr;
  for (platform::GameObject* up = gameObject(); up && !canvas; up = up->parent())
    canvas = up->GetComponent<platform::Canvas>();
  if (!arrow || !camera || !canvas) return;
  arrow->localScale = platform::Vector3(1);
  const platform::Vector2 from = canvas->CanvasToScreen(platform::PlacementOf(*arrow).Center());
  const platform::Vector3 projected = camera->WorldToScreenPoint(goal->position());
  const platform::Vector2 direction = platform::Vector2(projected.x, projected.y) - from;
  if (glm::length(direction) < 1e-4f) return;
  arrow->SetLocalEulerAngles({0, 0, glm::degrees(std::atan2(direction.y, direction.x)) - 90.0f});
}
