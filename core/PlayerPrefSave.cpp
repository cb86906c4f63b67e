// Keys and encodings of the player's persistent values.
#include "core/PlayerPrefSave.h"

#include <set>

#include "core/OfflineClock.h"
#include "core/TextForms.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

using platform::PlayerPrefs;

namespace {

double ReadMoney(const std::string& key, const std::string& fallback) {
  const std::string text = PlayerPrefs::GetString(key, fallback);
  if (auto value = TextForms::ParseMoney(text)) return *value;
  PlayerPrefSave::WarnOnce(key, "save: " + key + " holds an unreadable amount; using " + fallback);
  return *TextForms::ParseMoney(fallback);
}

std::string ReadTimeStamp(const std::string& key) {
  return PlayerPrefSave::CheckedTimeStamp(key, PlayerPrefs::GetString(key, ""));
}

std::string DecoKey(const char* prefix, int id, int number) {
  return prefix + TextForms::IntText(id) + "number" + TextForms::IntText(number);
}

}  // namespace

double PlayerPrefSave::Gold() { return ReadMoney("Gold", "400"); }
void PlayerPrefSave::SetGold(double value) { PlayerPrefs::SetString("Gold", TextForms::MoneyText(value)); }
double PlayerPrefSave::Gem() { return ReadMoney("Gem", "10"); }
void PlayerPrefSave::SetGem(double value) { PlayerPrefs::SetString("Gem", TextForms::MoneyText(value)); }

int PlayerPrefSave::LevelCurrent() { return PlayerPrefs::GetInt("LevelCurrent", 1); }
void PlayerPrefSave::SetLevelCurrent(int value) { PlayerPrefs::SetInt("LevelCurrent", value); }
float PlayerPrefSave::ExpCurrent() { return PlayerPrefs::GetFloat("ExpCurrent", 0); }
void PlayerPrefSave::SetExpCurrent(float value) { PlayerPrefs::SetFloat("ExpCurrent", value); }
int PlayerPrefSave::CountPlayGame() { return PlayerPrefs::GetInt("CountPlayGame", 0); }
void PlayerPrefSave::SetCountPlayGame(int value) { PlayerPrefs::SetInt("CountPlayGame", value); }
std::string PlayerPrefSave::TimeExit() { return ReadTimeStamp("TimeExit"); }
void PlayerPrefSave::SetTimeExit(const std::string& value) { PlayerPrefs::SetString("TimeExit", value); }
int PlayerPrefSave::IdLanguage() { return PlayerPrefs::GetInt("IdLanguage", 0); }
void PlayerPrefSave::SetIdLanguage(int value) { PlayerPrefs::SetInt("IdLanguage", value); }
float PlayerPrefSave::Music() { return PlayerPrefs::GetFloat("Music", 0.3f); }
void PlayerPrefSave::SetMusic(float value) { PlayerPrefs::SetFloat("Music", value); }
float PlayerPrefSave::Sound() { return PlayerPrefs::GetFloat("Sound", 1); }
void PlayerPrefSave::SetSound(float value) { PlayerPrefs::SetFloat("Sound", value); }
float PlayerPrefSave::Vibration() { return PlayerPrefs::GetFloat("Vibration", 1); }
void PlayerPrefSave::SetVibration(float value) { PlayerPrefs::SetFloat("Vibration", value); }
int PlayerPrefSave::IdMissionCurrent() { return PlayerPrefs::GetInt("IdMissionCurrent", 0); }
void PlayerPrefSave::SetIdMissionCurrent(int value) { PlayerPrefs::SetInt("IdMissionCurrent", value); }
int PlayerPrefSave::FirstOder() { return PlayerPrefs::GetInt("FirstOder", 0); }
void PlayerPrefSave::SetFirstOder(int value) { PlayerPrefs::SetInt("FirstOder", value); }
std::string PlayerPrefSave::TimeSpinWheel() { return ReadTimeStamp("TimeSpinWheel"); }
void PlayerPrefSave::SetTimeSpinWheel(const std::string& value) { PlayerPrefs::SetString("TimeSpinWheel", value); }
std::string PlayerPrefSave::TimeTotalIdleDeco() { return ReadTimeStamp("TimeTotalIdleDeco"); }
void PlayerPrefSave::SetTimeTotalIdleDeco(const std::string& value) {
  PlayerPrefs::SetString("TimeTotalIdleDeco", value);
}

