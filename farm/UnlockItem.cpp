// Locked plots: the level-gated sign, the stepwise payment and the unlock.
#include "farm/UnlockItem.h"

#include "core/CurrencyManager.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "farm/TreeGrowUp.h"
#include "platform/Engine.h"
#include "platform/WorldLabel.h"
#include "platform/physics/Collider.h"

namespace {

// Takes a plot from locked to owned. The saved preferences hold the ownership: IsUnlocked asks
// them each time, and CheckUnlock switches the scene objects to match. Awake settles the saved
// state first, then OnLevelUp chooses between the level label and the price label. Entering the
// trigger starts a timer whose PayStep takes gold off price until less than 1 is left; Unlock then
// saves the ownership and refreshes the scene. Leaving the trigger stops the timer.
platform::WorldLabel* LabelOf(platform::GameObject* sign, int child) {
  if (!sign || child >= sign->childCount()) return nullptr;
  return sign->GetChild(child)->GetComponent<platform::WorldLabel>();
}

void ShowChild(platform::GameObject* sign, int child, bool show) {
  if (sign && child < sign->childCount()) sign->GetChild(child)->SetActive(show);
}

int UnlockSound(TypeUnlock type) {
  switch (type) {
    case TypeUnlock::Factory: return 7;
    case TypeUnlock::Animal: return 5;
    case TypeUnlock::Field:
    case TypeUnlock::Tree: return 6;
  }
  // A value outside the enumerators leaves the switch and gets the same sound as Field and Tree.
  return 6;
}

}  // namespace

const std::string& UnlockItem::PlotName() const { return gameObject()->name; }

bool UnlockItem::IsUnlocked() const { return PlayerPrefSave::CheckUnlockItem(PlotName()); }

void UnlockItem::Awake() {
  // Has to come before CheckUnlock, which would otherwise still find this plot locked on a new
  // save.
  if (isTut) PlayerPrefSave::UnlockItem(PlotName());
  // Copied before the saved remainder replaces price, because Unlock reports the full cost. The
  // cast drops any fraction: 99.5 becomes 99.
  originPrice = static_cast<int>(price);
  collider = gameObject()->GetComponent<platform::Collider>();
  CheckUnlock();
  price = PlayerPrefSave::GetPrice(PlotName(), price);
  // Called directly once price holds the remainder, so the label shows what is still owed. The
  // handler ignores its payload, so an empty one will do.
  OnLevelUp({});
}

void UnlockItem::OnEnable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RegisterListener(Observer::EventID::OnLevelUp, Observer::Callback::Bind(this, &UnlockItem::OnLevelUp));
  bus.RegisterListener(Observer::EventID::ViewCameraFollowName,
                       Observer::Callback::Bind(this, &UnlockItem::ViewCameraFollowName));
}

void UnlockItem::OnDisable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RemoveListener(Observer::EventID::OnLevelUp, Observer::Callback::Bind(this, &UnlockItem::OnLevelUp));
  bus.RemoveListener(Observer::EventID::ViewCameraFollowName,
                     Observer::Callback::Bind(this, &UnlockItem::ViewCameraFollowName));
}

void UnlockItem::CheckUnlock() {
  const bool unlocked = IsUnlocked();
  // The collider is on only while the plot is locked; OnTriggerEnter checks the ownership again
  // itself.
  if (collider) collider->SetEnabled(!unlocked);
  if (platform::GameObject* sign = objLock.Get()) sign->SetActive(!unlocked);
  if (platform::GameObject* facility = objUnlock.Get()) facility->SetActive(unlocked);
  for (const auto& follow : listUnlockFollow) {
    if (platform::GameObject* object = follow.Get()) object->SetActive(unlocked);
  }
  for (const auto& follow : listLockFollow) {
    if (platform::GameObject* object = follow.Get()) object->SetActive(!unlocked);
  }
}

void UnlockItem::OnLevelUp(const Observer::Payload&) {
  const int level = PlayerPrefSave::LevelCurrent();
  platform::GameObject* sign = objLock.Get();
  // With levelUnlock 5, level 3 leaves the sign hidden, level 4 shows it with the required level,
  // and level 5 shows it with the price. The sign of an owned plot is not switched back on.
  if (level < levelUnlock) {
    ShowChild(sign, 1, false);
    ShowChild(sign, 2, true);
    if (platform::WorldLabel* levelText = LabelOf(sign, 2)) {
      std::string caption;
      if (LanguageManager* language = LanguageManager::instance) {
        levelText->outline = language->GetFontOutLine().outline;
        caption = language->GetValueLanguage(33);
      }
      levelText->text = caption + " " + std::to_string(levelUnlock);
    }
  } else {
    ShowChild(sign, 1, true);
    ShowChild(sign, 2, false);
    SetPriceText();
  }
  // A plot comes into view one level before it can be bought.
  if (sign && !IsUnlocked()) sign->SetActive(level >= levelUnlock - 1);
}

