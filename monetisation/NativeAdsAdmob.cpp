// The inert native unit's instance slot.
#include "monetisation/NativeAdsAdmob.h"

NativeAdsAdmob* NativeAdsAdmob::ins = nullptr;

void NativeAdsAdmob::OnDestroy() {
  if (ins == this) ins = nullptr;
}
