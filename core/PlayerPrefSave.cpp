// Keys and encodings of the player's persistent values.
#include "core/PlayerPrefSave.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include "core/DataManager.h"
#include "core/OfflineClock.h"
#include "core/TextForms.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

using platform::PlayerPrefs;

namespace {

// Copies the stored value aside and says so once, before a default or a bound replaces it.
void ReportDamaged(const std::string& key, const std::string& problem) {
  // The whole callback, copy included, runs only on the first report for a key, so later reads of
  // the same bad value cost neither a second copy nor the text.
  PlayerPrefSave::WarnOnce(key, [&] {
    PlayerPrefs::KeepDamaged(key);
    return "save: " + key + " " + problem + " (kept as " + platform::PreferenceStore::kDamagedPrefix + key + ")";
  });
}

// A value the game cannot have produced reads as the nearest one it can (NaN as the default).
template <class T>
T Bounded(const std::string& key, T value, T low, T high, T fallback) {
  // NaN fails both comparisons and so falls through to the report, while a value in range returns
  // before any text is built.
  if (value >= low && value <= high) return value;
  // Only NaN differs from itself, and it has no nearest bound, so it takes the fallback. A stored
  // level of 0 with bounds 1 to 40 becomes 1.
  const T result = value != value ? fallback : std::clamp(value, low, high);
  ReportDamaged(key, "holds " + std::to_string(value) + ", outside " + std::to_string(low) + " to " +
                         std::to_string(high) + "; reading " + std::to_string(result));
  return result;
}

// A missing key yields the fallback text and takes the same path as a stored one. For Gold, "abc"
// is reported and reads as 400, while "-5" parses and is then raised to 0.
double ReadMoney(const std::string& key, const std::string& fallback) {
  const std::string text = PlayerPrefs::GetString(key, fallback);
  const std::optional<double> value = TextForms::ParseMoney(text);
  if (!value) {
    ReportDamaged(key, "holds an unreadable amount; using " + fallback);
    // The result is dereferenced unchecked, so each fallback passed in must itself parse, as "400"
    // and "10" do.
    return *TextForms::ParseMoney(fallback);
  }
  // Infinities and NaN were already refused by the parser, so only finite amounts are corrected
  // here: 2E+15 reads as 1E+15.
  return Bounded(key, *value, 0.0, PlayerPrefSave::kMaxAmount, 0.0);
}

// The upper bound is the largest int, so only negative counts are ever corrected. The store keeps
// the bad number until the next write.
int ReadCount(const std::string& key, int fallback) {
  return Bounded(key, PlayerPrefs::GetInt(key, fallback), 0, INT_MAX, fallback);
}

// The addition starts from the corrected reading: a stored -3 with 2 added writes 2, not -1.
void AddToCount(const std::string& key, int count) {
  PlayerPrefs::SetInt(key, PlayerPrefSave::SaturatingAdd(ReadCount(key, 0), count));
}

// The view points either at the store's own text or at a literal "", so a caller that needs it
// after writing the same key must copy it first.
std::string_view ReadTimeStamp(const std::string& key) {
  return PlayerPrefSave::CheckedTimeStamp(key, PlayerPrefs::GetStringView(key));
}

// An empty table must not yield 0 here: the lowest level is 1, and std::clamp requires the low
// bound not to exceed the high one. Without a table the level has no practical upper limit.
int LastLevel() {
  const DataManager* data = DataManager::instance;
  // Row n holds what leaving level n takes, so the last row leads to the top level.
  return data && !data->dataLevelUp.empty() ? static_cast<int>(data->dataLevelUp.size()) : INT_MAX;
}

// The caller uses this as an inclusive bound, so an id equal to the count is accepted: with 9
// missions, 0 to 9 pass.
int MissionCount() {
  const DataManager* data = DataManager::instance;
  return data ? static_cast<int>(data->dataMission.listMission.size()) : 9;
}

// Made once per key: the idle gem income checks every decoration each second.
const std::string& DecoKey(const char* prefix, int id, int number) {
  // The map's key holds only a view of the prefix, so prefixes must outlive the map, as string
  // literals do. Map nodes do not move, so references handed out earlier stay valid as keys are
  // added.
  static std::map<std::tuple<std::string_view, int, int>, std::string> made;
  auto found = made.find({prefix, id, number});
  if (found == made.end()) {
    // "OwnDeco" with id 1 and number 12 becomes "OwnDeco1number12". The word in the middle keeps
    // it apart from id 11 with number 2.
    found = made.emplace(std::tuple<std::string_view, int, int>{prefix, id, number},
                         prefix + TextForms::IntText(id) + "number" + TextForms::IntText(number))
                .first;
  }
  return found->second;
}

}  // namespace

