// The fruit tree's rules: load, growth, its buttons, the tapping game and the fruits' collection.
#include "farm/TreeController.h"

#include <algorithm>

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/GemSpendGuard.h"
#include "core/PlayerPrefSave.h"
#include "core/SCR_Pool.h"
#include "core/UIController.h"
#include "farm/FieldController.h"
#include "farm/FinishPrice.h"
#include "farm/MessageUIAction.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/TweenSystem.h"
#include "platform/physics/Collider.h"

using Observer::EventID;
using platform::GameObject;

namespace {

void Post(EventID id, const Observer::Payload& payload = {}) {
  Observer::EventDispatcher::Instance().PostEvent(id, payload);
}

}  // namespace

// These texts go into the save and must match ParseStatusTree letter for letter. With "havest"
// spelled differently, a ripe tree already saved would be read as growing.
const char* StatusTreeName(StatusTree status) { return status == StatusTree::havest ? "havest" : "growing"; }

std::optional<StatusTree> ParseStatusTree(const std::string& text) {
  if (text == "growing") return StatusTree::growing;
  if (text == "havest") return StatusTree::havest;
  return std::nullopt;
}

// Without a data manager, or with an id outside the list, callers get a shared default record, so
// they can read fields such as `timeProduce` without a check. The id is used directly as the list
// index.
const ItemProduct& TreeController::Product() const {
  static const ItemProduct none;
  if (!dataManager) return none;
  const std::vector<ItemProduct>& list = dataManager->dataProduct.listProduct;
  if (idProduct < 0 || idProduct >= static_cast<int>(list.size())) return none;
  return list[static_cast<size_t>(idProduct)];
}

// The data manager must be set before loading, since a new tree takes its growing time from
// Product(). Fruits are hidden first because loading shows them only for a ripe tree.
void TreeController::Awake() {
  dataManager = DataManager::instance;
  ShowFruits(false);
  LoadSaveGame();
}

// No saved status means a new tree, which gets the whole growing time. A ripe one is restored
// without a countdown. Any other text counts as growing and resumes with the saved seconds.
void TreeController::LoadSaveGame() {
  const std::string saved = GetValueStringFollowPosition("statusTree", "");
  if (saved.empty()) {
    GrowTree(Product().timeProduce);
    return;
  }
  if (ParseStatusTree(saved).value_or(StatusTree::growing) == StatusTree::havest) {
    statusTree = StatusTree::havest;
    ShowFruits(true);
    if (GameObject* timer = objTimer.Get()) timer->SetActive(false);
    return;
  }
  // The time the game was closed does not count for trees.
  GrowTree(GetValueFloatFollowPosition("timeGrow", 0));
}

void TreeController::ShowFruits(bool shown) {
  for (const auto& handle : listFruitOnTree) {
    if (GameObject* fruit = handle.Get()) fruit->SetActive(shown);
  }
}

void TreeController::PostHide() { Post(EventID::OnShowUIAction, MessageUIAction{}); }

// `gemReduce` must be set before this call, because the gem button copies it as its count. The
// actions hold a handle instead of `this`, so a button pressed after the tree is gone does
// nothing.
void TreeController::PostSpeedUpButtons() {
  platform::Handle<TreeController> self(this);
  MessageUIAction gem;
  gem.isShow = true;
  gem.actionPlayer = AllActionPlayer::ReduceTimeFruitGem;
  gem.count = gemReduce;
  gem.action = [self] {
    if (TreeController* tree = self.Get()) tree->ReduceTimeByGem();
  };
  Post(EventID::OnShowUIAction, gem);
  MessageUIAction ads;
  ads.isShow = true;
  ads.actionPlayer = AllActionPlayer::ReduceTimeFruitAds;
  ads.action = [self] {
    if (TreeController* tree = self.Get()) tree->ReduceTimeByAds();
  };
  Post(EventID::OnShowUIAction, ads);
}

void TreeController::PostHarvestButton() {
  platform::Handle<TreeController> self(this);
  MessageUIAction harvest;
  harvest.isShow = true;
  harvest.isShowOne = true;
  harvest.actionPlayer = AllActionPlayer::HarvestTree;
  harvest.action = [self] {
    if (TreeController* tree = self.Get()) tree->ActionHarvest();
  };
  Post(EventID::OnShowUIAction, harvest);
}

