// A customer's visit: order, walk, bubble, patience, payment.
#include "progression/CustomerController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/DataManager.h"
#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/PlayerPrefSave.h"
#include "core/UIController.h"
#include "monetisation/RemoteConfigManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/WorldLabel.h"
#include "platform/physics/Collider.h"
#include "progression/CustomerManager.h"

using Observer::EventID;

namespace {

// Also the product's index in listProduct; DistributionOder looks its price and exp up at this
// position.
constexpr int kTutorialProduct = 8;  // the tutorial customer asks for eggs
constexpr int kTutorialCount = 2;
constexpr float kArrival = 1.0f;    // metres from a target that count as arrived
constexpr float kFxHeight = 10.0f;  // the happy, sad and refusing effects stand this high

// Compares the mesh name with each shape's name in turn; a name that matches none gives a sphere.
platform::ShapeKind ShapeOf(const std::string& mesh) {
  for (int kind = 0; kind < static_cast<int>(platform::ShapeKind::Count); ++kind) {
    const auto shape = static_cast<platform::ShapeKind>(kind);
    if (mesh == platform::ShapeKindName(shape)) return shape;
  }
  return platform::ShapeKind::Sphere;
}

// Text that is not seven characters long with a leading '#' gives white. "#FF8000" is read in base
// 16 after the '#', giving 0xFF8000.
platform::Color ColourOf(const std::string& hex) {
  if (hex.size() == 7 && hex[0] == '#') {
    return platform::Color::FromHex(static_cast<unsigned>(std::strtoul(hex.c_str() + 1, nullptr, 16)));
  }
  return platform::Color::FromHex(0xFFFFFF);
}

// Labels ignore their object's scale, so a shrunk bubble also fades its labels out.
void ScaleBubble(platform::GameObject* part, float scale) {
  if (!part) return;
  part->transform().localScale = platform::Vector3(scale);
  for (platform::WorldLabel* label : part->GetComponentsInChildren<platform::WorldLabel>(true)) {
    // There is no half-faded state: a scale of 0.5 still gives full opacity, and only 0 or less
    // hides the label.
    label->opacity = scale > 0 ? 1.0f : 0.0f;
  }
}

// DistributionOder divides production time by this factor, so a value of 2 halves the time and
// doubles the demand. Without a config the factor is 1 and the time stands as it is.
float ConfigTime() { return RemoteConfigManager::instance ? RemoteConfigManager::instance->Config_Time : 1.0f; }

}  // namespace

// Handles that are already set are kept; only empty ones are filled from this object's own
// components.
void CustomerController::Awake() {
  if (!agent) agent = platform::Handle<platform::NavMeshAgent>(GetComponent<platform::NavMeshAgent>());
  if (!anim) anim = platform::Handle<platform::Animator>(GetComponent<platform::Animator>());
  dataManager = DataManager::instance;
}

// Each registration here has its matching removal in OnDisable, so a copy that is reused does not
// pile up listeners.
void CustomerController::OnEnable() {
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RegisterListener(EventID::ViewCameraFollowName,
                       Observer::Callback::Bind(this, &CustomerController::ViewCameraFollowName));
  bus.RegisterListener(EventID::OnChangeProduct, Observer::Callback::Bind(this, &CustomerController::OnChangeProduct));
}

void CustomerController::OnDisable() {
  // Asked before Instance() is called, so that nothing is done when the dispatcher does not exist.
  if (!Observer::EventDispatcher::HasInstance()) return;
  auto& bus = Observer::EventDispatcher::Instance();
  bus.RemoveListener(EventID::ViewCameraFollowName,
                     Observer::Callback::Bind(this, &CustomerController::ViewCameraFollowName));
  bus.RemoveListener(EventID::OnChangeProduct, Observer::Callback::Bind(this, &CustomerController::OnChangeProduct));
}

void CustomerController::Start() {
  if (platform::Animator* animator = anim.Get()) animator->speed = 1.3f;
}

// The fields must be set before the status changes: DistributionOder sizes the order from tempX
// and ends by starting the walk to targetWait, all within the one call below.
void CustomerController::InitCustomer(platform::Transform* spawn, platform::Transform* wait, int counter) {
  tempX = counter == 0 ? 30.0f : counter == 1 ? 60.0f : 120.0f;
  targetSpawn = platform::Handle<platform::Transform>(spawn);
  targetWait = platform::Handle<platform::Transform>(wait);
  // A fresh material list of the same length: the skin stays, the clothes change.
  if (meshChar.size() > 1 && !Mat_Random.empty()) {
    if (platform::Look* clothes = meshChar[1].Get()) {
      clothes->color = Mat_Random[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(Mat_Random.size())))];
    }
  }
  ChangeStatusCustomer(StatusCustomer::DistributionOder);
  nameChar = dataManager ? dataManager->RandomName() : std::string();
}

