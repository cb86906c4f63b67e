// Camera switch of the decoration house.
#include "decohouse/ManagerDecorRoom.h"

#include "core/SCR_Pool.h"
#include "decohouse/UIDecoController.h"

namespace Tillwick::DecoHouse {

// Flushes the object pool when the scene starts, then compares both cameras with the panel's
// isOpening flag every frame and switches only one that disagrees. Without a panel controller the
// closed view is shown.
void ManagerDecorRoom::Start() { SCR_Pool::Flush(); }

void ManagerDecorRoom::Update() {
  const bool open = UIDecoController::instance && UIDecoController::instance->isOpening;
  platform::GameObject* viewOpen = camOpen.Get();
  platform::GameObject* viewClose = camClose.Get();
  if (viewOpen && viewOpen->activeSelf() != open) viewOpen->SetActive(open);
  if (viewClose && viewClose->activeSelf() == open) viewClose->SetActive(!open);
}

}  // namespace Tillwick::DecoHouse
