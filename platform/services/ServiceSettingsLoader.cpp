// JSON parsing and validation of the service settings; the only place they are parsed.
#include "platform/services/ServiceSettingsLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/content/ContentFile.h"
#include "platform/content/ContentJson.h"
#include "platform/services/AppStoreService.h"

namespace platform {
namespace {

using nlohmann::json;

// Turns the text of the settings file into a filled ServiceSettings or a single error message.
// Parse wraps the "services" object in an Entry, and the Read functions take their sections as
// child Entries, whose accessors check a field while fetching it. A broken rule throws
// SettingsError up through the nested readers, and Parse turns it into a false result and the
// error text. An Entry remembers which fields were asked for, so RejectUnknown has to come after
// the last read of that object.
struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One JSON object of the file with its dotted name, checking fields as they are read.
class Entry {
 public:
  // Keeps references to the node and the file name, so an Entry must not outlive the parsed
  // document or the string passed in. Only the dotted name is its own copy.
  Entry(const json& node, std::string name, const std::string& file) : node(node), name(std::move(name)), file(file) {
    if (!node.is_object()) Fail("must be an object");
  }

  [[noreturn]] void Fail(const std::string& what) const { throw SettingsError(file + ": " + name + ": " + what); }
  [[noreturn]] void FailField(const std::string& field, const std::string& what) const {
    Fail("field \"" + field + "\" " + what);
  }

  // Marks the field as known even when it is absent. The other accessors go through here, so
  // reading an optional field is also what makes it legal in the file.
  bool Has(const std::string& field) {
    known.insert(field);
    return node.contains(field);
  }
  // The child starts with an empty set of known fields, so it needs its own RejectUnknown call;
  // the parent's call checks the parent's fields only.
  Entry Child(const std::string& field) {
    if (!Has(field)) FailField(field, "is missing");
    return Entry(node.at(field), name + "." + field, file);
  }
  const json& Raw(const std::string& field) {
    if (!Has(field)) FailField(field, "is missing");
    return node.at(field);
  }

  // Both bounds are allowed values, and integers pass as numbers too. The fallback is returned
  // unchecked, so a caller must pass one that makes sense. Example: a fillRate of 1.5 read through
  // Rate fails with "must be from 0 to 1 (is 1.5)".
  double Number(const std::string& field, double fallback, double low, double high) {
    if (!Has(field)) return fallback;
    const json& value = node.at(field);
    if (!value.is_number()) FailField(field, "must be a number");
    const double number = value.get<double>();
    if (number < low || number > high) {
      std::ostringstream range;
      range << "must be from " << low << " to " << high << " (is " << number << ")";
      FailField(field, range.str());
    }
    return number;
  }
  double Rate(const std::string& field, double fallback) { return Number(field, fallback, 0, 1); }
  double Seconds(const std::string& field, double fallback) { return Number(field, fallback, 0, 3600); }

  bool Flag(const std::string& field, bool fallback) {
    if (!Has(field)) return fallback;
    const json& value = node.at(field);
    if (!value.is_boolean()) FailField(field, "must be true or false");
    return value.get<bool>();
  }

  // The fallback stands in for an absent field only: an optional field written as "" returns the
  // empty text, while a required one fails on it.
  std::string Text(const std::string& field, bool required, const std::string& fallback = "") {
    if (!Has(field)) {
      if (required) FailField(field, "is missing");
      return fallback;
    }
    const json& value = node.at(field);
    if (!value.is_string()) FailField(field, "must be a text");
    std::string text = value.get<std::string>();
    if (required && text.empty()) FailField(field, "must not be empty");
    return text;
  }

  // Letters and digits only, as the services issue their keys; the value is never repeated.
  std::string Key(const std::string& field, bool upperCaseOnly) {
    // Reading it as a required text rules out an empty key, which the loop below would otherwise
    // let through.
    std::string key = Text(field, true);
    for (const char c : key) {
      const bool digit = c >= '0' && c <= '9';
      const bool upper = c >= 'A' && c <= 'Z';
      const bool lower = c >= 'a' && c <= 'z';
      if (!digit && !upper && !(lower && !upperCaseOnly)) {
        FailField(field,
                  upperCaseOnly ? "must hold upper-case letters and digits only" : "must hold letters and digits only");
      }
    }
    return key;
  }

  // Call after reading: a misspelt field would otherwise be ignored silently.
  void RejectUnknown() const {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (!known.count(it.key())) Fail("unknown field \"" + it.key() + "\"");
    }
  }

  const json& node;
  std::string name;
  const std::string& file;