// Stores the status, then runs what entering it requires. Two statuses do not last:
// DistributionOder goes on to Move once the order is drawn, and Pay goes on to GoHome, so the call
// returns with the later status in place. Update makes the step from Move to WaitOder on arrival.
void CustomerController::ChangeStatusCustomer(StatusCustomer status) {
  // Set before the actions below, so that a stock event arriving during payment finds the customer
  // no longer waiting and does not show the bubble again.
  currentStatusCustomer = status;
  platform::Animator* animator = anim.Get();
  switch (status) {
    case StatusCustomer::DistributionOder:
      HideBubble();
      DistributionOder();
      break;
    case StatusCustomer::Move:
      HideBubble();
      if (animator) animator->SetTrigger("move");
      if (platform::Transform* spot = targetWait.Get()) WalkTo(spot->position());
      break;
    case StatusCustomer::WaitOder:
      if (animator) animator->SetTrigger("idle");
      // Bound to the customer's life only: a customer back in the pool has no timer running.
      disposable = platform::Engine::Current().timers.After(
          TimeWait, [this] { OnTimeWaitEnd(); }, gameObject());
      // Relies on completeOder, which RefreshBubble has kept up to date during the walk.
      ShowBubble();
      break;
    case StatusCustomer::Pay: {
      HideBubble();
      UIController* wallet = UIController::instance;
      if (wallet) {
        // The negative count takes the delivered goods out of the stock.
        for (const ItemOderNeed& line : oder.ProductNeed) wallet->ChangeProduct(line.idProduct, -line.countNeed);
        wallet->ChangeGold(oder.gold);
      }
      const float exp = oder.exp;
      Observer::PostEvent(this, EventID::OnChangeExp, exp);
      if (EffectService* effects = EffectService::instance) effects->SpawnIncomeTextUI(0, oder.gold, false);
      const MessageMission progress{7, 1};
      Observer::PostEvent(this, EventID::OnUpdateMission, progress);
      if (animator) animator->SetTrigger("movehappy");
      // Nested call: it starts the walk home before the effect is spawned and before control
      // returns to SellProduct.
      ChangeStatusCustomer(StatusCustomer::GoHome);
      SpawnFx(2);
      break;
    }
    // Sets no animation trigger of its own. The caller picks the mood first: "movehappy" after a
    // sale, "movesad" after a refusal or when patience runs out.
    case StatusCustomer::GoHome:
      HideBubble();
      if (platform::Transform* home = targetSpawn.Get()) WalkTo(home->position());
      break;
  }
}

// Draws a number between 0 and the sum of the percents and takes the first candidate whose running
// sum reaches it. With percents 20, 30 and 50 and a draw of 45, the sums are 20 and then 50, so
// the second is taken. The percents need not add up to 100.
int CustomerController::idProductRandom(std::vector<const ItemProduct*>& candidates) {
  float total = 0;
  for (const ItemProduct* product : candidates) total += product->percent;
  const float drawn = platform::Random::Range(0.0f, total);
  double sum = 0;
  for (auto it = candidates.begin(); it != candidates.end(); ++it) {
    sum += (*it)->percent;
    if (sum >= drawn) {
      // The index comes from pointer distance, so the candidates must point into
      // dataProduct.listProduct itself, not at copies. It has to be worked out before the erase,
      // which invalidates the iterator.
      const int id = dataManager ? static_cast<int>(*it - dataManager->dataProduct.listProduct.data()) : 0;
      candidates.erase(it);
      return id;
    }
  }
  return 0;
}

