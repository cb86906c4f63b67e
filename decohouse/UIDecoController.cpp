// The decoration panel: tabs, the sliding list, the idle gauge and its claim, the HUD mark.
#include "decohouse/UIDecoController.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/PlayerPrefSave.h"
#include "core/SCR_Pool.h"
#include "core/TextForms.h"
#include "core/UIController.h"
#include "decohouse/ItemUIDeco.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/TweenSystem.h"

namespace Tillwick::DecoHouse {
namespace {

// Runs the decoration panel from game-state notices, taps and a one-second timer. Entering the
// decoration scene reveals the panel and redraws its cards; returning to the farm only hides it,
// so the timer and the listeners go on working. Each tick recomputes the idle income from saved
// times and leaves the claimable amount in gem, which ClaimRewardIdle pays out before restarting
// those times. Gem changes lead to a fresh check of the HUD mark. The tables are fetched again
// wherever they were not yet available.
void PlaySound(int id) {
  if (AudioService* audio = AudioService::instance) audio->PlaySound(id);
}

// A gem amount rounded to 3 decimals, halves to even, without trailing zeros (1.5, 6, 0.125).
std::string GemText(float gem) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(gem));
  // The stripping takes 1.500 to 1.5, and 6.000 to 6. with a bare point, which the next step
  // removes.
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  // A tiny negative such as -0.0004 prints as -0.000 and is stripped down to -0.
  if (out == "-0") out = "0";
  return out;
}

}  // namespace

UIDecoController* UIDecoController::instance = nullptr;

void UIDecoController::Awake() { instance = this; }

void UIDecoController::OnDestroy() {
  idleTimer.Stop();
  // Another panel may have published itself since, so the pointer is cleared only while it still
  // names this one.
  if (instance == this) instance = nullptr;
}

void UIDecoController::Start() {
  dataManager = DataManager::instance;
  BtnSelectDeco(0);
  platform::Handle<UIDecoController> self(this);
  idleTimer = platform::Engine::Current().timers.Every(
      1,
      [self] {
        if (UIDecoController* panel = self.Get()) panel->CaculatorGemIdleDecor();
      },
      gameObject());
  // Fills the gauge now, as the timer's own first step is a second away.
  CaculatorGemIdleDecor();
  CheckNotiDeco();
}

void UIDecoController::OnEnable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RegisterListener(Observer::EventID::OnShowUIDeco,
                       Observer::Callback::Bind(this, &UIDecoController::OnShowUIDeco));
  bus.RegisterListener(Observer::EventID::OnChangeGem, Observer::Callback::Bind(this, &UIDecoController::OnChangeGem));
  // The lambda holds a bare this, so the returned id must be kept for OnDisable to remove the
  // handler.
  stateHandler =
      GameStateManager::AddHandler([this](GameState current, GameState, const std::any&) { OnStateChanged(current); });
}

void UIDecoController::OnDisable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RemoveListener(Observer::EventID::OnShowUIDeco, Observer::Callback::Bind(this, &UIDecoController::OnShowUIDeco));
  bus.RemoveListener(Observer::EventID::OnChangeGem, Observer::Callback::Bind(this, &UIDecoController::OnChangeGem));
  GameStateManager::RemoveHandler(stateHandler);
  stateHandler = -1;
}

void UIDecoController::OnStateChanged(GameState current) {
  if (current == GameState::LoadMain || current == GameState::SceneFarm) {
    // Zero alpha only makes the panel invisible; the other two flags stop it from taking taps
    // meant for the farm.
    if (panelGroup) {
      panelGroup->alpha = 0;
      panelGroup->interactable = false;
      panelGroup->blocksRaycasts = false;
    }
  } else if (current == GameState::SceneDecorRoom) {
    if (panelGroup) {
      panelGroup->alpha = 1;
      panelGroup->interactable = true;
      panelGroup->blocksRaycasts = true;
    }
    // The cards of the room last shown are drawn again: levels, videos and gems may have changed
    // on the farm since.
    ShowList(idTab);
    OpenPopup();
  }
}

// Toggles the panel: the same call opens a closed list and closes an open one. Slides still
// running are killed first, or two tweens would pull the same position in opposite directions.
void UIDecoController::OpenPopup() {
  platform::GameObject* popup = tfPopupDeco.Get();
  platform::GameObject* group = tfGroupButtonDeco.Get();
  if (popup) platform::Tweens::Kill(popup->rectTransform());
  if (group) platform::Tweens::Kill(group->rectTransform());
  const bool opening = !isOpening;
  if (popup) platform::DOAnchorPosY(*popup->rectTransform(), opening ? 400.0f : -600.0f, 1);
  if (group) platform::DOAnchorPosY(*group->rectTransform(), opening ? 1100.0f : 600.0f, 1);
  // Flips at the start of the slide, not at its end, so the camera view changes while the list is
  // still moving and a second tap reverses it at once.
  isOpening = opening;
  if (platform::GameObject* arrow = iconOpen.Get())
    arrow->transform().SetLocalEulerAngles({0, 0, opening ? 180.0f : 0.0f});
  PlaySound(opening ? 4 : 3);
}

// Both button sets stay active and are shown or hidden by scale, 1 or 0. An index outside the tabs
// would leave every tab unchosen and the list empty.
void UIDecoController::BtnSelectDeco(int idDeco) {
  idTab = idDeco;
  ShowList(idDeco);
  for (int i = 0; i < kRoomTabs; ++i) {
    const bool chosen = i == idDeco;
    if (platform::GameObject* on = btnSelect[static_cast<size_t>(i)].Get())
      on->transform().localScale = platform::Vector3(chosen ? 1.0f : 0.0f);
    if (platform::GameObject* off = btnUnSelect[static_cast<size_t>(i)].Get())
      off->transform().localScale = platform::Vector3(chosen ? 0.0f : 1.0f);
  }
  PlaySound(2);
}