 private:
  std::set<std::string> known;
};

// These two serve both as upper limits and as defaults for rewarded and interstitial units.
constexpr double kLongestAdSeconds = 15;
constexpr double kLatestCloseSeconds = 5;

struct FormatKey {
  AdFormat format;
  const char* key;
};
// The names are the fields under "units". The order here is the order in which units are read, and
// so decides which of several errors is reported.
constexpr FormatKey kFormats[] = {{AdFormat::Rewarded, "rewarded"},
                                  {AdFormat::Interstitial, "interstitial"},
                                  {AdFormat::AppOpen, "appOpen"},
                                  {AdFormat::Banner, "banner"},
                                  {AdFormat::MRec, "mrec"}};

// Banner and MREC units never ask for the two timing fields, so RejectUnknown refuses a file that
// gives them there. Their timing members keep the defaults of AdUnitSettings.
AdUnitSettings ReadUnit(Entry entry, AdFormat format) {
  AdUnitSettings unit;
  unit.id = entry.Text("id", true);
  unit.testId = entry.Text("testId", false);
  unit.revenue = entry.Number("revenue", unit.revenue, 0, 100);
  if (IsFullScreen(format)) {
    // A simulated video lasts at most 15 s and can be closed after at most 5 s.
    const double defaultLength = format == AdFormat::AppOpen ? 5 : kLongestAdSeconds;
    unit.adLengthSeconds = entry.Number("adLengthSeconds", defaultLength, 1, kLongestAdSeconds);
    const double defaultSkip = format == AdFormat::AppOpen ? 0 : kLatestCloseSeconds;
    unit.skipAfterSeconds = entry.Number("skipAfterSeconds", defaultSkip, 0, kLatestCloseSeconds);
    // The default is held to this rule as well. A rewarded unit with adLengthSeconds 3 and no
    // skipAfterSeconds gets 5 and is refused, so a unit shorter than 5 s has to state its own
    // value. Equal values pass.
    if (unit.skipAfterSeconds > unit.adLengthSeconds) {
      entry.FailField("skipAfterSeconds", "must not be more than adLengthSeconds");
    }
  }
  entry.RejectUnknown();
  return unit;
}

// Each format in formats must have a unit in the file. A format left out is never asked for, so
// giving it, such as "mrec" for the direct network, ends as an unknown field.
AdServiceSettings ReadAdService(Entry entry, const std::string& keyField, bool keyIsLettersAndDigits,
                                const std::vector<AdFormat>& formats) {
  AdServiceSettings service;
  service.key = keyIsLettersAndDigits ? entry.Key(keyField, false) : entry.Text(keyField, true);
  service.fillRate = entry.Rate("fillRate", service.fillRate);
  service.loadLatencySeconds = entry.Seconds("loadLatencySeconds", service.loadLatencySeconds);
  service.displayFailureRate = entry.Rate("displayFailureRate", service.displayFailureRate);
  service.closesEarlyRate = entry.Rate("closesEarlyRate", service.closesEarlyRate);
  service.closeAutomatically = entry.Flag("closeAutomatically", service.closeAutomatically);
  service.viewRetrySeconds = entry.Seconds("viewRetrySeconds", service.viewRetrySeconds);
  // Without the field the list stays empty, and the ad service falls back to its own network name.
  // A list that is present must hold at least one name.
  if (entry.Has("networks")) {
    const json& names = entry.Raw("networks");
    if (!names.is_array() || names.empty()) entry.FailField("networks", "must be a list of names");
    for (const json& name : names) {
      if (!name.is_string() || name.get<std::string>().empty()) entry.FailField("networks", "must hold names only");
      service.networkNames.push_back(name.get<std::string>());
    }
  }
  Entry unitsEntry = entry.Child("units");
  // Holds the ids and test ids of all units of this one service, because a unit is looked up by
  // either and a shared id would be ambiguous. A testId equal to its own unit's id is refused too.
  std::set<std::string> ids;
  for (const FormatKey& format : kFormats) {
    const bool offered = std::find(formats.begin(), formats.end(), format.format) != formats.end();
    if (!offered) continue;
    AdUnitSettings unit = ReadUnit(unitsEntry.Child(format.key), format.format);
    for (const std::string* id : {&unit.id, &unit.testId}) {
      if (id->empty()) continue;
      // Said without the id itself: ids are not to be repeated in output.
      if (!ids.insert(*id).second) unitsEntry.Fail(std::string(format.key) + ": an id is used by two units");
    }
    service.units[format.format] = unit;
  }
  unitsEntry.RejectUnknown();
  entry.RejectUnknown();
  return service;
}

AppStoreSettings ReadStore(Entry entry) {
  AppStoreSettings store;
  store.latencySeconds = entry.Seconds("latencySeconds", store.latencySeconds);
  store.confirmAutomatically = entry.Flag("confirmAutomatically", store.confirmAutomatically);
  store.purchaseFailureRate = entry.Rate("purchaseFailureRate", store.purchaseFailureRate);
  store.initialiseFails = entry.Flag("initialiseFails", store.initialiseFails);
  store.initialiseFailureReason = entry.Text("initialiseFailureReason", false, store.initialiseFailureReason);
  // Checked here so that a misspelt reason stops the loading instead of reaching the store. An
  // explicit empty text does not fall back to the default and goes through the same check.
  if (!StoreInitFailureFromName(store.initialiseFailureReason)) {
    entry.FailField("initialiseFailureReason",
                    "must be PurchasingUnavailable, NoProductsAvailable or AppNotKnown (is \"" +
                        store.initialiseFailureReason + "\")");
  }
  store.initialiseFailureMessage = entry.Text("initialiseFailureMessage", false);
  const json& products = entry.Raw("products");
  if (!products.is_array() || products.empty()) entry.FailField("products", "must be a list of products");
  std::set<std::string> ids;
  for (size_t i = 0; i < products.size(); ++i) {
    // The index becomes part of the name, so an error in the first product reads
    // "services.appStore.products[0]".
    Entry item(products[i], entry.name + ".products[" + std::to_string(i) + "]", entry.file);
    StoreProductSettings product;
    product.id = item.Text("id", true);
    product.title = item.Text("title", true);
    product.priceText = item.Text("priceText", true);
    product.currencyCode = item.Text("currency", true);
    const std::string& code = product.currencyCode;
    if (code.size() != 3 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
      item.FailField("currency", "must be a three-letter ISO code such as USD (is \"" + code + "\")");
    }
    // Number would quietly return its fallback for a missing price, so presence is tested first. A
    // price of 0 is refused as well, since the range starts at 0.01.
    if (!item.Has("price")) item.FailField("price", "is missing");
    product.price = item.Number("price", 0, 0.01, 100000);
    item.RejectUnknown();
    if (!ids.insert(product.id).second) item.FailField("id", "repeats the product \"" + product.id + "\"");
    store.products.push_back(product);
  }
  entry.RejectUnknown();
  return store;
}

AttributionSettings ReadAttribution(Entry entry) {
  AttributionSettings attribution;
  Entry primary = entry.Child("primary");
  attribution.primaryKey = primary.Key("developerKey", false);
  primary.RejectUnknown();
  Entry secondary = entry.Child("secondary");
  // The secondary key may not contain lower-case letters; the primary one may mix cases.
  attribution.secondaryKey = secondary.Key("apiKey", true);
  secondary.RejectUnknown();
  entry.RejectUnknown();
  return attribution;
}

}  // namespace

