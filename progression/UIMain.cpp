// HUD texts, the experience rule and the switching of the HUD's groups.
#include "progression/UIMain.h"

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/PlayerPrefSave.h"
#include "core/SceneController.h"
#include "core/TextForms.h"
#include "farm/MessageUIAction.h"
#include "presentation/BaseUI.h"

// Mirrors saved progress onto the HUD and owns the rule that turns experience into levels. Change
// events arrive through listeners that exist while the object is active; wallet handlers ignore
// the payload and reread PlayerPrefSave, while OnChangeExp adds its payload, saves the result and
// may post OnLevelUp. The remaining handlers switch groups of objects for loading, scenes and the
// tutorial. Start calls the wallet and experience handlers itself to fill the texts.
UIMain* UIMain::instance = nullptr;

void UIMain::Awake() {
  instance = this;
  HudService::instance = this;
}

void UIMain::OnDestroy() {
  // Comparing first keeps a newer instance registered when an older one is destroyed after it.
  if (instance == this) instance = nullptr;
  if (HudService::instance == this) HudService::instance = nullptr;
}

void UIMain::Start() {
  popup = gameObject()->GetComponent<BaseUI>();
  dataManager = DataManager::instance;
  OnChangeGem({});
  OnChangeGold({});
  const float none = 0;
  OnChangeExp(none);
}

// Registering and removing share one helper, so both build the callback from the same object and
// method.
void UIMain::Listen(bool on, Observer::EventID id, Handler handler) {
  auto& bus = Observer::EventDispatcher::Instance();
  if (on)
    bus.RegisterListener(id, Observer::Callback::Bind(this, handler));
  else
    bus.RemoveListener(id, Observer::Callback::Bind(this, handler));
}

void UIMain::OnEnable() {
  using Observer::EventID;
  Listen(true, EventID::OnChangeGold, &UIMain::OnChangeGold);
  Listen(true, EventID::OnChangeGem, &UIMain::OnChangeGem);
  Listen(true, EventID::OnChangeExp, &UIMain::OnChangeExp);
  Listen(true, EventID::OnChangeMainUI, &UIMain::OnChangeMainUI);
  Listen(true, EventID::OnChangeProduct, &UIMain::OnChangeProduct);
  Listen(true, EventID::OnChangeTutorial, &UIMain::OnChangeTutorial);
  Listen(true, EventID::OnShowLoading, &UIMain::OnShowLoading);
  Listen(true, EventID::OnAnimationEndLoading, &UIMain::OnAnimationEndLoading);
}

void UIMain::OnDisable() {
  using Observer::EventID;
  // This list must mirror OnEnable; an event missing here would keep its listener after the HUD is
  // disabled.
  Listen(false, EventID::OnChangeGold, &UIMain::OnChangeGold);
  Listen(false, EventID::OnChangeGem, &UIMain::OnChangeGem);
  Listen(false, EventID::OnChangeExp, &UIMain::OnChangeExp);
  Listen(false, EventID::OnChangeMainUI, &UIMain::OnChangeMainUI);
  Listen(false, EventID::OnChangeProduct, &UIMain::OnChangeProduct);
  Listen(false, EventID::OnChangeTutorial, &UIMain::OnChangeTutorial);
  Listen(false, EventID::OnShowLoading, &UIMain::OnShowLoading);
  Listen(false, EventID::OnAnimationEndLoading, &UIMain::OnAnimationEndLoading);
}

void UIMain::SetGroup(const Group& group, bool show) {
  for (const auto& handle : group) {
    if (platform::GameObject* object = handle.Get()) object->SetActive(show);
  }
}

void UIMain::OnChangeGold(const Observer::Payload&) {
  if (txtGold) txtGold->text = CurrencyManager::Convert(PlayerPrefSave::Gold());
}

void UIMain::OnChangeGem(const Observer::Payload&) {
  if (txtGem) txtGem->text = CurrencyManager::Convert(PlayerPrefSave::Gem());
}

