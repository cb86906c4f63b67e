// The "services" section of settings.json: the shipped file loads, bad entries are named.
#include <string>

#include "ServiceTestSupport.h"
#include "platform/services/ServiceSettingsLoader.h"

namespace {

using platform::AdFormat;
using platform::ServiceSettings;
using platform::ServiceSettingsLoader;

// Checks the settings loader on the real file through Load and on a small JSON text through Parse.
// The error tests take the valid text kValid, swap one fragment with Replace and expect Parse to
// return false with a message. Messages are compared by their beginning, which must hold the file
// name and, for a bad field, the path to its entry. Each case starts with fresh settings and an
// empty error, so nothing carries over from the case before.
TEST(ServiceSettingsLoaderTest, ShippedSettingsLoad) {
  ServiceSettings settings;
  std::string error;
  ASSERT_TRUE(ServiceSettingsLoader::Load(servicetest::RepoDataFile("settings.json"), settings, error)) << error;
  EXPECT_EQ(settings.adMediation.units.size(), 5u);
  EXPECT_EQ(settings.adNetwork.units.size(), 4u);
  EXPECT_FALSE(settings.adNetwork.units.count(AdFormat::MRec));
  // Only the lengths of the keys are compared, which keeps their values out of the test and its
  // failure output.
  EXPECT_EQ(settings.adMediation.key.size(), 86u);
  ASSERT_EQ(settings.appStore.products.size(), 4u);
  for (const auto& product : settings.appStore.products) EXPECT_EQ(product.currencyCode, "USD");
  EXPECT_EQ(settings.attribution.primaryKey.size(), 22u);
  EXPECT_EQ(settings.attribution.secondaryKey.size(), 32u);
}

// A small valid file; each case replaces one piece of it.
const std::string kValid = R"({
  "game": {"anything": 1},
  "services": {
    "adMediation": {"sdkKey": "abc123", "fillRate": 0.5,
      "units": {"rewarded": {"id": "r"}, "interstitial": {"id": "i"}, "appOpen": {"id": "o"},
                "banner": {"id": "b"}, "mrec": {"id": "m"}}},
    "adNetwork": {"appId": "app~1",
      "units": {"rewarded": {"id": "nr"}, "interstitial": {"id": "ni"}, "appOpen": {"id": "no"},
                "banner": {"id": "nb"}}},
    "appStore": {"products": [{"id": "p", "title": "P", "priceText": "$1", "currency": "USD", "price": 1}]},
    "attribution": {"primary": {"developerKey": "Dev1"}, "secondary": {"apiKey": "API1"}}
  }
})";

// Swaps the first occurrence only and works on a copy, so kValid stays intact for the next case. A
// fragment that is not found fails the test; otherwise a case with a typing mistake would parse
// the unchanged valid text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ServiceSettingsLoaderTest, ValidFileKeepsDefaultsForFieldsLeftOut) {
  ServiceSettings settings;
  std::string error;
  ASSERT_TRUE(ServiceSettingsLoader::Parse(kValid, "settings.json", settings, error)) << error;
  EXPECT_DOUBLE_EQ(settings.adMediation.fillRate, 0.5);
  // kValid gives no lengths or skip times, so these are defaults, and they depend on the format:
  // an ad length of 15 s for rewarded but 5 s for app open.
  EXPECT_DOUBLE_EQ(settings.adMediation.units.at(AdFormat::Rewarded).adLengthSeconds, 15);
  EXPECT_DOUBLE_EQ(settings.adMediation.units.at(AdFormat::Rewarded).skipAfterSeconds, 5);
  EXPECT_DOUBLE_EQ(settings.adMediation.units.at(AdFormat::Interstitial).skipAfterSeconds, 5);
  EXPECT_DOUBLE_EQ(settings.adMediation.units.at(AdFormat::AppOpen).adLengthSeconds, 5);
  EXPECT_TRUE(settings.appStore.confirmAutomatically);
}