// Builds the order, its reward and the patience, then sends the customer off. It is reached
// through ChangeStatusCustomer and relies on InitCustomer having set tempX and both targets.
void CustomerController::DistributionOder() {
  // Second chance to find the tables, in case they did not exist yet when Awake ran.
  if (!dataManager) dataManager = DataManager::instance;
  const std::vector<ItemProduct>* catalogue = dataManager ? &dataManager->dataProduct.listProduct : nullptr;
  // Rebuilt for each order, because the draw removes its pick from the list and the level may have
  // risen since.
  productUnlocked.clear();
  const int level = PlayerPrefSave::LevelCurrent();
  if (catalogue) {
    for (const ItemProduct& product : *catalogue) {
      if (product.levelUnlock <= level) productUnlocked.push_back(&product);
    }
  }
  oder.ProductNeed.clear();  // keeps its room for the next order
  float gold = 0, exp = 0;
  // During the tutorial the order is fixed and neither the level nor the random draw matters. If
  // the catalogue is too short to hold the product, the order still asks for it but pays nothing.
  if (PlayerPrefSave::IdMissionCurrent() < 8) {
    oder.ProductNeed.push_back({kTutorialProduct, 0, kTutorialCount});
    if (catalogue && catalogue->size() > static_cast<size_t>(kTutorialProduct)) {
      const ItemProduct& egg = (*catalogue)[kTutorialProduct];
      // The reward is one and a half times the price: at a price of 10, two pieces pay 10 * 2 *
      // 1.5 = 30.
      gold = egg.price * kTutorialCount * 1.5f;
      exp = egg.exp * kTutorialCount * 0.5f;
    }
  } else if (catalogue && !catalogue->empty()) {
    const float r = platform::Random::Range(0.5f, 1.0f);
    const int id = idProductRandom(productUnlocked);
    const ItemProduct& product = (*catalogue)[static_cast<size_t>(id)];
    // Pieces made per second, with the production time shortened by the config factor.
    const double perSecond = product.Quantity / (product.timeProduce / ConfigTime());
    // Asks for half to all of what could be made in the demand window, rounded up. With a window
    // of 60 s, 2 pieces per 20 s and r = 0.75, that is 0.75 * 60 * 0.1 = 4.5, so 5 pieces.
    double count = std::ceil(r * (tempX * perSecond));
    // A product without a quantity asks for the least; one made in no time for the most.
    if (std::isnan(count)) count = 1;
    // The clamp comes before the cast because an infinite or huge count does not fit an int. It
    // would let a NaN through, which is why that is dealt with first.
    const int countNeed = static_cast<int>(std::clamp(count, 1.0, 1000.0));
    oder.ProductNeed.push_back({id, 0, countNeed});
    gold += product.price * countNeed * 1.5f;
    exp += product.exp * countNeed * 0.5f;
  }
  // Halves go to the even neighbour (the default rounding mode).
  oder.exp = std::nearbyint(exp);
  oder.gold = gold;
  // Three minutes of patience per order line; the timer started in WaitOder uses it.
  TimeWait = 180.0f * static_cast<float>(oder.ProductNeed.size());
  // Must follow the filling of ProductNeed, so that the rows and completeOder belong to the new
  // order and not to this copy's last visit.
  RefreshBubble();
  ChangeStatusCustomer(StatusCustomer::Move);
}

// Stock equal to the need is enough, and an order without lines counts as complete.
bool CustomerController::CheckCompleteOder() const {
  for (const ItemOderNeed& line : oder.ProductNeed) {
    if (PlayerPrefSave::GetTotalProduct(line.idProduct) < line.countNeed) return false;
  }
  return true;
}

void CustomerController::RefreshBubble() {
  // Set ahead of the early return, so that ShowBubble and the sale mark stay right even without a
  // list object.
  completeOder = CheckCompleteOder();
  platform::GameObject* list = objListMaterial.Get();
  if (!list) return;
  const std::vector<ItemProduct>* catalogue = dataManager ? &dataManager->dataProduct.listProduct : nullptr;
  for (int i = 0; i < list->childCount(); ++i) {
    platform::GameObject* row = list->GetChild(i);
    // Rows are reused between orders, so those beyond the last line are switched off.
    if (static_cast<size_t>(i) >= oder.ProductNeed.size()) {
      row->SetActive(false);
      continue;
    }
    row->SetActive(true);
    const ItemOderNeed& line = oder.ProductNeed[static_cast<size_t>(i)];
    // The cast turns a negative id into a huge number, so this one comparison rejects ids off
    // either end.
    if (row->childCount() > 0 && catalogue && static_cast<size_t>(line.idProduct) < catalogue->size()) {
      // The bubble's icon is the product's small model.
      if (platform::Look* icon = row->GetChild(0)->GetComponent<platform::Look>()) {
        const ItemProduct& product = (*catalogue)[static_cast<size_t>(line.idProduct)];
        icon->shape = ShapeOf(product.mesh);
        icon->color = ColourOf(product.mat_product);
      }
    }
    if (row->childCount() > 1) {
      if (platform::WorldLabel* text = row->GetChild(1)->GetComponent<platform::WorldLabel>()) {
        const int stock = PlayerPrefSave::GetTotalProduct(line.idProduct);
        text->text = std::to_string(stock) + "/" + std::to_string(line.countNeed);
        text->color = stock < line.countNeed ? colorNotEnough : colorEnough;
        if (catalogue && static_cast<size_t>(line.idProduct) < catalogue->size())
          text->icon = (*catalogue)[static_cast<size_t>(line.idProduct)].icon;
      }
    }
  }
  // The mark that the order is covered still says what it is: each product with its amount.
  platform::GameObject* mark = objNotiComplete.Get();
  if (!mark) return;
  for (int i = 0; i < mark->childCount(); ++i) {
    platform::GameObject* row = mark->GetChild(i);
    const bool used = static_cast<size_t>(i) < oder.ProductNeed.size();
    row->SetActive(used);
    if (!used || row->childCount() < 2) continue;
    platform::WorldLabel* text = row->GetChild(1)->GetComponent<platform::WorldLabel>();
    if (!text) continue;
    const ItemOderNeed& line = oder.ProductNeed[static_cast<size_t>(i)];
    text->text = std::to_string(line.countNeed) + " \u2713";
    if (catalogue && static_cast<size_t>(line.idProduct) < catalogue->size())
      text->icon = (*catalogue)[static_cast<size_t>(line.idProduct)].icon;
  }
}

