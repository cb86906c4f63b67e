// The effect service for tests: every call recorded in order, with its arguments and game time.
#pragma once

#include <string>
#include <vector>

#include "core/GameServices.h"
#include "platform/Engine.h"
#include "platform/Transform.h"

class FakeEffects : public EffectService {
 public:
  struct Call {
    std::string op;  // product, gem, productOnUI, expOnUI, gemOnUI, txtCount, gold, income, incomeText, fx, feed
    int id = -1;     // product, slot, food or income type; -1 when the call has none
    platform::Vector3 pos{0, 0, 0};       // the point, or the target node's position
    platform::Transform* node = nullptr;  // target, parent or start node
    double amount = 0;                    // income totals, feed counts, coin flight times
    double time = 0;                      // game time of the call
  };
  std::vector<Call> calls;

  // "op" or "op id" per call, in order: {"productOnUI 6", "expOnUI", "txtCount"}.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Call& call : calls) names.push_back(call.id < 0 ? call.op : call.op + " " + std::to_string(call.id));
    return names;
  }
  std::vector<Call> Of(const std::string& op) const {
    std::vector<Call> found;
    for (const Call& call : calls) {
      if (call.op == op) found.push_back(call);
    }
    return found;
  }
  int Count(const std::string& op) const { return static_cast<int>(Of(op).size()); }
  void Clear() { calls.clear(); }

  void SpawnFxProduct(int idProduct, platform::Transform& target) override {
    Note("product", idProduct, target.position(), &target);
  }
  void SpawnFxGem(platform::Transform& target) override { Note("gem", -1, target.position(), &target); }
  void SpawnFxProductOnUI(const platform::Vector3& pos, int idProduct) override { Note("productOnUI", idProduct, pos); }
  void SpawnFxExpOnUI(const platform::Vector3& pos) override { Note("expOnUI", -1, pos); }
  void SpawnFxGemOnUI(const platform::Vector3& pos) override { Note("gemOnUI", -1, pos); }
  void SpawnFxTxtCount(const platform::Vector3& pos) override { Note("txtCount", -1, pos); }
  void SpawnGold(platform::Transform& posStart, platform::Transform& posEnd, float timeMove) override {
    Note("gold", -1, posEnd.position(), &posStart, timeMove);
  }
  void SpawnIncomeUI(int type, int total) override { Note("income", type, {0, 0, 0}, nullptr, total); }
  void SpawnIncomeTextUI(int type, double total, bool) override { Note("incomeText", type, {0, 0, 0}, nullptr, total); }
  void SpawnFx(int id, const platform::Vector3& pos, platform::Transform* parent) override {
    Note("fx", id, pos, parent);
  }
  void SpawnFxAnimalFeed(int idFood, const platform::Vector3& pos, int count) override {
    Note("feed", idFood, pos, nullptr, count);
  }

 private:
  void Note(const char* op, int id, const platform::Vector3& pos, platform::Transform* node = nullptr,
            double amount = 0) {
    calls.push_back({op, id, pos, node, amount, platform::Engine::Current().time.time});
  }
};