void UIMain::OnChangeExp(const Observer::Payload& payload) {
  if (!dataManager) dataManager = DataManager::instance;
  // Without a level table the method leaves before saving, so the gain is not added.
  if (!dataManager || dataManager->dataLevelUp.empty()) return;
  const float amount = payload.GetOr<float>(0);
  float need = dataManager->LevelRow(PlayerPrefSave::LevelCurrent()).expNeed;
  // The booster multiplies the gain, not the stored amount: 80 stored, gain 30 and factor 2 give
  // 140.
  float exp = PlayerPrefSave::ExpCurrent() + BoosterFactors::Exp() * amount;
  PlayerPrefSave::SetExpCurrent(exp);
  // One level at most per gain; a larger surplus waits for the next gain. The level the table's
  // last row leads to is the top: experience still gathers there, but no level comes after it.
  const int lastLevel = static_cast<int>(dataManager->dataLevelUp.size());
  // With 10 rows, level 9 can still rise to 10, but level 10 cannot rise. If 140 meets a need of
  // 100, 40 carries over.
  if (exp >= need && PlayerPrefSave::LevelCurrent() < lastLevel) {
    exp -= need;
    PlayerPrefSave::SetExpCurrent(exp);
    PlayerPrefSave::SetLevelCurrent(PlayerPrefSave::LevelCurrent() + 1);
    need = dataManager->LevelRow(PlayerPrefSave::LevelCurrent()).expNeed;
    // Experience and level are saved before this post because listeners such as UILevelUp and
    // OderHouse read the level from PlayerPrefSave.
    Observer::PostEvent(this, Observer::EventID::OnLevelUp);
  }
  // Read back after the event, so a change made by a listener is included in what is shown.
  exp = PlayerPrefSave::ExpCurrent();
  // The test prevents a division by zero; 40 of 160 fills a quarter. At the top level the ratio
  // can exceed 1.
  if (imgFillLevel) imgFillLevel->fillAmount = need > 0 ? exp / need : 0.0f;
  if (txtExpLevel) txtExpLevel->text = TextForms::FloatText(exp) + "/" + TextForms::FloatText(need);
  if (txtLevel) txtLevel->text = std::to_string(PlayerPrefSave::LevelCurrent());
}

void UIMain::OnChangeMainUI(const Observer::Payload& payload) {
  if (!popup) return;
  // A payload that holds no bool counts as false and hides the HUD.
  if (payload.GetOr<bool>(false))
    popup->ShowPopup(true);
  else
    popup->HidePopup(true);
}

void UIMain::OnChangeProduct(const Observer::Payload&) {
  if (platform::GameObject* mark = iconNotiStorage.Get()) mark->SetActive(true);
}

void UIMain::OnChangeTutorial(const Observer::Payload&) {
  // Mission 8 still hides this group; mission 9 is the first to show it.
  SetGroup(AllUITutorial, PlayerPrefSave::IdMissionCurrent() > 8);
}

void UIMain::OnShowLoading(const Observer::Payload& payload) {
  const MessageUILoading* message = payload.Get<MessageUILoading>();
  // Only the start of loading is handled here; OnAnimationEndLoading later brings back the group
  // of the loaded scene.
  if (message && message->isShow) SetGroup(AllButtonUI, false);
}

void UIMain::OnAnimationEndLoading(const Observer::Payload&) {
  const GameState state = GameStateManager::CurrentState();
  if (state == GameState::SceneFarm) {
    SetGroup(UIFarm, true);
    // Runs after UIFarm is shown, so an object in both groups ends up as the tutorial rule wants.
    OnChangeTutorial({});
  } else if (state == GameState::SceneDecorRoom) {
    SetGroup(UIDecor, true);
  }
}

void UIMain::OnOffUIMachine(bool isStatus) {
  // The early tutorial keeps its buttons whatever panel opens.
  if (PlayerPrefSave::IdMissionCurrent() < 5) return;
  // The value is passed straight on: false hides the group and true shows it. Mission 5 is the
  // first at which this takes effect.
  SetGroup(OffUIMachine, isStatus);
}

void UIMain::BtnZoom() {
  if (CameraService* camera = CameraService::instance) camera->ZoomCamera();
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventButton_Zoom();
}

void UIMain::btnDeco() {
  MessageUIAction message;
  message.isShow = false;
  // The request to hide the action UI goes out before the scene switch is started.
  Observer::PostEvent(this, Observer::EventID::OnShowUIAction, message);
  GameStateManager::SceneDecoRoom();
  if (AnalyticsService* analytics = AnalyticsService::instance) analytics->LogEventOpen_Decor();
}