// Starts a growing period for a new tree, a loaded one and a harvested one alike. `timeGrow` is
// the wait still left, which after a load can be shorter than the product's full time.
void TreeController::GrowTree(float timeGrow) {
  statusTree = StatusTree::growing;
  // The length goes to the save before the status: a game closed at once finds the whole wait.
  SaveFollowPosition("timeGrow", timeGrow);
  SaveFollowPosition("statusTree", std::string(StatusTreeName(statusTree)));
  if (GameObject* timer = objTimer.Get()) timer->SetActive(true);
  // Ends a countdown that may still be running, so that the old and the new one don't both act on
  // this tree.
  CountDownTime.Stop();
  platform::Handle<TreeController> self(this);
  StartCountDownTime(
      timeGrow,
      [self] {
        if (TreeController* tree = self.Get()) tree->Ripen();
      },
      nullptr,
      [self] {
        if (TreeController* tree = self.Get()) tree->GrowStep();
      });
  // The ring starts where the growth starts rather than where the last one ended.
  if (platform::WorldLabel* ring = imgTimer.Get()) {
    const float timeProduce = Product().timeProduce;
    // With 60 s to produce and 45 s left the ring starts at 0.25. The lower bound matters when the
    // saved wait exceeds the product's time: 80 s left of 60 would give a negative fill.
    ring->ringFill = timeProduce > 0 ? std::max(0.0f, (timeProduce - time) / timeProduce) : 0.0f;
    ring->text = CurrencyManager::ConvertTime(static_cast<int>(time));
  }
  // After a harvest the player is usually still at the tree, so no new trigger entry would bring
  // the buttons; they are replaced here, priced for the new wait.
  if (playerOnField) {
    PostHide();
    gemReduce = FinishPrice::Gems(time);
    PostSpeedUpButtons();
  }
}

// Saving the remaining seconds at each step is what lets LoadSaveGame resume the wait where it
// stopped.
void TreeController::GrowStep() {
  SaveFollowPosition("timeGrow", time);
  if (platform::WorldLabel* ring = imgTimer.Get()) {
    const float timeProduce = Product().timeProduce;
    ring->ringFill = timeProduce > 0 ? (timeProduce - time) / timeProduce : 1.0f;
    ring->text = CurrencyManager::ConvertTime(static_cast<int>(time));
  }
}

// The status is saved at once, so the next load shows the fruits and never looks at the leftover
// "timeGrow". A player already standing here gets the harvest button without leaving and coming
// back.
void TreeController::Ripen() {
  statusTree = StatusTree::havest;
  SaveFollowPosition("statusTree", std::string(StatusTreeName(statusTree)));
  ShowFruits(true);
  if (GameObject* timer = objTimer.Get()) timer->SetActive(false);
  if (playerOnField) PostHarvestButton();
}

// The farmer's action collider is filtered out, so switching it on or off doesn't count as
// arriving or leaving. The gem price is worked out from the time left at entry.
void TreeController::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer") || FieldController::IsActionCollider(other)) return;
  playerOnField = true;
  if (statusTree == StatusTree::havest) {
    PostHarvestButton();
  } else {
    PostHide();
    gemReduce = FinishPrice::Gems(time);
    PostSpeedUpButtons();
  }
}

void TreeController::OnTriggerExit(platform::Collider& other) {
  if (!other.CompareTag("MainPlayer") || FieldController::IsActionCollider(other)) return;
  playerOnField = false;
  // A ripe tree keeps its harvest button on screen.
  if (statusTree == StatusTree::growing) PostHide();
}

// Starts the tapping game but saves nothing: the status stays ripe until the last tap. A game
// closed halfway therefore loads with all the fruits back and no units credited.
void TreeController::ActionHarvest() {
  isActionHarvest = true;
  idHarvest = 0;
  const bool show = true;
  Post(EventID::OnShowUITree, show);
  if (GameObject* view = CameraView.Get()) view->SetActive(true);
  fruitTemp.clear();
}

void TreeController::Update() {
  if (isActionHarvest && platform::Input::PointerDown()) Tap();
}

