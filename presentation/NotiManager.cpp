// Toast glide and fade.
#include "presentation/NotiManager.h"

#include "platform/TweenSystem.h"
#include "platform/ui/UiTweens.h"

// Shows messages on one shared label that moves between two points while fading. isShowNoti stays
// set until the move completes, and until then ShowNoti changes nothing but the text.
NotiManager* NotiManager::instance = nullptr;

void NotiManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void NotiManager::ShowNoti(const std::string& _noti) {
  if (!txtDes) return;
  txtDes->text = _noti;
  if (isShowNoti) return;
  platform::Transform* from = posFrom.Get();
  platform::Transform* to = posTo.Get();
  if (!from || !to) return;
  isShowNoti = true;
  // The previous toast's fade left the label transparent.
  txtDes->color = platform::Color(1, 1, 1, 1);
  platform::Transform& label = txtDes->transform();
  label.SetPosition(from->position());
  platform::DOMove(label, to->position(), 1.5f)->OnComplete([this] { isShowNoti = false; });
  // Runs from 1 to 1.4 seconds, so the text is gone before the glide ends at 1.5 and the next
  // toast can start.
  platform::DOColor(*txtDes, platform::Color(1, 1, 1, 0), 0.4f)->SetDelay(1);
}