void UnlockItem::ViewCameraFollowName(const Observer::Payload& payload) {
  const std::string* target = payload.Get<std::string>();
  // Each enabled plot hears the request, so one that names another plot, or carries no string, is
  // ignored.
  if (!target || *target != PlotName()) return;
  if (CameraService* camera = CameraService::instance) camera->ViewTargetTutorial(transform());
}

void UnlockItem::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer")) return;
  if (IsUnlocked() || PlayerPrefSave::LevelCurrent() < levelUnlock) return;
  // Ends a timer left from an earlier entry, so that two never charge for the plot at once.
  disposable.Stop();
  disposable = platform::Engine::Current().timers.Every(
      0.1, [this] { PayStep(); }, gameObject());
}

void UnlockItem::OnTriggerExit(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer")) return;
  // Cleared on leaving, so the next visit can offer the reward again.
  isShowReward = false;
  disposable.Stop();
}

void UnlockItem::PayStep() {
  const float step = CurrencyManager::ReduceMoney(price, PlayerPrefSave::Gold());
  if (step > 0) {
    // If 70 is owed and the step is 30, price drops to 40 and the wallet gets a change of -30.
    // Without a UIController the saved gold is lowered directly.
    price -= step;
    if (UIController* wallet = UIController::instance)
      wallet->ChangeGold(-step);
    else
      PlayerPrefSave::SetGold(PlayerPrefSave::Gold() - step);
    if (EffectService* effects = EffectService::instance) {
      GameManager* manager = GameManager::instance;
      if (platform::Transform* player = manager ? manager->player.Get() : nullptr) {
        effects->SpawnGold(*player, transform(), 0.5f);
      }
    }
    if (AudioService* audio = AudioService::instance) audio->PlaySound(21);
    // price is a float, so a rest below 1 counts as paid: 0.4 left over still unlocks the plot.
    if (price < 1) {
      if (!IsUnlocked()) Unlock();
      disposable.Stop();
    }
  }
  // A step of 0 means nothing was taken. The event goes out once and the timer stops, so the
  // player has to step off and on again to go on paying.
  if (step == 0 && !isShowReward) {
    isShowReward = true;
    Observer::PostEvent(this, Observer::EventID::OnRewardGold);
    disposable.Stop();
  }
  SetPriceText();
  // Saved on each step, so gold already paid still counts when the player walks away halfway.
  PlayerPrefSave::SavePrice(PlotName(), price);
}

void UnlockItem::Unlock() {
  // The tutorial's hen house and bakery count for their missions when they are bought.
  if (PlotName() == "HenHouse") Observer::PostEvent(this, Observer::EventID::OnUpdateMission, MessageMission{2, 1});
  if (PlotName() == "Machine_Bakery") {
    Observer::PostEvent(this, Observer::EventID::OnUpdateMission, MessageMission{4, 1});
  }
  // Must come before CheckUnlock, which reads this saved state; the other way round the lock would
  // stay up.
  PlayerPrefSave::UnlockItem(PlotName());
  if (AudioService* audio = AudioService::instance) audio->PlaySound(UnlockSound(typeUnlock));
  CheckUnlock();
  for (const auto& follow : listLockFollow) {
    if (platform::GameObject* object = follow.Get()) object->SetActive(false);
  }
  if (AnalyticsService* analytics = AnalyticsService::instance) {
    // Uses originPrice because price has been paid down to less than 1 by now.
    analytics->LogEventUnlockFacilty(PlotName(), originPrice);
  }
  if (EffectService* effects = EffectService::instance) {
    platform::GameObject* plot = gameObject();
    // The effect appears at the plot's second child if there is one, otherwise at the plot itself.
    const platform::Vector3 at =
        plot->childCount() > 1 ? plot->GetChild(1)->transform().position() : transform().position();
    effects->SpawnFx(0, at, nullptr);
  }
  // The facility pops in.
  if (platform::GameObject* facility = objUnlock.Get()) {
    // CheckUnlock has already made the facility active here. Only one whose TreeGrowUp sets
    // isNeedCallFunction is scaled from this place.
    if (auto* grow = facility->GetComponent<TreeGrowUp>(); grow && grow->isNeedCallFunction) grow->ScaleFunction();
  }
}

void UnlockItem::SetPriceText() {
  if (platform::WorldLabel* priceText = LabelOf(objLock.Get(), 1)) priceText->text = CurrencyManager::Convert(price);
}