// If the file cannot be read or parsed, settings keeps what it held before.
bool ServiceSettingsLoader::Load(const std::string& path, ServiceSettings& settings, std::string& error) {
  std::string text;
  if (!ReadContentFile(path, path, text, error)) return false;
  return Parse(text, path, settings, error);
}

bool ServiceSettingsLoader::Parse(const std::string& text, const std::string& fileName, ServiceSettings& settings,
                                  std::string& error) {
  json document;
  if (!ParseContentJson(text, fileName, document, error)) return false;
  try {
    if (!document.is_object()) throw SettingsError(fileName + ": must be an object of named sections");
    if (!document.contains("services")) throw SettingsError(fileName + ": the section \"services\" is missing");
    Entry services(document.at("services"), "services", fileName);
    // Filled apart from the caller's object and moved over only once all sections have passed, so
    // a failure halfway leaves settings unchanged.
    ServiceSettings read;
    read.adMediation = ReadAdService(
        services.Child("adMediation"), "sdkKey", true,
        {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Banner, AdFormat::MRec});
    read.adNetwork = ReadAdService(services.Child("adNetwork"), "appId", false,
                                   {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Banner});
    read.appStore = ReadStore(services.Child("appStore"));
    read.attribution = ReadAttribution(services.Child("attribution"));
    services.RejectUnknown();
    settings = std::move(read);
    return true;
  } catch (const SettingsError& problem) {
    // These messages already start with the file name; the JSON library's own, caught below, do
    // not and get it added.
    error = problem.what();
    return false;
  } catch (const json::exception& problem) {
    error = fileName + ": " + problem.what();
    return false;
  }
}

}  // namespace platform
