// The main HUD: wallet, level and experience, the farm's buttons, notification marks and the
// groups of HUD objects switched for loading, each scene, open panels and the tutorial.
#pragma once

#include <vector>

#include "core/EventID.h"
#include "core/GameServices.h"
#include "core/Payload.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BaseUI;
class DataManager;

// Lives on the start-up scene's canvas for the whole run. The experience rule runs here: every
// OnChangeExp adds the gain (times the experience booster) and may raise the level by one.
class UIMain : public platform::Behaviour, public HudService {
 public:
  using Group = std::vector<platform::Handle<platform::GameObject>>;

  static UIMain* instance;

  BaseUI* popup = nullptr;
  DataManager* dataManager = nullptr;
  platform::Text* txtGold = nullptr;
  platform::Text* txtGem = nullptr;
  platform::Text* txtLevel = nullptr;
  platform::Text* txtExpLevel = nullptr;
  platform::Image* imgFillLevel = nullptr;
  // The storage button (it carries a BaseUI that pops when products fly into it).
  platform::Handle<platform::GameObject> storeHouse;
  // Where experience, gem and gold effects fly to.
  platform::Handle<platform::GameObject> iconExp, iconGem, iconGold;
  Group AllButtonUI;    // hidden while the loading screen shows
  Group UIFarm;         // shown when the farm has loaded
  Group UIDecor;        // shown when the decoration house has loaded
  Group OffUIMachine;   // hidden while a facility panel is open
  Group AllUITutorial;  // shown only once the tutorial is over
  platform::Handle<platform::GameObject> iconNotiStorage;
  // The order-board mark (the HudService's iconNotiOder()).
  platform::Handle<platform::GameObject> markNotiOder;
  platform::Handle<platform::GameObject> iconNotiSpin;
  platform::Handle<platform::GameObject> iconNotiDeco;
  // Countdown badge shown before an interstitial: child 0 a text, child 1 a filled image.
  platform::Handle<platform::GameObject> objTimeReady;

  // Creation: registers itself as the HUD service.
  void Awake() override;
  // First frame: the wallet texts and the experience rule with 0 (promotes a stored surplus).
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnChangeGold(const Observer::Payload& payload);
  void OnChangeGem(const Observer::Payload& payload);
  // Payload: the experience just earned (float), before the booster.
  void OnChangeExp(const Observer::Payload& payload);
  void OnChangeMainUI(const Observer::Payload& payload);
  void OnChangeProduct(const Observer::Payload& payload);
  void OnChangeTutorial(const Observer::Payload& payload);
  void OnShowLoading(const Observer::Payload& payload);
  void OnAnimationEndLoading(const Observer::Payload& payload);

  // Ignored during the first five missions.
  void OnOffUIMachine(bool isStatus) override;
  platform::GameObject* iconNotiOder() override { return markNotiOder.Get(); }

  void BtnZoom();
  void btnDeco();

 private:
  using Handler = void (UIMain::*)(const Observer::Payload&);
  void Listen(bool on, Observer::EventID id, Handler handler);
  static void SetGroup(const Group& group, bool show);
};
