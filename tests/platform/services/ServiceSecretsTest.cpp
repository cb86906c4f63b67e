// Keys and ad unit ids are settings of the account: no log line of any service may show them.
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "platform/Log.h"
#include "platform/services/ServiceSettingsLoader.h"

namespace {

using platform::AdFormat;

// Runs the ad, store and attribution services with the values of the real settings.json and then
// searches the captured log for each key and ad unit id. ShippedSettings loads the file and makes
// ads fill at once and without failures; the fixture hands the result to the hub and collects log
// lines through a sink. Secrets reads the values to look for back from the hub, so they are the
// ones the services were given. The services must all have run before the search starts.
platform::ServiceSettings ShippedSettings() {
  platform::ServiceSettings settings;
  std::string error;
  EXPECT_TRUE(platform::ServiceSettingsLoader::Load(servicetest::RepoDataFile("settings.json"), settings, error))
      << error;
  settings.adMediation.loadLatencySeconds = settings.adNetwork.loadLatencySeconds = 0.1;
  settings.adMediation.fillRate = settings.adNetwork.fillRate = 1;
  settings.adMediation.displayFailureRate = settings.adNetwork.displayFailureRate = 0;
  return settings;
}

class ServiceSecretsTest : public servicetest::ServicesTest {
 protected:
  ServiceSecretsTest() : ServicesTest(ShippedSettings(), servicetest::TempFile("secrets.jsonl")) {
    // Debug lets the most detailed lines reach the sink; a key printed only there would otherwise
    // go unnoticed.
    platform::Log::SetLevel(platform::LogLevel::Debug);
    platform::Log::SetSink([this](platform::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~ServiceSecretsTest() override {
    // The sink holds a pointer to this fixture, so it must go before lines is destroyed and before
    // the base class takes the engine down.
    platform::Log::SetSink(nullptr);
    platform::Log::SetLevel(platform::LogLevel::Info);
  }

  std::vector<std::string> Secrets() const {
    const platform::ServiceSettings& s = hub.settings();
    std::vector<std::string> secrets = {s.adMediation.key, s.adNetwork.key, s.attribution.primaryKey,
                                        s.attribution.secondaryKey};
    for (const auto* service : {&s.adMediation, &s.adNetwork}) {
      for (const auto& [format, unit] : service->units) {
        secrets.push_back(unit.id);
        // An empty string is found in every line, so a unit without a test id must not add one.
        if (!unit.testId.empty()) secrets.push_back(unit.testId);
      }
    }
    return secrets;
  }

  // Every format of one service: load, show and close or view, the way the game uses them.
  void Exercise(platform::SimulatedAdService& ads) {
    for (const auto& [format, unit] : ads.settings().units) {
      if (platform::IsFullScreen(format)) {
        ads.Load(unit.id);
        // Longer than the load latency of 0.1 s, so the ad is ready when Show is called.
        RealSeconds(0.2);
        ads.Show(unit.id, "spin");
        RealSeconds(1);
        ads.FinishCurrentAd();
      } else {
        ads.CreateView(unit.id, platform::AdViewPosition::BottomCenter);
        ads.Load(unit.id);
        ads.Show(unit.id);
        RealSeconds(0.2);
        ads.Hide(unit.id);
        ads.Destroy(unit.id);
      }
      Frames(2);
    }
    ads.Load("no-such-unit");
    ads.ForceNextLoad(AdFormat::Rewarded, false);
    // Prefers the test id where there is one, so that kind of id passes through a load as well.
    ads.Load(ads.settings().units.at(AdFormat::Rewarded).testId.empty()
                 ? ads.settings().units.at(AdFormat::Rewarded).id
                 : ads.settings().units.at(AdFormat::Rewarded).testId);
    RealSeconds(0.2);
  }

  std::vector<std::string> lines;
};

TEST_F(ServiceSecretsTest, NoKeyOrUnitIdAppearsInTheLog) {
  const platform::ServiceSettings& s = hub.settings();
  // A wrong key first makes the refusal write its log lines too; the right key then follows for
  // the rest of the test.
  hub.adMediation().SetSdkKey("wrongKey");
  hub.adMediation().Initialise();
  hub.adMediation().SetSdkKey(s.adMediation.key);
  hub.adMediation().Initialise();
  hub.adNetwork().Initialise();
  Frames(1);
  Exercise(hub.adMediation());
  Exercise(hub.adNetwork());

  std::vector<std::string> products;
  for (const auto& product : s.appStore.products) products.push_back(product.id);
  hub.appStore().Initialise(products);
  RealSeconds(1);
  hub.appStore().Purchase(products[0]);
  RealSeconds(2);

  hub.primaryAttribution().Initialise("wrong");
  hub.primaryAttribution().SendEvent("rejected", "rejected", "1");
  hub.primaryAttribution().Initialise(s.attribution.primaryKey);
  hub.primaryAttribution().Start();
  hub.primaryAttribution().SendEvent("LogEventAdsOpen", "LogEventAdsOpen", "1");
  hub.secondaryAttribution().Initialise(s.attribution.secondaryKey);
  hub.secondaryAttribution().Connect();
  hub.secondaryAttribution().SendEvent("B3NUbo_USER_06");
  Frames(1);

  // Without captured lines the search below would pass while checking nothing.
  ASSERT_GT(lines.size(), 30u);
  for (const std::string& secret : Secrets()) {
    ASSERT_FALSE(secret.empty());
    for (const std::string& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