// Exactly one of the two parts is switched on. Call RefreshBubble first if the stock or the order
// has changed.
void CustomerController::ShowBubble() {
  if (platform::GameObject* mark = objNotiComplete.Get()) mark->SetActive(completeOder);
  if (platform::GameObject* list = objListMaterial.Get()) list->SetActive(!completeOder);
}

void CustomerController::HideBubble() {
  if (platform::GameObject* mark = objNotiComplete.Get()) mark->SetActive(false);
  if (platform::GameObject* list = objListMaterial.Get()) list->SetActive(false);
}

// Refreshes in every status, so the bubble is already right on arrival, but shows it only while
// waiting; in the other statuses it has to stay hidden.
void CustomerController::OnChangeProduct(const Observer::Payload&) {
  RefreshBubble();
  if (currentStatusCustomer == StatusCustomer::WaitOder) ShowBubble();
}

void CustomerController::ViewCameraFollowName(const Observer::Payload& payload) {
  const std::string* name = payload.Get<std::string>();
  // Each listening customer receives the event, and only the one whose object bears the name
  // reacts. CustomerManager gives the names, such as "customer0".
  if (!name || *name != gameObject()->name) return;
  if (CameraService* camera = CameraService::instance) camera->ViewTargetTutorial(transform());
}

void CustomerController::OnTriggerEnter(platform::Collider& other) {
  if (currentStatusCustomer != StatusCustomer::WaitOder || !other.gameObject()->CompareTag("MainPlayer")) return;
  CustomerController* self = this;
  Observer::PostEvent(this, EventID::OnShowUICustomer, self);
  // Shrunk instead of switched off: a stock change while the popup is open runs ShowBubble, which
  // switches parts on, and at scale 0 they still do not appear.
  ScaleBubble(objListMaterial.Get(), 0);
  ScaleBubble(objNotiComplete.Get(), 0);
}

// Undoes the shrinking done in OnTriggerEnter. Nothing else in this class restores the scale, so a
// customer whose popup was opened needs this call before its bubble can be seen again.
void CustomerController::ClosePopup() {
  ScaleBubble(objListMaterial.Get(), 1);
  ScaleBubble(objNotiComplete.Get(), 1);
}

void CustomerController::SellProduct() {
  // Counts the stock afresh at the moment of the sale instead of relying on completeOder.
  if (CheckCompleteOder()) {
    ChangeStatusCustomer(StatusCustomer::Pay);
    if (AudioService* audio = AudioService::instance) audio->PlaySound(29);
  } else if (AudioService* audio = AudioService::instance) {
    audio->PlaySound(2);
  }
  // Even without a sale: the customer then waits at its spot until it is served or refused.
  disposable.Stop();
}

void CustomerController::Refuse() {
  if (platform::Animator* animator = anim.Get()) animator->SetTrigger("movesad");
  ChangeStatusCustomer(StatusCustomer::GoHome);
  SpawnFx(4);
  disposable.Stop();
}