double PlayerPrefSave::Gold() { return ReadMoney("Gold", "400"); }
// Setters store what they are given without checking it; the bounds are applied when the value is
// read.
void PlayerPrefSave::SetGold(double value) { PlayerPrefs::SetString("Gold", TextForms::MoneyText(value)); }
double PlayerPrefSave::Gem() { return ReadMoney("Gem", "10"); }
void PlayerPrefSave::SetGem(double value) { PlayerPrefs::SetString("Gem", TextForms::MoneyText(value)); }

// Keys read every frame are made once: a 16-character key would cost a heap allocation per read.
int PlayerPrefSave::LevelCurrent() {
  static const std::string key = "LevelCurrent";
  return Bounded(key, PlayerPrefs::GetInt(key, 1), 1, LastLevel(), 1);
}
void PlayerPrefSave::SetLevelCurrent(int value) { PlayerPrefs::SetInt("LevelCurrent", value); }
float PlayerPrefSave::ExpCurrent() {
  // Bounded takes a single type for all its numbers, so the double limit is narrowed to float
  // here.
  return Bounded("ExpCurrent", PlayerPrefs::GetFloat("ExpCurrent", 0), 0.0f, static_cast<float>(kMaxAmount), 0.0f);
}
void PlayerPrefSave::SetExpCurrent(float value) { PlayerPrefs::SetFloat("ExpCurrent", value); }
int PlayerPrefSave::CountPlayGame() { return ReadCount("CountPlayGame", 0); }
void PlayerPrefSave::SetCountPlayGame(int value) { PlayerPrefs::SetInt("CountPlayGame", value); }
std::string_view PlayerPrefSave::TimeExit() { return ReadTimeStamp("TimeExit"); }
void PlayerPrefSave::SetTimeExit(std::string_view value) { PlayerPrefs::SetString("TimeExit", value); }
int PlayerPrefSave::IdLanguage() { return PlayerPrefs::GetInt("IdLanguage", 0); }
void PlayerPrefSave::SetIdLanguage(int value) { PlayerPrefs::SetInt("IdLanguage", value); }
int PlayerPrefSave::LanguageChosen() { return PlayerPrefs::GetInt("LanguageChosen", -1); }
void PlayerPrefSave::SetLanguageChosen(int value) { PlayerPrefs::SetInt("LanguageChosen", value); }
// A stored 1.5 reads as 1 and NaN as 0.3, the same value a missing key gives.
float PlayerPrefSave::Music() { return Bounded("Music", PlayerPrefs::GetFloat("Music", 0.3f), 0.0f, 1.0f, 0.3f); }
void PlayerPrefSave::SetMusic(float value) { PlayerPrefs::SetFloat("Music", value); }
float PlayerPrefSave::Sound() { return Bounded("Sound", PlayerPrefs::GetFloat("Sound", 1), 0.0f, 1.0f, 1.0f); }
void PlayerPrefSave::SetSound(float value) { PlayerPrefs::SetFloat("Sound", value); }
float PlayerPrefSave::Vibration() {
  return Bounded("Vibration", PlayerPrefs::GetFloat("Vibration", 1), 0.0f, 1.0f, 1.0f);
}
void PlayerPrefSave::SetVibration(float value) { PlayerPrefs::SetFloat("Vibration", value); }
int PlayerPrefSave::FrameRate() {
  const int stored = PlayerPrefs::GetInt("FrameRate", 60);
  // Only two values are valid, so a range check would not do: it would let 45 through.
  if (stored == 30 || stored == 60) return stored;
  ReportDamaged("FrameRate", "holds " + std::to_string(stored) + ", not 30 or 60; reading 60");
  return 60;
}
void PlayerPrefSave::SetFrameRate(int value) { PlayerPrefs::SetInt("FrameRate", value); }
int PlayerPrefSave::IdMissionCurrent() {
  static const std::string key = "IdMissionCurrent";
  return Bounded(key, PlayerPrefs::GetInt(key, 0), 0, MissionCount(), 0);
}
void PlayerPrefSave::SetIdMissionCurrent(int value) { PlayerPrefs::SetInt("IdMissionCurrent", value); }
int PlayerPrefSave::FirstOder() { return Bounded("FirstOder", PlayerPrefs::GetInt("FirstOder", 0), 0, 1, 0); }
void PlayerPrefSave::SetFirstOder(int value) { PlayerPrefs::SetInt("FirstOder", value); }
std::string_view PlayerPrefSave::TimeSpinWheel() { return ReadTimeStamp("TimeSpinWheel"); }
void PlayerPrefSave::SetTimeSpinWheel(std::string_view value) { PlayerPrefs::SetString("TimeSpinWheel", value); }
namespace {
// Read every second by the decoration house's gauge; its 17 characters would go to the heap.
const std::string& TimeTotalIdleDecoKey() {
  static const std::string key = "TimeTotalIdleDeco";
  return key;
}
}  // namespace
std::string_view PlayerPrefSave::TimeTotalIdleDeco() { return ReadTimeStamp(TimeTotalIdleDecoKey()); }
void PlayerPrefSave::SetTimeTotalIdleDeco(std::string_view value) {
  PlayerPrefs::SetString(TimeTotalIdleDecoKey(), value);
}

