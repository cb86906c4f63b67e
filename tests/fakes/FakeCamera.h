// The camera service for tests: what was looked at, in order.
#pragma once

#include <string>
#include <vector>

#include "core/GameServices.h"
#include "platform/Transform.h"

class FakeCamera : public CameraService {
 public:
  std::vector<platform::Transform*> viewed;  // each ViewTarget target
  int hides = 0;                             // HideTarget calls
  // The facility and tutorial views in order: "ViewTarget StorageHouse", "HideTarget",
  // "Tutorial OderHouse", "Zoom" (customer close-ups are kept apart, below).
  std::vector<std::string> calls;
  std::vector<platform::Transform*> customers;  // each ViewTargetCustomer target
  int customerHides = 0;

  void ViewTarget(platform::Transform& target) override {
    viewed.push_back(&target);
    calls.push_back("ViewTarget " + target.name());
  }
  void HideTarget() override {
    ++hides;
    calls.push_back("HideTarget");
  }
  void ViewTargetCustomer(platform::Transform& target) override { customers.push_back(&target); }
  void HideTargetCustomer() override { ++customerHides; }
  void ViewTargetTutorial(platform::Transform& target) override { calls.push_back("Tutorial " + target.name()); }
  void ZoomCamera() override { calls.push_back("Zoom"); }
};
