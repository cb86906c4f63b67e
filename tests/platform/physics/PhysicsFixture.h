// A fresh engine with the physics system plugged in and a loaded empty scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

class PhysicsFixture : public EngineFixture {
 protected:
  PhysicsFixture() : physics(engine.AddSystem(std::make_unique<platform::PhysicsSystem>())) {}

  // Runs frames of exactly one fixed step each.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(engine.time.fixedDeltaTime);
  }

  platform::PhysicsSystem& physics;
};

// Writes down every trigger callback its object receives, as "enter <other object's name>".
class TriggerLog : public platform::Behaviour {
 public:
  void OnTriggerEnter(platform::Collider& other) override { Note("enter", other); }
  void OnTriggerStay(platform::Collider& other) override { Note("stay", other); }
  void OnTriggerExit(platform::Collider& other) override { Note("exit", other); }
  void FixedUpdate() override { lines.push_back("fixed"); }

  int Count(const std::string& phase) const {
    int count = 0;
    for (const std::string& line : lines) count += line.rfind(phase + " ", 0) == 0;
    return count;
  }
  // The callbacks since the last call, fixed-step marks left out.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    for (const std::string& line : lines) {
      if (line != "fixed") taken.push_back(line);
    }
    lines.clear();
    return taken;
  }

  std::vector<std::string> lines;
  std::vector<std::string> tags;  // tag of the other side, per entry

 private:
  void Note(const char* phase, platform::Collider& other) {
    lines.push_back(std::string(phase) + " " + other.gameObject()->name);
    if (std::string(phase) == "enter") tags.push_back(other.tag());
  }
};
