// Every persistent value of the player, with its key, kind, default and encoding.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Static facade over the preference store. Every write goes to the store at once. Values are
// read within what the game can produce (level 1 to the table's last, mission 0 to the last,
// amounts and stock from 0 to 10^15); anything else is copied aside under "Damaged" + key, logged
// once and read as the nearest value the game can have.
class PlayerPrefSave {
 public:
  // Money is kept as text. A stored text that does not parse reads as the default (one log line).
  static double Gold();
  static void SetGold(double value);
  static double Gem();
  static void SetGem(double value);

  static int LevelCurrent();
  static void SetLevelCurrent(int value);
  static float ExpCurrent();
  static void SetExpCurrent(float value);
  static int CountPlayGame();
  static void SetCountPlayGame(int value);
  // Time stamps: "" means never. They are read in place, without a copy (some every second): the
  // view stays valid until that key is next written (see PreferenceStore::GetStringView).
  static std::string_view TimeExit();
  static void SetTimeExit(std::string_view value);
  static int IdLanguage();
  static void SetIdLanguage(int value);
  // The language the player picked in the settings (-1: never picked); it outlives the reset of
  // IdLanguage at start.
  static int LanguageChosen();
  static void SetLanguageChosen(int value);
  static float Music();
  static void SetMusic(float value);
  static float Sound();
  static void SetSound(float value);
  static float Vibration();
  static void SetVibration(float value);
  // Frames per second the window draws: 30 or 60 (the settings panel's switch).
  static int FrameRate();
  static void SetFrameRate(int value);
  static int IdMissionCurrent();
  static void SetIdMissionCurrent(int value);
  static int FirstOder();
  static void SetFirstOder(int value);
  static std::string_view TimeSpinWheel();
  static void SetTimeSpinWheel(std::string_view value);
  static std::string_view TimeTotalIdleDeco();
  static void SetTimeTotalIdleDeco(std::string_view value);

  static int GetTotalProduct(int idProduct);
  // Adds count (which may be negative) to the stored stock; no clamping.
  static void ChangeTotalProduct(int idProduct, int count);
  static int GetCountMission(int idMission);
  // Adds count to the stored counter.
  static void SetCountMission(int idMission, int count);
  static void UnlockItem(const std::string& nameItem);
  static bool CheckUnlockItem(const std::string& nameItem);
  static void SavePrice(const std::string& nameItem, float priceChange);
  // Stores priceOrigin first when nothing is stored yet.
  static float GetPrice(const std::string& nameItem, float priceOrigin);
  static void UnlockDeco(int id, int number);
  static bool CheckOwnDeco(int id, int number);
  static void SetDecoCurrent(int id, int number);
  static int GetDecoCurrent(int id);
  static void SaveAdsDeco(int id, int number);
  static int GetAdsDeco(int id, int number);
  // Stores the current time stamp.
  static void SetTimeIdleDeco(int id, int number);
  static std::string_view GetTimeSaveIdleDeco(int id, int number);

  // Now in the stored time-stamp form (UTC with its offset, never before the latest time seen).
  static std::string NowText();
  // A time stamp read back (text itself); a text that does not parse logs one line and reads as
  // "" (never).
  static std::string_view CheckedTimeStamp(const std::string& key, std::string_view text);
  // Logs a line about a damaged save value once per key and run, however often it is read.
  static void WarnOnce(const std::string& key, const std::string& line);
  // The same, with the line (and anything it does first) made only the first time.
  static void WarnOnce(const std::string& key, const std::function<std::string()>& line);
  // Starts the once-per-run count of warnings over (another save is opened in the same process).
  static void ForgetWarnings();
  // value + count, held within the int range instead of wrapping.
  static int SaturatingAdd(int value, int count);

  // Gold, gems and experience never read or grow beyond this.
  static constexpr double kMaxAmount = 1e15;
};
