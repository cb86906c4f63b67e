// The effect service: every reward and feedback effect, drawn from the object pool.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/GameServices.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Template.h"

namespace platform {
class Canvas;
}
class ParticleLockAt;

// Products, gems and experience flying from the world to their HUD icons, rising count texts,
// reward cards flying to the wallet, UI particle streams drawn into an icon, coins jumping to a
// plot and the one-shot world effects. Every effect object comes from the pool and goes back by
// deactivating itself (or being deactivated here) when it is done; nothing is destroyed.
class EffectManager : public platform::Behaviour, public EffectService {
 public:
  static EffectManager* instance;
  static constexpr int kIncomeCap = 200;  // UI particles per SpawnIncomeUI call

  // Templates, set by the scene builder.
  const platform::Template* fxProduct = nullptr;      // world burst of a product (ParticleFlyUI)
  const platform::Template* fxGem = nullptr;          // world burst of gems (ParticleFlyUI)
  const platform::Template* fxProductOnUi = nullptr;  // UI picture to the storage (ItemFlyOnUI)
  const platform::Template* fxExpOnUi = nullptr;      // UI picture to the experience icon
  const platform::Template* fxGemOnUi = nullptr;      // UI picture to the gem icon
  const platform::Template* fxtxtCount = nullptr;     // rising count text (FxTxtCountFly)
  const platform::Template* fxRewardUI = nullptr;     // reward card: child 0 a text, child 1 a picture
  std::array<std::string, 3> icon{"icon_gold", "icon_exp", "icon_gem"};  // the card's picture by type
  const platform::Template* fxGold = nullptr;                            // coin jumping through the world
  ParticleLockAt* goldFxUI = nullptr;
  ParticleLockAt* expFxUI = nullptr;
  ParticleLockAt* gemFxUI = nullptr;
  // One-shot world effects: 0 unlock, 1 feeding, 2 happy, 3 sad, 4 refusing customer.
  std::vector<const platform::Template*> listFx;

  // The HUD widgets effects fly to, and where UI effects are placed.
  platform::Handle<platform::GameObject> storeHouse, iconExp, iconGem, iconGold;
  platform::Handle<platform::GameObject> canvas;  // the main UI canvas
  // Pictures flying from the world to the HUD join the flights layer, over the HUD and under the
  // popups; reward cards the top layer, over the popups they are usually paid from. Without a
  // layer they go straight under the canvas.
  platform::Handle<platform::GameObject> layerFlights;
  platform::Handle<platform::GameObject> layerUI;

  // Creation: becomes the effect service.
  void Awake() override;
  // First frame: the pool forgets copies of a previous scene.
  void Start() override;
  // Stops being the effect service.
  void OnDestroy() override;

  void SpawnFxProduct(int idProduct, platform::Transform& target) override;
  void SpawnFxGem(platform::Transform& target) override;
  void SpawnFxProductOnUI(const platform::Vector3& pos, int idProduct) override;
  void SpawnFxExpOnUI(const platform::Vector3& pos) override;
  void SpawnFxGemOnUI(const platform::Vector3& pos) override;
  void SpawnFxTxtCount(const platform::Vector3& pos) override;
  void SpawnGold(platform::Transform& posStart, platform::Transform& posEnd, float timeMove) override;
  void SpawnIncomeUI(int type, int total) override;
  void SpawnIncomeTextUI(int type, double total, bool animationAferAddCoin) override;
  void SpawnFx(int id, const platform::Vector3& pos, platform::Transform* parent) override;
  void SpawnFxAnimalFeed(int idFood, const platform::Vector3& pos, int count) override;

 private:
  // A pooled UI picture over the world point, flying to target; returns it for its picture.
  platform::GameObject* FlyOnUI(const platform::Template* source, const platform::Vector3& pos,
                                const platform::Handle<platform::GameObject>& target);
  platform::GameObject* UiLayer() const;
  platform::GameObject* FlightsLayer() const;
  const platform::Canvas* MainCanvas() const;
  // Deactivates the object after the delay unless it was reused meanwhile.
  void ReturnLater(platform::GameObject* object, double seconds);
  static void PunchIcon(platform::GameObject* iconObject);
};
