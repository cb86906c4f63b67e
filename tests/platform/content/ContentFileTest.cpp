// The checked read path of content files and the number checks every loader shares.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentFile.h"
#include "platform/content/ContentJson.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Checks that content reading accepts only regular files and that bad JSON or numbers are refused
// with a message that says where the problem is. The fixture gives the file tests a scratch
// folder, removed afterwards, in which they create a file, a folder and a FIFO. The JSON tests
// need no files and run tables of texts through the parser and the whole number check.
class ContentFileTest : public testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folder. The
  // folder is emptied first in case an earlier process with the same id left files behind.
  ContentFileTest() : folder(fs::temp_directory_path() / ("plumbrook-content-" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~ContentFileTest() override { fs::remove_all(folder); }

  // For paths that must be refused: it expects the failure itself and returns the message. The
  // fixed name "x.json" keeps the temporary path out of the expected texts.
  std::string Read(const fs::path& path) {
    std::string text, error;
    EXPECT_FALSE(platform::ReadContentFile(path.string(), "x.json", text, error));
    return error;
  }

  fs::path folder;
};

TEST_F(ContentFileTest, OnlyPlainFilesAreRead) {
  std::ofstream(folder / "plain.json") << "{\"a\": 1}";
  std::string text, error;
  EXPECT_TRUE(platform::ReadContentFile((folder / "plain.json").string(), "plain.json", text, error)) << error;
  EXPECT_EQ(text, "{\"a\": 1}");

  EXPECT_EQ(Read(folder / "missing.json").rfind("x.json: cannot be read: there is no such file", 0), 0u);
  fs::create_directories(folder / "dir.json");
  EXPECT_NE(Read(folder / "dir.json").find("it is a folder"), std::string::npos);
  // A FIFO with no writer: refused at once instead of waiting for one.
  ASSERT_EQ(::mkfifo((folder / "fifo.json").c_str(), 0600), 0);
  EXPECT_NE(Read(folder / "fifo.json").find("pipe, socket or device"), std::string::npos);
  EXPECT_NE(Read("/dev/null").find("pipe, socket or device"), std::string::npos);
}

TEST(ContentJsonTest, ProblemsSayWhereTheyAre) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Only the start of each message is compared. 1e400 is valid JSON but exceeds the largest
  // double, about 1.8e308. Entries count from 0, columns from 1: column 5 is the second comma.
  const Case cases[] = {
      {R"({"rows": [{"a": 1}, {"price": 1e400}]})",
       "t.json: entry rows[1]: field \"price\": the number 1e400 is too large"},
      {R"({"list": [1, 2, -1e999]})", "t.json: entry list[2]: the number -1e999 is too large"},
      {"{\"a\":\n [1,, 2]}", "t.json: not valid JSON: parse error at line 2, column 5"},
      {"", "t.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    json root;
    std::string error;
    EXPECT_FALSE(platform::ParseContentJson(c.text, "t.json", root, error)) << c.text;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
}

TEST(ContentJsonTest, WholeNumbersAreCheckedBeforeTheyAreConverted) {
  struct Case {
    const char* text;
    bool within;  // within -10 .. 10
  };
  // 18446744073709551615 is 2^64 - 1 and would turn into -1 as a long long, which lies within -10
  // .. 10. That is why the range has to be checked first.
  const Case cases[] = {{"7", true},
                        {"-10", true},
                        {"11", false},
                        {"18446744073709551615", false},
                        {"-9223372036854775808", false},
                        {"2.5", false},
                        {"\"3\"", false},
                        {"null", false}};
  for (const Case& c : cases) {
    long long number = 0;
    EXPECT_EQ(platform::WholeNumberWithin(json::parse(c.text), -10, 10, number), c.within) << c.text;
  }
  long long number = 0;
  EXPECT_FALSE(platform::WholeNumberWithin(json::parse("18446744073709551615"), 0, 9223372036854775807LL, number));
  // The upper bound is inclusive, even at the largest long long.
  EXPECT_TRUE(platform::WholeNumberWithin(json::parse("9223372036854775807"), 0, 9223372036854775807LL, number));
  EXPECT_EQ(number, 9223372036854775807LL);
}

}  // namespace
