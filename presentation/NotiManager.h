// Toasts: one short message at a time that glides and fades out.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

class NotiManager : public platform::Behaviour {
 public:
  static NotiManager* instance;

  platform::Text* txtDes = nullptr;
  platform::Handle<platform::Transform> posFrom;
  platform::Handle<platform::Transform> posTo;
  bool isShowNoti = false;

  void Start() override { instance = this; }
  void OnDestroy() override;

  // A toast already gliding shows the new text without restarting.
  void ShowNoti(const std::string& _noti);
};
