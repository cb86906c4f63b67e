// The direct network's native ad view: inert, its operations do nothing.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class NativeAdsAdmob : public platform::Behaviour {
 public:
  static NativeAdsAdmob* ins;

  platform::Image* img = nullptr;
  platform::Text* title = nullptr;
  platform::Handle<platform::GameObject> icon;
  bool isTest = false;
  std::string idTest;
  std::string id_android;
  std::string id_ios;
  std::string id;
  bool nativeAdLoaded = false;

  // Creation: publishes itself as `ins`.
  void Awake() override { ins = this; }
  void OnDestroy() override;

  // No native ads are requested.
  void RequestNativeAd() {}
};