TEST(ServiceSettingsLoaderTest, ErrorsNameTheFileTheEntryAndTheField) {
  // The fragment in from must occur in kValid, character for character; expected is the start of
  // the message, not all of it.
  struct Case {
    std::string from, to, expected;
  };
  // Besides single bad values, some cases break a rule between two values. An app open ad of 3 s
  // that may be skipped after 4 s fails because 4 is more than 3. Changing the id "ni" to "nr"
  // gives the interstitial the id that the rewarded unit already has, and the message names the
  // interstitial. The last case drops the comma after the game section, so the text is no longer
  // JSON at all.
  const Case cases[] = {
      {R"("fillRate": 0.5)", R"("fillRate": 1.5)",
       "settings.json: services.adMediation: field \"fillRate\" must be from 0 to 1 (is 1.5)"},
      {R"("fillRate": 0.5)", R"("fillrate": 0.5)", "settings.json: services.adMediation: unknown field \"fillrate\""},
      {R"("banner": {"id": "nb"})", R"("banner": {"id": ""})",
       "settings.json: services.adNetwork.units.banner: field \"id\" must not be empty"},
      {R"("mrec": {"id": "m"})", R"("mrec": {"id": "m", "adLengthSeconds": 3})",
       "settings.json: services.adMediation.units.mrec: unknown field \"adLengthSeconds\""},
      {R"(, "mrec": {"id": "m"})", "", "settings.json: services.adMediation.units: field \"mrec\" is missing"},
      {R"("rewarded": {"id": "r"})", R"("rewarded": {"id": "r", "adLengthSeconds": 30})",
       "settings.json: services.adMediation.units.rewarded: field \"adLengthSeconds\" must be from 1 to 15 (is 30)"},
      {R"("rewarded": {"id": "nr"})", R"("rewarded": {"id": "nr", "skipAfterSeconds": -1})",
       "settings.json: services.adNetwork.units.rewarded: field \"skipAfterSeconds\" must be from 0 to 5 (is -1)"},
      {R"("appOpen": {"id": "o"})", R"("appOpen": {"id": "o", "adLengthSeconds": 3, "skipAfterSeconds": 4})",
       "settings.json: services.adMediation.units.appOpen: field \"skipAfterSeconds\" must not be more than "
       "adLengthSeconds"},
      {R"("sdkKey": "abc123")", R"("sdkKey": "abc-123")",
       "settings.json: services.adMediation: field \"sdkKey\" must hold letters and digits only"},
      {R"("apiKey": "API1")", R"("apiKey": "api1")",
       "settings.json: services.attribution.secondary: field \"apiKey\" must hold upper-case letters and digits only"},
      {R"("currency": "USD")", R"("currency": "usd")",
       "settings.json: services.appStore.products[0]: field \"currency\" must be a three-letter ISO code"},
      {R"(, "price": 1)", "", "settings.json: services.appStore.products[0]: field \"price\" is missing"},
      {R"("products": [)", R"("initialiseFailureReason": "Bad", "products": [)",
       "settings.json: services.appStore: field \"initialiseFailureReason\" must be PurchasingUnavailable"},
      {R"("id": "ni")", R"("id": "nr")", "settings.json: services.adNetwork.units: interstitial: an id is used by two"},
      {R"("services": {)", R"("servicez": {)", "settings.json: the section \"services\" is missing"},
      {R"("game": {"anything": 1},)", R"("game": {"anything": 1})", "settings.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ServiceSettings settings;
    std::string error;
    EXPECT_FALSE(ServiceSettingsLoader::Parse(Replace(kValid, c.from, c.to), "settings.json", settings, error));
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test. Details that follow the expected text are free to change.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
}

TEST(ServiceSettingsLoaderTest, KeysAreNotRepeatedInErrors) {
  // The three values fail at different stages. The first is valid JSON, but the exclamation mark
  // is not allowed in a key. The second has no quotes, so the syntax breaks at the value itself.
  // The third lacks its closing quote: the string runs on to the quote before fillRate, and the
  // parser stumbles there with the key already read.
  for (const char* broken : {R"("sdkKey": "secretValue!")", R"("sdkKey": secretValue)", R"("sdkKey": "secretValue)"}) {
    SCOPED_TRACE(broken);
    ServiceSettings settings;
    std::string error;
    EXPECT_FALSE(ServiceSettingsLoader::Parse(Replace(kValid, R"("sdkKey": "abc123")", broken), "settings.json",
                                              settings, error));
    // Looks for the first part of the value only, so a message that quotes a shortened piece of
    // the input fails too.
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;
    EXPECT_EQ(error.rfind("settings.json: ", 0), 0u) << error;
  }
}

}  // namespace
