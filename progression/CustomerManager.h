// The spawner of customers: spawn points, waiting spots and the customers on the farm.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "progression/PosWait.h"

// Every few seconds, from level 4 on, one customer comes from the pool while there is room:
// one at a time during the tutorial (placed straight on the first free spot), three afterwards.
class CustomerManager : public platform::Behaviour {
 public:
  static CustomerManager* instance;

  const platform::Template* prefCustomer = nullptr;
  // Customers built while the farm loads, undressed and asleep, so that none is built while the
  // farm runs. The first time one comes it is dressed (its colours drawn) and woken, exactly as a
  // copy of prefCustomer would be; after that it is reused as the pool reuses copies.
  struct CustomerAhead {
    platform::Handle<platform::GameObject> customer;
    bool dressed = false;
  };
  std::vector<CustomerAhead> customersAhead;
  void (*dressCustomer)(platform::GameObject* customer) = nullptr;
  std::vector<platform::Handle<platform::Transform>> posSpawn;
  std::vector<PosWait> ListPosWait;
  std::vector<platform::Handle<platform::GameObject>> customerControllers;
  int MaxCustomer = 3;
  // Spawn counter 0, 1, 2, 0, ...: it picks each customer's demand window.
  int tempX = 0;

  // Runs when the farm builds the manager: becomes the instance.
  void Awake() override { instance = this; }
  // Runs before the first frame: starts the spawn loop, which lasts as long as the manager.
  void Start() override;
  // Runs when the farm is torn down: stops being the instance.
  void OnDestroy() override;

  void SpawnCustomer();
  // Forgets the customer and frees the spot it had claimed.
  void RemoveCustomer(platform::GameObject* customer);

 private:
  platform::Routine SpawnLoop();
  platform::Transform* RandomSpawn() const;
  // An asleep customer built ahead (dressed now if it never came before), or a copy from the pool.
  platform::GameObject* FreeCustomer();
  // The free spots SpawnCustomer finds, kept for its room (it looks every ten seconds or so).
  std::vector<PosWait*> freeSpots;
};
