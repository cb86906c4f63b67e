// One customer: its order, its walk on the navigation mesh, its bubble and its patience.
#pragma once

#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "core/Payload.h"
#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Look.h"
#include "platform/Math.h"
#include "platform/Timers.h"
#include "platform/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "progression/Oder.h"
#include "progression/StatusCustomer.h"

class DataManager;

// A pooled townsperson. The manager hands it a spawn point and a waiting spot; it draws an
// order, walks to the spot, waits there with its bubble until the player sells to it, refuses
// it or its patience runs out, then walks home and goes back to the pool.
class CustomerController : public platform::Behaviour {
 public:
  // Clothing colours to choose from.
  std::vector<platform::Color> Mat_Random;
  // The body's material slots: 0 the skin, 1 the clothes (replaced by a random colour).
  std::vector<platform::Handle<platform::Look>> meshChar;
  platform::Handle<platform::NavMeshAgent> agent;
  platform::Handle<platform::Animator> anim;
  StatusCustomer currentStatusCustomer = StatusCustomer::DistributionOder;
  Oder oder;
  DataManager* dataManager = nullptr;
  std::vector<const ItemProduct*> productUnlocked;
  platform::Handle<platform::Transform> targetSpawn, targetWait;
  float TimeWait = 180;
  platform::TimerHandle disposable;
  std::string nameChar;
  platform::Handle<platform::GameObject> objNotiComplete;
  // Child i is line i: its child 0 the product icon, child 1 the stock-over-need label.
  platform::Handle<platform::GameObject> objListMaterial;
  bool completeOder = false;
  // Demand window in seconds: 30, 60 or 120.
  float tempX = 0;
  platform::Color colorNotEnough = platform::Color::FromHex(0xD9534F);
  platform::Color colorEnough = platform::Color::FromHex(0x5CB85C);
  float timeTemp = 0;
  float timeDelay = 3;

  // Runs once, when the first copy wakes: takes its agent, animator and the data tables.
  void Awake() override;
  // Runs each time the copy comes out of the pool: listens to the camera and stock events.
  void OnEnable() override;
  // Runs when it goes back to the pool: stops listening.
  void OnDisable() override;
  // Runs before its first frame: the walk plays a little faster than authored.
  void Start() override;
  // Runs every frame: arrival checks, idle fidgets and the turning acceleration.
  void Update() override;
  // Physics step: the player walking up to a waiting customer opens the popup.
  void OnTriggerEnter(platform::Collider& other) override;

  void InitCustomer(platform::Transform* spawn, platform::Transform* wait, int counter);
  void ChangeStatusCustomer(StatusCustomer status);
  void DistributionOder();
  void SellProduct();
  void Refuse();
  // The popup closed: the bubble comes back to full size.
  void ClosePopup();
  // Weighted draw over the candidates by their percent; removes and returns the catalogue
  // index of the one drawn, or 0 when there are no candidates.
  int idProductRandom(std::vector<const ItemProduct*>& candidates);

  void OnChangeProduct(const Observer::Payload& payload);
  void ViewCameraFollowName(const Observer::Payload& payload);

  // Every line of the order is covered by the stock.
  bool CheckCompleteOder() const;
  // Whether the customer walks straight because the farm has no navigation mesh.
  bool WalksWithoutMesh() const { return walkingStraight; }

 private:
  void OnTimeWaitEnd();
  void RefreshBubble();
  void ShowBubble();
  void HideBubble();
  void WalkTo(const platform::Vector3& target);
  void Steer();
  void SpawnFx(int id);

  bool walkingStraight = false;
  platform::Vector3 straightTarget{0, 0, 0};
};