int PlayerPrefSave::GetTotalProduct(int idProduct) {
  return PlayerPrefs::GetInt("TotalProduct" + TextForms::IntText(idProduct), 0);
}
void PlayerPrefSave::ChangeTotalProduct(int idProduct, int count) {
  const std::string key = "TotalProduct" + TextForms::IntText(idProduct);
  PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + count);
}
int PlayerPrefSave::GetCountMission(int idMission) {
  return PlayerPrefs::GetInt("CountMission" + TextForms::IntText(idMission), 0);
}
void PlayerPrefSave::SetCountMission(int idMission, int count) {
  const std::string key = "CountMission" + TextForms::IntText(idMission);
  PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + count);
}
void PlayerPrefSave::UnlockItem(const std::string& nameItem) { PlayerPrefs::SetInt("UnlockItem" + nameItem, 1); }
bool PlayerPrefSave::CheckUnlockItem(const std::string& nameItem) {
  return PlayerPrefs::HasKey("UnlockItem" + nameItem);
}
void PlayerPrefSave::SavePrice(const std::string& nameItem, float priceChange) {
  PlayerPrefs::SetFloat("price" + nameItem, priceChange);
}
float PlayerPrefSave::GetPrice(const std::string& nameItem, float priceOrigin) {
  const std::string key = "price" + nameItem;
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetFloat(key, priceOrigin);
  return PlayerPrefs::GetFloat(key, priceOrigin);
}
void PlayerPrefSave::UnlockDeco(int id, int number) { PlayerPrefs::SetInt(DecoKey("OwnDeco", id, number), 1); }
bool PlayerPrefSave::CheckOwnDeco(int id, int number) { return PlayerPrefs::HasKey(DecoKey("OwnDeco", id, number)); }
void PlayerPrefSave::SetDecoCurrent(int id, int number) {
  PlayerPrefs::SetInt("DecoCurrent" + TextForms::IntText(id), number);
}
int PlayerPrefSave::GetDecoCurrent(int id) { return PlayerPrefs::GetInt("DecoCurrent" + TextForms::IntText(id), -1); }
void PlayerPrefSave::SaveAdsDeco(int id, int number) {
  const std::string key = DecoKey("AdsDeco", id, number);
  PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + 1);
}
int PlayerPrefSave::GetAdsDeco(int id, int number) { return PlayerPrefs::GetInt(DecoKey("AdsDeco", id, number), 0); }
void PlayerPrefSave::SetTimeIdleDeco(int id, int number) {
  PlayerPrefs::SetString(DecoKey("TimeIdleDeco", id, number), NowText());
}
std::string PlayerPrefSave::GetTimeSaveIdleDeco(int id, int number) {
  const std::string key = DecoKey("TimeIdleDeco", id, number);
  return CheckedTimeStamp(key, PlayerPrefs::GetString(key, ""));
}

std::string PlayerPrefSave::NowText() { return OfflineClock::NowText(); }

void PlayerPrefSave::WarnOnce(const std::string& key, const std::string& line) {
  static std::set<std::string> warned;
  if (warned.insert(key).second) platform::Log::Warning(line);
}

std::string PlayerPrefSave::CheckedTimeStamp(const std::string& key, const std::string& text) {
  if (text.empty() || TextForms::ParseTimeStamp(text)) return text;
  WarnOnce(key, "save: " + key + " holds an unreadable time stamp; reading it as never");
  return "";
}
