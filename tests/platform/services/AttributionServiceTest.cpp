// Attribution events: appended to the JSON-lines log on the main loop and printed back.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "platform/services/EventLogPrinter.h"

namespace {

using servicetest::ServicesTest;

// A file that does not exist gives an empty list, because reading from an unopened stream fails at
// once. The tests can therefore check that nothing was written without creating the log first.
// Blank lines are counted.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

class AttributionTest : public ServicesTest {
 protected:
  // Delegating asks for the temporary path once and hands the same text to the base and to the
  // member. The member itself could not be used for the base, which is built before it.
  AttributionTest() : AttributionTest(servicetest::TempFile("events.jsonl")) {}
  explicit AttributionTest(std::string path) : ServicesTest(servicetest::TestSettings(), path), path(path) {
    // A fixed time lets the tests compare whole log lines, including their time text.
    auto clock = std::make_shared<platform::ManualWallClock>(
        platform::WallClock::FromLocal(platform::LocalDateTime{2025, 3, 1, 14, 5, 9}));
    engine.SetWallClock(clock);
  }
  // The primary service needs Start after its key, and the secondary needs Connect. The parameters
  // are opted in before connecting.
  void StartBoth() {
    hub.primaryAttribution().Initialise(servicetest::kPrimaryKey);
    hub.primaryAttribution().Start();
    hub.secondaryAttribution().Initialise(servicetest::kSecondaryKey);
    for (const char* parameter : {"ip_address", "advertising_id"}) hub.secondaryAttribution().OptIn(parameter);
    hub.secondaryAttribution().Connect();
  }
  std::string path;
};

// Neither the log nor the listener gets anything inside SendEvent; both follow at the next frame.
// The listener hears only the primary service, while the file takes both in the order sent. An
// event without a parameter leaves out both the parameter and value fields.
TEST_F(AttributionTest, EventsAreAppendedAsLinesAtTheNextFrame) {
  std::vector<std::string> received;
  hub.primaryAttribution().eventReceived.Add([&](const platform::EventRecord& r) { received.push_back(r.event); });
  StartBoth();
  hub.primaryAttribution().SendEvent("AdsRewardspin", "AdsRewardspin", "1");
  hub.secondaryAttribution().SendEvent("B3NUbo_USER_06");
  EXPECT_TRUE(ReadLines(path).empty());
  EXPECT_TRUE(received.empty());
  Frames(1);
  EXPECT_EQ(received, std::vector<std::string>{"AdsRewardspin"});
  EXPECT_EQ(
      ReadLines(path),
      (std::vector<std::string>{
          R"({"time":"2025-03-01 14:05:09","service":"primary","event":"AdsRewardspin","parameter":"AdsRewardspin","value":"1"})",
          R"({"time":"2025-03-01 14:05:09","service":"secondary","event":"B3NUbo_USER_06"})"}));
  // A later run appends to the same file.
  hub.primaryAttribution().SendEvent("CHT_LVL7", "CHT_LVL7", "1");
  Frames(1);
  EXPECT_EQ(ReadLines(path).size(), 3u);
}

TEST_F(AttributionTest, PrintedLogShowsEveryEventAndSkipsBrokenLines) {
  StartBoth();
  hub.primaryAttribution().SendEvent("LogEventOpen_MiniMap", "LogEventOpen_MiniMap", "1");
  hub.secondaryAttribution().SendEvent("K0No_USER_21");
  Frames(1);
  std::ofstream(path, std::ios::app) << "not json\n";
  std::ostringstream out;
  EXPECT_EQ(platform::PrintEventLog(path, out), 2);
  const std::string text = out.str();
  // The service name fills a column of ten characters: "primary" is followed by three spaces,
  // "secondary" by one.
  EXPECT_NE(text.find("2025-03-01 14:05:09  primary   LogEventOpen_MiniMap  LogEventOpen_MiniMap=1"), std::string::npos)
      << text;
  EXPECT_NE(text.find("secondary K0No_USER_21"), std::string::npos) << text;
  EXPECT_NE(text.find("line 3: not an event"), std::string::npos) << text;
  EXPECT_NE(text.find("2 events"), std::string::npos) << text;
}

// An event sent before Start is held and written once the service starts. One sent with the wrong
// key never reaches the file, so a single line remains.
TEST_F(AttributionTest, EventsWaitForStartAndNeedTheAccountKey) {
  hub.primaryAttribution().Initialise(servicetest::kPrimaryKey);
  hub.primaryAttribution().SendEvent("early", "early", "1");
  hub.secondaryAttribution().Initialise("NOTTHEKEY");
  hub.secondaryAttribution().Connect();
  hub.secondaryAttribution().SendEvent("rejected");
  Frames(1);
  EXPECT_TRUE(ReadLines(path).empty());
  hub.primaryAttribution().Start();
  Frames(1);
  const auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(R"("event":"early")"), std::string::npos);
}

// Quote, backslash and line break each become a two-character escape, which keeps one event on one
// line. A missing log counts as zero events, not as an error.
TEST(EventLogTest, TextIsEscapedAndAMissingLogPrintsAsEmpty) {
  platform::EventRecord record{"t", "primary", "quote\"back\\slash\nline", true, "p", "v"};
  EXPECT_EQ(platform::EventLog::ToJsonLine(record),
            R"({"time":"t","service":"primary","event":"quote\"back\\slash\nline","parameter":"p","value":"v"})");
  std::ostringstream out;
  EXPECT_EQ(platform::PrintEventLog(servicetest::TempFile("absent.jsonl"), out), 0);
  EXPECT_NE(out.str().find("No events recorded yet"), std::string::npos);
  EXPECT_EQ(platform::EventLogPathBeside("/home/a/plumbrook/save.db"), "/home/a/plumbrook/events.jsonl");
}

// A blank line is neither an event nor a broken line: it is skipped without a message, so the
// output is exactly one sentence.
TEST(EventLogTest, ALogWithoutEventsSaysSoInOneLine) {
  const std::string path = servicetest::TempFile("empty.jsonl");
  std::ofstream(path) << "\n";
  std::ostringstream out;
  EXPECT_EQ(platform::PrintEventLog(path, out), 0);
  EXPECT_EQ(out.str(), "No events recorded yet in " + path + ".\n");
}

// No frame is run, so the event is still waiting when the inner block ends. Destroying the engine
// has to write it, and the file is read only after that.
TEST(EventLogTest, EventsOfTheLastFrameAreWrittenWhenTheRunEnds) {
  const std::string path = servicetest::TempFile("last-frame.jsonl");
  {
    platform::Engine engine;
    auto& hub = engine.AddSystem(std::make_unique<platform::ServiceHub>(engine, servicetest::TestSettings(), path));
    hub.primaryAttribution().Initialise(servicetest::kPrimaryKey);
    hub.primaryAttribution().Start();
    hub.primaryAttribution().SendEvent("LogEventClose_Decor", "LogEventClose_Decor", "1");
  }
  EXPECT_EQ(ReadLines(path).size(), 1u);
}

}  // namespace