// The game itself may store a negative stock (a change is not clamped); it reads as none.
int PlayerPrefSave::GetTotalProduct(int idProduct) {
  // Since a negative stock is legitimate in the store, it is raised to 0 without a warning or a
  // damaged copy.
  return std::max(0, PlayerPrefs::GetInt("TotalProduct" + TextForms::IntText(idProduct), 0));
}
void PlayerPrefSave::ChangeTotalProduct(int idProduct, int count) {
  const std::string key = "TotalProduct" + TextForms::IntText(idProduct);
  // The change applies to the reading, so a shortfall is not carried over: stock 2 changed by -5
  // stores -3, and a later +3 stores 3, not 0.
  PlayerPrefs::SetInt(key, SaturatingAdd(GetTotalProduct(idProduct), count));
}
int PlayerPrefSave::GetCountMission(int idMission) {
  return ReadCount("CountMission" + TextForms::IntText(idMission), 0);
}
void PlayerPrefSave::SetCountMission(int idMission, int count) {
  AddToCount("CountMission" + TextForms::IntText(idMission), count);
}
void PlayerPrefSave::UnlockItem(const std::string& nameItem) { PlayerPrefs::SetInt("UnlockItem" + nameItem, 1); }
// The key's presence is the unlock; the number stored under it is not looked at, so writing 0
// would not lock the item again.
bool PlayerPrefSave::CheckUnlockItem(const std::string& nameItem) {
  return PlayerPrefs::HasKey("UnlockItem" + nameItem);
}
void PlayerPrefSave::SavePrice(const std::string& nameItem, float priceChange) {
  PlayerPrefs::SetFloat("price" + nameItem, priceChange);
}
float PlayerPrefSave::GetPrice(const std::string& nameItem, float priceOrigin) {
  const std::string key = "price" + nameItem;
  // The first read fixes the price: called with 10 it stores 10, and a later call with 12 still
  // returns 10 until SavePrice replaces it.
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetFloat(key, priceOrigin);
  return PlayerPrefs::GetFloat(key, priceOrigin);
}
void PlayerPrefSave::UnlockDeco(int id, int number) { PlayerPrefs::SetInt(DecoKey("OwnDeco", id, number), 1); }
bool PlayerPrefSave::CheckOwnDeco(int id, int number) { return PlayerPrefs::HasKey(DecoKey("OwnDeco", id, number)); }
void PlayerPrefSave::SetDecoCurrent(int id, int number) {
  PlayerPrefs::SetInt("DecoCurrent" + TextForms::IntText(id), number);
}
int PlayerPrefSave::GetDecoCurrent(int id) { return PlayerPrefs::GetInt("DecoCurrent" + TextForms::IntText(id), -1); }
void PlayerPrefSave::SaveAdsDeco(int id, int number) { AddToCount(DecoKey("AdsDeco", id, number), 1); }
int PlayerPrefSave::GetAdsDeco(int id, int number) { return ReadCount(DecoKey("AdsDeco", id, number), 0); }
void PlayerPrefSave::SetTimeIdleDeco(int id, int number) {
  PlayerPrefs::SetString(DecoKey("TimeIdleDeco", id, number), NowText());
}
std::string_view PlayerPrefSave::GetTimeSaveIdleDeco(int id, int number) {
  return ReadTimeStamp(DecoKey("TimeIdleDeco", id, number));
}

std::string PlayerPrefSave::NowText() { return OfflineClock::NowText(); }

void PlayerPrefSave::WarnOnce(const std::string& key, const std::string& line) {
  // Capturing by reference is enough because the other overload runs the callback before it
  // returns.
  WarnOnce(key, [&line] { return line; });
}

namespace {
std::set<std::string>& Warned() {
  static std::set<std::string> warned;
  return warned;
}
}  // namespace

void PlayerPrefSave::WarnOnce(const std::string& key, const std::function<std::string()>& line) {
  // The key is recorded before the line is made, so a callback that reads the same damaged key
  // again does not report it a second time.
  if (Warned().insert(key).second) platform::Log::Warning(line());
}

// Damaged keys met after this are logged again and also copied aside again, since both hang on the
// same set.
void PlayerPrefSave::ForgetWarnings() { Warned().clear(); }

std::string_view PlayerPrefSave::CheckedTimeStamp(const std::string& key, std::string_view text) {
  // Empty text is the normal "never" and must not be reported as damage.
  if (text.empty() || TextForms::ParseTimeStamp(text)) return text;
  ReportDamaged(key, "holds an unreadable time stamp; reading it as never");
  return "";
}

// The sum is made in 64 bits, where two ints cannot overflow: 2147483647 + 1 gives 2147483648,
// which is cut back to 2147483647.
int PlayerPrefSave::SaturatingAdd(int value, int count) {
  const int64_t sum = static_cast<int64_t>(value) + count;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}
