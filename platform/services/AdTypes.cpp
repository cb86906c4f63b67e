// Names of the ad formats for log lines.
#include "platform/services/AdTypes.h"

namespace platform {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::AppOpen: return "app-open";
    case AdFormat::Banner: return "banner";
    case AdFormat::MRec: return "MREC";
  }
  return "ad";
}

}  // namespace platform