void UIDecoController::OnShowUIDeco(const Observer::Payload& payload) {
  if (const int* room = payload.Get<int>()) ShowList(*room);
}

void UIDecoController::ShowList(int idDeco) {
  platform::GameObject* content = tfContent.Get();
  if (!content) return;
  // Switching the old cards off frees them for the pool, so the loop below can take them again. It
  // comes before the checks, so an unknown room shows an empty list and not the previous room's
  // cards.
  for (platform::GameObject* child : content->Children()) child->SetActive(false);
  if (!dataManager) dataManager = DataManager::instance;
  if (!dataManager) return;
  const auto& rooms = dataManager->DataDeco.listItemDeco;
  if (idDeco < 0 || idDeco >= static_cast<int>(rooms.size())) return;
  const ItemRoom& room = rooms[static_cast<size_t>(idDeco)];
  if (txtTitle) txtTitle->text = room.name;
  if (!ItemDeco) return;
  for (size_t number = 0; number < room.listDeco.size(); ++number) {
    platform::GameObject* card = SCR_Pool::GetFreeObject(*ItemDeco);
    card->SetParent(content, false);
    // Back to the end of the list, so the cards stand in the catalogue's order.
    card->SetSiblingIndex(content->childCount() - 1);
    card->transform().localScale = platform::Vector3(1);
    if (auto* item = card->GetComponent<ItemUIDeco>())
      item->Init(idDeco, static_cast<int>(number), room.listDeco[number]);
  }
}

// Works from saved times and adds nothing to the previous result, so late or missed ticks lose no
// gems. The gauge is blanked first and stays blank while there are no tables.
void UIDecoController::CaculatorGemIdleDecor() {
  if (!dataManager) dataManager = DataManager::instance;
  Income = IdleGemIncome::kBaseIncome;
  if (imgFillIdle) imgFillIdle->fillAmount = 0;
  if (txtTimeIdle) txtTimeIdle->text = "";
  if (!dataManager) return;
  const IdleGemIncome income = IdleGemIncome::Compute(dataManager->DataDeco);
  gem = income.gem;
  Income = income.Income;
  if (imgFillIdle) imgFillIdle->fillAmount = income.fill;
  if (txtTimeIdle) txtTimeIdle->text = income.full ? "MAX" : CurrencyManager::ConvertTime(income.seconds);
  if (txtRewardGem) txtRewardGem->text = "Reward: " + GemText(gem);
  if (txtIncome) txtIncome->text = "(" + TextForms::FloatText(Income) + "/min)";
}

void UIDecoController::ClaimRewardIdle() {
  if (imgFillIdle) imgFillIdle->fillAmount = 0;
  if (txtTimeIdle) txtTimeIdle->text = "";
  // Pays the amount of the last gauge step, the one on display, and keeps a copy because gem is
  // cleared before the icons are counted.
  const float claimed = gem;
  if (UIController::instance) UIController::instance->ChangeGem(claimed);
  PlayerPrefSave::SetTimeTotalIdleDeco(PlayerPrefSave::NowText());
  if (dataManager) {
    const auto& rooms = dataManager->DataDeco.listItemDeco;
    for (size_t id = 0; id < rooms.size(); ++id) {
      for (size_t number = 0; number < rooms[id].listDeco.size(); ++number) {
        // Owned items must restart together with the total period. With its old time kept, an item
        // would go on counting from its purchase, and the next tick would offer the same income
        // again.
        if (PlayerPrefSave::CheckOwnDeco(static_cast<int>(id), static_cast<int>(number)))
          PlayerPrefSave::SetTimeIdleDeco(static_cast<int>(id), static_cast<int>(number));
      }
    }
  }
  // What was claimed is gone from the gauge at once: a second tap before the next tick of the
  // gauge must not pay the same gems again.
  gem = 0;
  if (txtRewardGem) txtRewardGem->text = "Reward: 0";
  PlaySound(2);
  // Ten icons for ten gems or more; otherwise one per whole gem, and at least one.
  const int icons = claimed >= 10 ? 10 : std::min(9, std::max(1, static_cast<int>(claimed)));
  if (EffectService* effects = EffectService::instance) effects->SpawnIncomeUI(2, icons);
}

void UIDecoController::OnChangeGem(const Observer::Payload&) { CheckNotiDeco(); }

void UIDecoController::CheckNotiDeco() {
  platform::GameObject* mark = iconNotiDeco.Get();
  if (!mark) return;
  if (!dataManager) dataManager = DataManager::instance;
  bool affordable = false;
  if (dataManager) {
    const double gems = PlayerPrefSave::Gem();
    const auto& rooms = dataManager->DataDeco.listItemDeco;
    // The break below leaves only the inner loop; the affordable test here ends the outer one.
    for (size_t id = 0; id < rooms.size() && !affordable; ++id) {
      for (size_t number = 0; number < rooms[id].listDeco.size(); ++number) {
        // The price is compared whatever the kind (a video count for an Ads item), level aside.
        if (!PlayerPrefSave::CheckOwnDeco(static_cast<int>(id), static_cast<int>(number)) &&
            rooms[id].listDeco[number].price <= gems) {
          affordable = true;
          break;
        }
      }
    }
  }
  mark->SetActive(affordable);
}

// Does not touch the panel itself: OnStateChanged hides it on the LoadMain and SceneFarm states.
void UIDecoController::BackToFarm() {
  GameStateManager::SceneFarm();
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventClose_Decor();
  PlaySound(3);
}

}  // namespace Tillwick::DecoHouse
