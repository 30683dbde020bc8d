#include "cli/session/LogAppender.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace airsync {
namespace {

using namespace AIRSYNC_STACK;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr char kHeadLabel[] = "Communications::Prologue, http header now is ";
// "corp/ann:hunter2" in base64, worked out with base64(1).
constexpr char kCredentials[] = "Y29ycC9hbm46aHVudGVyMg==";
constexpr char kHead[] =
    "POST /service?Cmd=Sync&User=ann HTTP/1.1\r\nHost: sync.example.com\r\n"
    "Authorization: Basic Y29ycC9hbm46aHVudGVyMg==\r\nX-Other: hunter2\r\n\r\n";

class Lines {
 public:
  explicit Lines(LogDetail detail)
      : appender(detail, secretsOf("corp", "ann", "hunter2"),
                 [this](const std::string& line) { lines.push_back(line); }) {}

  void entry(const char* label, const char* value = nullptr) {
    appender.write(label);
    if (value != nullptr) appender.write(value);
    appender.endEntry();
  }

  std::vector<std::string> lines;
  LogAppender appender;
};

class LogAppenderAtAnyDetail : public testing::TestWithParam<LogDetail> {};

TEST_P(LogAppenderAtAnyDetail, ShowsOfARequestsHeadItsFirstLineOnly) {
  Lines log(GetParam());
  log.entry(kHeadLabel, kHead);
  EXPECT_THAT(log.lines, ElementsAre(std::string(kHeadLabel) + "POST /service?Cmd=Sync&User=ann HTTP/1.1"));
}

TEST_P(LogAppenderAtAnyDetail, RecognisesAHeadUnderAnotherLabelToo) {
  Lines log(GetParam());
  log.entry("something new: ", kHead);
  log.entry(kHead);
  ASSERT_EQ(log.lines.size(), 2U);
  for (const std::string& line : log.lines) EXPECT_THAT(line, Not(HasSubstr("Authorization")));
}

// Keeps S12.
TEST_P(LogAppenderAtAnyDetail, NeverShowsThePasswordOrTheCredentials) {
  Lines log(GetParam());
  const char* secrets[] = {"hunter2", "corp/ann:hunter2", kCredentials, "before hunter2 after hunter2"};
  const char* labels[] = {"current SyncKey:", "base64 encoded text: ", "Element Value: ", "hunter2 "};
  for (const char* label : labels) {
    for (const char* secret : secrets) log.entry(label, secret);
  }
  ASSERT_EQ(log.lines.size(), 16U);
  for (const std::string& line : log.lines) {
    EXPECT_THAT(line, Not(HasSubstr("hunter2")));
    EXPECT_THAT(line, Not(HasSubstr("Y29ycC9hbm46")));
  }
}

TEST_P(LogAppenderAtAnyDetail, EscapesWhatWouldDriveTheTerminal) {
  Lines log(GetParam());
  log.entry("current SyncKey:", "\x1b[2J");
  EXPECT_THAT(log.lines, ElementsAre("current SyncKey:\\x1b[2J"));
}

INSTANTIATE_TEST_SUITE_P(, LogAppenderAtAnyDetail,
                         testing::Values(LogDetail::facts, LogDetail::steps, LogDetail::contents));

TEST(LogAppender, ShowsValuesThatAreKnownToBeHarmless) {
  Lines log(LogDetail::facts);
  log.entry("current SyncKey:", "{key}7");
  log.entry("into Parser::SyncCmd");
  EXPECT_THAT(log.lines, ElementsAre("current SyncKey:{key}7", "into Parser::SyncCmd"));
}

TEST(LogAppender, ShowsOnlyTheSizeOfOtherValues) {
  Lines log(LogDetail::steps);
  log.entry("current Element Value:", "Ann Example");
  EXPECT_THAT(log.lines, ElementsAre("current Element Value:(11 bytes)"));
}

TEST(LogAppender, ShowsContentsWhenTheyAreAskedFor) {
  Lines log(LogDetail::contents);
  log.entry("current Element Value:", "Ann Example");
  EXPECT_THAT(log.lines, ElementsAre("current Element Value:Ann Example"));
}

// Keeps S12.
TEST(LogAppender, ShowsOfABodyItsSizeOnlyAtAnyDetail) {
  const std::pair<const char*, const char*> labels[] = {
      {"Element Tag: ", "Element Value: "},
      {"Serialize Element Tag: ", "Serialize Element value: "},
      {"current Element Name:", "current Element Value:"},
  };
  for (const auto& [tag, value] : labels) {
    for (const char* body : {"Body", "CompressedRTF", "CompressedRtf"}) {
      Lines log(LogDetail::contents);
      log.entry(tag, body);
      log.entry("Serialize Code Page: ");
      log.entry(value, "Dear Ann");
      log.entry(tag, "Subject");
      log.entry(value, "Tea");
      EXPECT_THAT(log.lines, ElementsAre(std::string(tag) + body,
                                         "Serialize Code Page: ", std::string(value) + "(8 bytes)",
                                         std::string(tag) + "Subject", std::string(value) + "Tea"));
    }
  }
}

TEST(LogAppender, ShowsOfABodysDumpItsSizeOnly) {
  Lines log(LogDetail::contents);
  log.entry("Element Tag: ", "Body");
  log.appender.write("Element Value: ");
  for (int i = 0; i < 3; ++i) log.appender.write(static_cast<unsigned char>('A'));
  log.appender.endEntry();
  EXPECT_THAT(log.lines, ElementsAre("Element Tag: Body", "Element Value: (3 bytes)"));
}

TEST(LogAppender, ShowsNumbers) {
  Lines log(LogDetail::facts);
  log.appender.write("guid: ");
  log.appender.write(42U);
  log.appender.endEntry();
  EXPECT_THAT(log.lines, ElementsAre("guid: 42"));
}

TEST(LogAppender, ShowsTheSizeOfADumpOrItsBytes) {
  Lines sizes(LogDetail::steps);
  Lines bytes(LogDetail::contents);
  for (Lines* log : {&sizes, &bytes}) {
    log->appender.write("data: ");
    for (const unsigned byte : {0x0aU, 0xffU}) log->appender.write(static_cast<unsigned char>(byte));
    log->appender.endEntry();
  }
  EXPECT_THAT(sizes.lines, ElementsAre("data: (2 bytes)"));
  EXPECT_THAT(bytes.lines, ElementsAre("data: 0aff"));
}

TEST(LogAppender, StartsEachEntryAnew) {
  Lines log(LogDetail::contents);
  log.entry("a", "b");
  log.entry("c");
  EXPECT_THAT(log.lines, ElementsAre("ab", "c"));
}

TEST(LogAppender, LeavesALoneTextThatIsNotAnEntry) {
  Lines log(LogDetail::contents);
  log.appender.write("------------------------[ end of log ]----------------------------\n");
  EXPECT_THAT(log.lines, IsEmpty());
}

TEST(LogRegistration, SendsTheLibrarysLinesToTheAppenderWhileItLives) {
  Lines log(LogDetail::facts);
  {
    const LogRegistration registration(log.appender, LogDetail::facts);
    Log::write(AS_LOG_SOURCE_PARSER, AS_LOG_LEVEL_INFO, "current SyncKey:", "1");
    Log::write(AS_LOG_SOURCE_PARSER, AS_LOG_LEVEL_DETAIL, "current Element Name:", "Add");
  }
  Log::write(AS_LOG_SOURCE_PARSER, AS_LOG_LEVEL_INFO, "current SyncKey:", "2");
  EXPECT_THAT(log.lines, ElementsAre("current SyncKey:1"));
}

TEST(LogRegistration, LeavesTheElementTreeOutOfTheFacts) {
  Lines facts(LogDetail::facts);
  {
    const LogRegistration registration(facts.appender, LogDetail::facts);
    Log::write(AS_LOG_SOURCE_ELEMENT, AS_LOG_LEVEL_INFO, "Element Tag: ", "Sync");
  }
  EXPECT_THAT(facts.lines, IsEmpty());
  Lines steps(LogDetail::steps);
  const LogRegistration registration(steps.appender, LogDetail::steps);
  Log::write(AS_LOG_SOURCE_ELEMENT, AS_LOG_LEVEL_INFO, "Element Tag: ", "Sync");
  EXPECT_THAT(steps.lines, ElementsAre("Element Tag: Sync"));
}

TEST(LogRegistration, TakesEveryLineWhereStepsAreAskedFor) {
  Lines log(LogDetail::steps);
  const LogRegistration registration(log.appender, LogDetail::steps);
  Log::write(AS_LOG_SOURCE_AIRSYNC, AS_LOG_LEVEL_TRACE, "Into sync cmd");
  EXPECT_THAT(log.lines, ElementsAre("Into sync cmd"));
}

}  // namespace
}  // namespace airsync
