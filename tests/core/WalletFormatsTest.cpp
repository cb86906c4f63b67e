// Text forms of save values, amount and duration formats, payment steps.
#include <ctime>
#include <string>

#include "GameFixture.h"
#include "core/CurrencyManager.h"
#include "core/PlayerPrefSave.h"
#include "core/TextForms.h"
#include "platform/Log.h"

namespace {

// These tests pin the exact texts that saves and the display use, and the way stored values are
// read back. The first groups call the formatting and parsing functions directly with tables of
// input and expected text, and need no game set up. The SaveTest cases run on the fixture's store
// and hand-moved clock, and check PlayerPrefSave's defaults, key names and counters, then the
// whole seconds that CurrencyManager::Offline derives from a stored stamp.
TEST(TextFormsTest, FloatAndMoneyTexts) {
  const std::pair<float, const char*> floats[] = {
      {12.5f, "12.5"},         {-3.0f, "-3"},          {0.25f, "0.25"},     {0.0f, "0"},
      {1234567.0f, "1234567"}, {10000000.0f, "1E+07"}, {0.00005f, "5E-05"}, {1.0f / 3.0f, "0.3333333"}};
  // Seven significant digits are kept, so 1/3 ends after seven threes. 1234567 is still written
  // out, while 10000000 has eight digits and switches to an exponent of at least two digits.
  for (const auto& [value, text] : floats) EXPECT_EQ(TextForms::FloatText(value), text) << value;
  EXPECT_EQ(TextForms::MoneyText(400), "400");
  EXPECT_EQ(TextForms::MoneyText(2.5), "2.5");
  EXPECT_EQ(TextForms::ParseMoney("2.5"), 2.5);
  // Text with anything after the number is refused whole, not read as 12.
  EXPECT_FALSE(TextForms::ParseMoney("12abc"));
  EXPECT_FALSE(TextForms::ParseMoney(""));
  EXPECT_EQ(TextForms::ParseBool("true"), true);
  EXPECT_EQ(TextForms::ParseBool("False"), false);
  EXPECT_FALSE(TextForms::ParseBool("yes"));
}

TEST(TextFormsTest, TimeStampsAreUtcWithAnOffsetAndOlderLocalOnesStillRead) {
  // 2026-12-23 09:05:07 UTC
  const int64_t moment = 1798016707;
  EXPECT_EQ(TextForms::TimeStampText(moment), "2026-12-23T09:05:07+00:00");
  EXPECT_EQ(TextForms::TimeStampText(0), "1970-01-01T00:00:00+00:00");
  // A moment before 1970 needs rounding down to the day: dividing -1 by 86400 with truncation
  // gives day 0 instead of the day before.
  EXPECT_EQ(TextForms::TimeStampText(-1), "1969-12-31T23:59:59+00:00");
  // The offset is subtracted to reach UTC: 18:05:07 at +09:00 and 01:05:07 at -0800 are both
  // 09:05:07. A blank may stand for the T, and the offset may lack its colon.
  const std::pair<const char*, int64_t> same[] = {
      {"2026-12-23T09:05:07+00:00", moment}, {"2026-12-23T09:05:07Z", moment},
      {"2026-12-23T18:05:07+09:00", moment}, {"2026-12-23 01:05:07 -0800", moment},
      {"2028-02-29T00:00:00Z", 1835395200},  {"9999-12-31T23:59:59Z", 253402300799}};
  for (const auto& [text, seconds] : same) EXPECT_EQ(TextForms::ParseTimeStamp(text), seconds) << text;
  // The older form is local time without an offset.
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so 11 is December.
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 23;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 7;
  // With -1 mktime works out daylight saving itself, so the expected value fits whatever zone the
  // machine is in.
  local.tm_isdst = -1;
  EXPECT_EQ(TextForms::ParseTimeStamp("2026-12-23 09:05:07"), static_cast<int64_t>(std::mktime(&local)));
  // Refused are month 13, 29 February in a year that is not a leap year, an offset of 25 hours, a
  // trailing blank, year 0 and a one-digit hour.
  for (const char* bad : {"2026-13-01 00:00:00", "2027-02-29T00:00:00Z", "garbage", "", "2026-12-23T09:05:07+25:00",
                          "2026-12-23T09:05:07+00:00 ", "0000-01-01T00:00:00Z", "2026-12-23T9:05:07Z"}) {
    EXPECT_FALSE(TextForms::ParseTimeStamp(bad)) << bad;
  }
}

TEST(CurrencyManagerTest, ConvertAmounts) {
  // Amounts below 1000 lose their decimals, larger ones show about three digits with a decimal
  // comma. The unit is chosen before rounding, so 999999 becomes 1000K and not 1M. Negative
  // amounts are not shortened, and after T the units go on with aa at 1e15.
  const std::pair<double, const char*> cases[] = {
      {999.9, "999"},         {1000, "1K"},     {1500, "1,5K"}, {12345, "12,3K"}, {123456, "123K"}, {999999, "1000K"},
      {2500000000.0, "2,5B"}, {-5000, "-5000"}, {0, "0"},       {1e12, "1T"},     {1.5e15, "1,5aa"}};
  for (const auto& [input, text] : cases) EXPECT_EQ(CurrencyManager::Convert(input), text) << input;
}

TEST(CurrencyManagerTest, ConvertTimeKeepsTheTrailingBlank) {
  // At most two units appear: 90000 is 86400 + 3600, so 1d 1h. When the second unit is zero it is
  // left out but its separating blank stays, as in "1m ".
  const std::pair<int, const char*> cases[] = {{45, "45s"},     {60, "1m "},      {125, "2m 5s"},  {3600, "1h "},
                                               {3660, "1h 1m"}, {90000, "1d 1h"}, {172800, "2d "}, {0, "0s"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(CurrencyManager::ConvertTime(seconds), text) << seconds;
}

TEST(CurrencyManagerTest, ReduceMoneySteps) {
  struct Case {
    double due, gold;
    float step;
  };
  // Both due and gold matter: 5000 due with only 20 in hand gives a step of 5, not one sized for
  // 5000. No gold or negative gold gives 0, which means no payment, while nothing due still gives
  // 1.
  const Case cases[] = {{7, 100, 1},    {150, 100, 5},    {150, 0, 0},         {20000, 50000, 5000}, {0, 10, 1},
                        {100, 1000, 5}, {1000, 5000, 50}, {10000, 99999, 500}, {5000, 20, 5},        {5000, -3, 0}};
  for (const Case& c : cases) EXPECT_EQ(CurrencyManager::ReduceMoney(c.due, c.gold), c.step) << c.due << " " << c.gold;
}

TEST(CurrencyManagerTest, FloatToTime) {
  EXPECT_EQ(Utilities::FloatToTime(65.7f, "#00:00"), "01:05");
  // Minutes do not roll over into hours: 3725 = 62 * 60 + 5.
  EXPECT_EQ(Utilities::FloatToTime(3725, "#00:00"), "62:05");
  EXPECT_EQ(Utilities::FloatToTime(5, "#00:00"), "00:05");
  EXPECT_EQ(Utilities::FloatToTime(5, "mm:ss"), "error");
}

class SaveTest : public GameFixture {
 protected:
  int64_t WallSeconds() const {
    // Stamps hold whole seconds, so the clock is rounded down before it is compared with one.
    return std::chrono::floor<std::chrono::seconds>(clock->Now().time_since_epoch()).count();
  }
};

TEST_F(SaveTest, FreshSaveDefaults) {
  // No DataManager is created here, so these are the readers' own defaults for missing keys and
  // not a starting wallet.
  EXPECT_EQ(PlayerPrefSave::Gold(), 400);
  EXPECT_EQ(PlayerPrefSave::Gem(), 10);
  EXPECT_EQ(PlayerPrefSave::LevelCurrent(), 1);
  EXPECT_FLOAT_EQ(PlayerPrefSave::Music(), 0.3f);
  EXPECT_FLOAT_EQ(PlayerPrefSave::Sound(), 1);
  EXPECT_FLOAT_EQ(PlayerPrefSave::Vibration(), 1);
  EXPECT_EQ(PlayerPrefSave::GetDecoCurrent(3), -1);
  EXPECT_EQ(PlayerPrefSave::GetTotalProduct(8), 0);
  EXPECT_EQ(PlayerPrefSave::TimeExit(), "");
}

TEST_F(SaveTest, CompositeKeysAndCounters) {
  PlayerPrefSave::ChangeTotalProduct(8, 2);
  PlayerPrefSave::ChangeTotalProduct(8, -3);
  EXPECT_EQ(store->GetInt("TotalProduct8"), -1);  // no clamping
  PlayerPrefSave::SetCountMission(3, 1);
  PlayerPrefSave::SetCountMission(3, 1);
  EXPECT_EQ(store->GetInt("CountMission3"), 2);
  EXPECT_EQ(PlayerPrefSave::GetPrice("HenHouse", 150), 150);
  // The first GetPrice stores the price it was given, so the later call with 999 still returns
  // 150.
  EXPECT_EQ(store->GetFloat("priceHenHouse"), 150);
  EXPECT_EQ(PlayerPrefSave::GetPrice("HenHouse", 999), 150);
  // The key's presence is what unlocks the item; the stored 0 does not matter.
  store->SetInt("UnlockItemBakery", 0);
  EXPECT_TRUE(PlayerPrefSave::CheckUnlockItem("Bakery"));
  PlayerPrefSave::UnlockDeco(2, 5);
  EXPECT_TRUE(store->HasKey("OwnDeco2number5"));
  PlayerPrefSave::SaveAdsDeco(2, 5);
  PlayerPrefSave::SaveAdsDeco(2, 5);
  EXPECT_EQ(PlayerPrefSave::GetAdsDeco(2, 5), 2);
  PlayerPrefSave::SetTimeIdleDeco(1, 0);
  EXPECT_EQ(PlayerPrefSave::GetTimeSaveIdleDeco(1, 0), TextForms::TimeStampText(WallSeconds()));
}

TEST_F(SaveTest, DamagedMoneyAndTimeStampReadAsDefaultWithOneLogLine) {
  int lines = 0;
  platform::Log::SetSink([&](platform::LogLevel, const std::string&) { ++lines; });
  store->SetString("Gold", "4o0");
  store->SetString("TimeExit", "yesterday");
  EXPECT_EQ(PlayerPrefSave::Gold(), 400);
  EXPECT_EQ(PlayerPrefSave::Gold(), 400);
  EXPECT_EQ(PlayerPrefSave::TimeExit(), "");
  EXPECT_EQ(PlayerPrefSave::TimeExit(), "");
  platform::Log::SetSink(nullptr);
  EXPECT_EQ(lines, 2);
  // Checked after the line count, so a log line from this call could not change it.
  EXPECT_EQ(CurrencyManager::Offline("yesterday"), 0);
}

TEST_F(SaveTest, OfflineSecondsFromAStoredStamp) {
  EXPECT_EQ(CurrencyManager::Offline(""), 0);
  const std::string then = PlayerPrefSave::NowText();
  clock->AdvanceSeconds(3725.4);
  EXPECT_EQ(CurrencyManager::Offline(then), 3725);
  // The clock now stands 3474.6 seconds before the stamp.
  clock->AdvanceSeconds(-7200);
  EXPECT_EQ(CurrencyManager::Offline(then), 0);  // never negative
}

}  // namespace
