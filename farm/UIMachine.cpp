// Opening and closing of the machine panel.
#include "farm/UIMachine.h"

#include "core/EventDispatcher.h"
#include "core/GameServices.h"
#include "core/LanguageManager.h"
#include "core/PlayerPrefSave.h"
#include "farm/MessageUIMachine.h"
#include "platform/Random.h"
#include "presentation/BaseUI.h"

void UIMachine::Awake() { popup = GetComponent<BaseUI>(); }

void UIMachine::OnEnable() {
  Observer::EventDispatcher::Instance().RegisterListener(Observer::EventID::OnShowUIMachine,
                                                         Observer::Callback::Bind(this, &UIMachine::OnShowUIMachine));
}

void UIMachine::OnDisable() {
  if (!Observer::EventDispatcher::HasInstance()) return;
  Observer::EventDispatcher::Instance().RemoveListener(Observer::EventID::OnShowUIMachine,
                                                       Observer::Callback::Bind(this, &UIMachine::OnShowUIMachine));
}

void UIMachine::OnShowUIMachine(const Observer::Payload& payload) {
  const MessageUIMachine* message = payload.Get<MessageUIMachine>();
  if (!message || !message->machine) return;
  MachineController& machine = *message->machine;
  if (popup) popup->ShowPopup(true);
  if (txtTitle && LanguageManager::instance) {
    txtTitle->text = LanguageManager::instance->GetValueLanguage(machine.IdNameMachine);
  }
  for (size_t i = 0; i < ListProduce.size(); ++i) {
    ItemUIMachine* row = ListProduce[i];
    if (!row) continue;
    if (i < machine.listProduce.size()) {
      row->gameObject()->SetActive(true);
      row->SetInfo(machine.listProduce[i], static_cast<int>(i), machine);
    } else {
      row->gameObject()->SetActive(false);
    }
  }
  if (CameraService* camera = CameraService::instance) camera->ViewTarget(machine.transform());
  if (HudService* hud = HudService::instance) hud->OnOffUIMachine(false);
}

void UIMachine::Close() {
  if (CameraService* camera = CameraService::instance) camera->HideTarget();
  // Until the tutorial is over the HUD's facility groups stay hidden.
  if (PlayerPrefSave::IdMissionCurrent() > 8) {
    if (HudService* hud = HudService::instance) hud->OnOffUIMachine(true);
  }
  if (PlayerPrefSave::LevelCurrent() >= 5 && platform::Random::Range(0, 100) >= 50) {
    if (AdService* ads = AdService::instance) ads->ShowInter("uimachine", nullptr);
  }
}