// Does not look at the status. It relies on SellProduct and Refuse stopping the timer; otherwise a
// customer already served would turn sad on its way home.
void CustomerController::OnTimeWaitEnd() {
  if (platform::Animator* animator = anim.Get()) animator->SetTrigger("movesad");
  ChangeStatusCustomer(StatusCustomer::GoHome);
  SpawnFx(3);
}

void CustomerController::SpawnFx(int id) {
  if (EffectService* effects = EffectService::instance) {
    effects->SpawnFx(id, transform().position() + platform::Vector3(0, kFxHeight, 0), &transform());
  }
}

// Without an agent, or when the agent does not accept the destination, Steer moves the customer
// itself. The choice is made anew for each walk.
void CustomerController::WalkTo(const platform::Vector3& target) {
  platform::NavMeshAgent* walker = agent.Get();
  walkingStraight = !(walker && walker->SetDestination(target));
  straightTarget = target;
}

void CustomerController::Update() {
  const platform::Vector3 here = transform().position();
  switch (currentStatusCustomer) {
    case StatusCustomer::Move:
      if (platform::Transform* spot = targetWait.Get()) {
        if (glm::distance(here, spot->position()) <= kArrival) ChangeStatusCustomer(StatusCustomer::WaitOder);
      }
      break;
    case StatusCustomer::WaitOder:
      // timeTemp is not reset on arrival, so the first fidget can come in the first waiting frame;
      // later ones are more than timeDelay seconds apart.
      if (platform::Time::time() - timeTemp > timeDelay) {
        timeTemp = platform::Time::time();
        const int k = platform::Random::Range(0, 3);
        if (platform::Animator* animator = anim.Get()) {
          // k is 0, 1 or 2, which gives "rd" the values 0, 0.5 and 1.
          animator->SetFloat("rd", k * 0.5f);
          animator->SetTrigger("actionrd");
        }
      }
      break;
    case StatusCustomer::GoHome:
      if (platform::Transform* home = targetSpawn.Get()) {
        if (glm::distance(here, home->position()) <= kArrival) {
          // The manager must let go of the customer and its spot before the object goes to sleep,
          // since an inactive copy counts as free for the next spawn.
          if (CustomerManager* manager = CustomerManager::instance) manager->RemoveCustomer(gameObject());
          gameObject()->SetActive(false);
          // Skips Steer, as the customer is no longer on the farm.
          return;
        }
      }
      break;
    default: break;
  }
  Steer();
}

// Moves the customer only when it walks straight; with a path, the agent does the moving and just
// its acceleration is set here.
void CustomerController::Steer() {
  platform::NavMeshAgent* walker = agent.Get();
  if (walkingStraight) {
    // No mesh to walk on: head straight for the target at the agent's pace.
    if (currentStatusCustomer != StatusCustomer::Move && currentStatusCustomer != StatusCustomer::GoHome) return;
    platform::Vector3 ahead = straightTarget - transform().position();
    // Height is left out, so the customer keeps its own and does not tilt towards the target.
    ahead.y = 0;
    const float distance = glm::length(ahead);
    // Already there; going on would divide by a distance of almost zero.
    if (distance < 1e-4f) return;
    // Never steps past the target: at 3.5 m/s and a 0.02 s frame the step is 0.07 m, but with 0.05
    // m left it is 0.05 m.
    const float step = std::min(distance, (walker ? walker->speed : 3.5f) * platform::Time::deltaTime());
    transform().SetPosition(transform().position() + ahead / distance * step);
    // With x first and z second, a target along +z gives a turn of 0 degrees and one along +x
    // gives 90.
    transform().SetRotation(platform::EulerDegrees({0, glm::degrees(std::atan2(ahead.x, ahead.z)), 0}));
    return;
  }
  if (!walker || !walker->hasPath() || walker->remainingDistance() < 0.5f) return;
  // The sharper the turn ahead, the harder the customer accelerates into it.
  const platform::Vector3 facing = transform().forward();
  const platform::Vector3 ahead = walker->steeringTarget() - transform().position();
  const double lengths = std::sqrt(static_cast<double>(glm::dot(facing, facing)) * glm::dot(ahead, ahead));
  float angle = 0;
  if (lengths >= 1e-15) {
    // Rounding can push the cosine slightly beyond 1, where acos gives NaN.
    const double cosine = std::clamp(glm::dot(facing, ahead) / lengths, -1.0, 1.0);
    angle = static_cast<float>(std::acos(cosine) * 57.29578);
  }
  // At a speed of 3.5, a target at a right angle gives 90 * 3.5 = 315, and one dead ahead gives 0.
  walker->acceleration = angle * walker->speed;
}