// Tilts by 1 to 5 degrees, alternating sides, then swings back to zero rotation. The running tween
// is killed first so that two don't drive the same pivot.
void TreeController::Shake() {
  GameObject* shake = objShake.Get();
  rd = isLeft ? platform::Random::Range(-5.0f, -1.0f) : platform::Random::Range(1.0f, 5.0f);
  isLeft = !isLeft;
  if (!shake) return;
  platform::Transform& pivot = shake->transform();
  platform::Tweens::Kill(&pivot);
  const platform::Vector3 to = pivot.localEulerAngles() + platform::Vector3(0, 0, rd);
  platform::DOLocalRotate(pivot, to, 0.3f)->OnComplete([&pivot] {
    platform::DOLocalRotate(pivot, platform::Vector3(0, 0, 0), 0.1f);
  });
}

// Each tap shakes the tree, but one within `timeTap` seconds of the last counted tap does nothing
// more. With three fruits, counted taps one to three each pick a fruit and the fourth ends the
// game.
void TreeController::Tap() {
  Shake();
  const float now = platform::Time::time();
  if (now - timeTemp <= timeTap) return;
  timeTemp = now;
  if (idHarvest < FruitCount()) {
    // The hanging fruit is only hidden, so it can be shown again when the tree ripens; a pooled
    // copy takes its place and pose.
    GameObject* hanging = listFruitOnTree[static_cast<size_t>(idHarvest)].Get();
    GameObject* fruit = prefFruit ? SCR_Pool::GetFreeObject(*prefFruit) : nullptr;
    if (fruit && hanging) {
      fruit->transform().SetPosition(hanging->transform().position());
      fruit->transform().SetRotation(hanging->transform().rotation());
    }
    if (hanging) hanging->SetActive(false);
    if (fruit) fruitTemp.emplace_back(fruit);
    ++idHarvest;
    if (AudioService::instance) AudioService::instance->PlaySound(20);
    return;
  }
  // One tap after the last fruit ends the game.
  isActionHarvest = false;
  if (GameObject* view = CameraView.Get()) view->SetActive(false);
  // The units are credited in one go, before the collection effects, so the count doesn't depend
  // on the coroutine finishing.
  if (UIController::instance) UIController::instance->ChangeProduct(idProduct, static_cast<int>(fruitTemp.size()));
  // The list is passed by value: the next ActionHarvest clears `fruitTemp`, possibly while the
  // coroutine is still walking through its own copy.
  StartCoroutine(CollectFruits(fruitTemp));
  const bool show = false;
  Post(EventID::OnShowUITree, show);
  const float exp = Product().exp;
  Post(EventID::OnChangeExp, exp);
  GrowTree(Product().timeProduce);
}

// Purely visual: hides the picked copies one by one, 0.1 s apart, each with its effects. A copy
// that no longer exists is skipped without a wait.
platform::Routine TreeController::CollectFruits(std::vector<platform::Handle<GameObject>> fruits) {
  const int id = idProduct;
  for (const auto& handle : fruits) {
    GameObject* fruit = handle.Get();
    if (!fruit) continue;
    fruit->SetActive(false);
    const platform::Vector3 position = fruit->transform().position();
    if (EffectService* effects = EffectService::instance) {
      effects->SpawnFxProductOnUI(position, id);
      effects->SpawnFxExpOnUI(position);
      effects->SpawnFxTxtCount(position);
    }
    co_await platform::Wait(0.1);
  }
}

// The tree is looked up again inside the callback, as it may be gone by the time the spending goes
// through. Too few gems only shows a notice.
void TreeController::ReduceTimeByGem() {
  if (PlayerPrefSave::Gem() >= gemReduce) {
    platform::Handle<TreeController> self(this);
    GemSpendGuard::Spend(gemReduce, [self] {
      TreeController* tree = self.Get();
      if (!tree) return;
      if (UIController::instance) UIController::instance->ChangeGem(-tree->gemReduce);
      tree->time = 1;  // ripe on the next tick
    });
  } else {
    FieldController::ShowNoti(52);
  }
}

// Only the reward callback shortens the wait; the other one shows a notice and leaves the
// countdown as it is. Without an ad service the button does nothing.
void TreeController::ReduceTimeByAds() {
  if (!AdService::instance) return;
  platform::Handle<TreeController> self(this);
  AdService::instance->ShowReward(
      [self] {
        if (TreeController* tree = self.Get()) tree->time = 1;
      },
      [] { FieldController::ShowNoti(34); }, "reward tree");
}
