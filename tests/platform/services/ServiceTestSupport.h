// A real engine with the simulated services plugged in, and settings chosen for tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/Engine.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceSettings.h"

namespace servicetest {

inline constexpr char kMediationKey[] =
    "MediationKey0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ab";
inline constexpr char kPrimaryKey[] = "PrimaryKey0123456789ab";
inline constexpr char kSecondaryKey[] = "SECONDARYKEY0123456789ABCDEFGHIJ";

// Every ad fills, loads take 0.5 s, nothing fails or closes by itself: tests drive each notice.
inline platform::AdServiceSettings AdSettings(const std::string& prefix, bool withMrec) {
  using platform::AdFormat;
  platform::AdServiceSettings ads;
  ads.key = prefix == "med" ? kMediationKey : "app~network";
  ads.fillRate = 1;
  ads.loadLatencySeconds = 0.5;
  ads.closeAutomatically = false;
  ads.networkNames = {"Test Network"};
  ads.units[AdFormat::Rewarded] = {prefix + "-rewarded-id", prefix + "-rewarded-test", 30, 0, 0.02};
  ads.units[AdFormat::Interstitial] = {prefix + "-inter-id", "", 15, 5, 0.01};
  ads.units[AdFormat::AppOpen] = {prefix + "-open-id", "", 5, 0, 0.005};
  ads.units[AdFormat::Banner] = {prefix + "-banner-id", "", 0, 0, 0.001};
  if (withMrec) ads.units[AdFormat::MRec] = {prefix + "-mrec-id", "", 0, 0, 0.002};
  return ads;
}

inline platform::ServiceSettings TestSettings() {
  platform::ServiceSettings settings;
  settings.adMediation = AdSettings("med", true);
  settings.adNetwork = AdSettings("net", false);
  settings.appStore.latencySeconds = 0.5;
  settings.appStore.confirmAutomatically = false;
  settings.appStore.products = {{"gems.small", "Pouch of gems", "$1.99", "USD", 1.99},
                                {"gems.medium", "Sack of gems", "$3.99", "USD", 3.99},
                                {"gems.large", "Crate of gems", "$6.99", "USD", 6.99},
                                {"gems.huge", "Cart of gems", "$9.99", "USD", 9.99}};
  settings.attribution = {kPrimaryKey, kSecondaryKey};
  return settings;
}

inline std::string RepoDataFile(const std::string& name) {
  return (std::filesystem::path(__FILE__).parent_path() / "../../../data" / name).lexically_normal().string();
}

// A fresh file path in the test's temporary folder, removed at the start.
// CTest runs tests in parallel processes: the process id keeps their files apart.
inline std::string TempFile(const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::path(testing::TempDir()) / (std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove(path);
  return path.string();
}

class ServicesTest : public testing::Test {
 protected:
  explicit ServicesTest(platform::ServiceSettings settings = TestSettings(), std::string eventLog = "")
      : hub(engine.AddSystem(
            std::make_unique<platform::ServiceHub>(engine, std::move(settings), std::move(eventLog)))) {}

  // Frames of 1/60 s of real time.
  void Frames(int count) { engine.RunFrames(count, 1.0 / 60.0); }
  void RealSeconds(double seconds) {
    const double end = engine.time.unscaledTime + seconds - 1e-9;
    while (engine.time.unscaledTime < end) engine.Tick(1.0 / 60.0);
  }

  platform::Engine engine;
  platform::ServiceHub& hub;
};

}  // namespace servicetest
