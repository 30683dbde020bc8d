#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "http/Communications.h"
#include "support/Account.h"

namespace {

using namespace AIRSYNC_STACK;
using airsync_test::Put;
using airsync_test::TestAccount;
using airsync_test::WbxmlHead;

// The head, or "refused". The buffer ends where the head may end, so that AddressSanitizer sees an overrun.
std::string Head(const SERVER_INFO& server, const char* cmd, ENCODINGTYPE encoding, UINT32 length = 0,
                 const char* method = "POST") {
  const auto buffer = std::make_unique<char[]>(Communications::kHeadCapacity);
  if (!Communications::BuildHttpHeader(buffer.get(), length, server, cmd, encoding, method)) return "refused";
  return buffer.get();
}

std::vector<std::string> Lines(const std::string& head) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < head.size();) {
    const std::size_t end = head.find("\r\n", at);
    lines.push_back(head.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(Head, HoldsTheRequestLineElevenHeaderLinesAndAnEmptyOne) {
  const std::vector<std::string> lines = Lines(Head(TestAccount(), "Sync", ENCODING_WBXML, 4711));
  ASSERT_EQ(lines.size(), 13U);
  EXPECT_EQ(lines[0], "POST /sync?Cmd=Sync&User=ada&DeviceId=D-0042&DeviceType=Handset HTTP/1.1");
  EXPECT_EQ(lines[1], "Host: mail.example.test");
  EXPECT_EQ(lines[2], "Accept: application/vnd.ms-sync.wbxml");
  EXPECT_EQ(lines[3], "Accept-Charset: utf-8");
  EXPECT_EQ(lines[4], "Accept-Language: en");
  EXPECT_EQ(lines[5], "Cache-Control: private");
  EXPECT_EQ(lines[6], "Authorization: Basic TklHSFQvYWRhOnMzY3JldA==");
  EXPECT_EQ(lines[7], "Content-Type: application/vnd.ms-sync.wbxml");
  EXPECT_EQ(lines[8], "User-Agent: Pocket/1.2");
  EXPECT_EQ(lines[9], "Connection: Keep-Alive");
  EXPECT_EQ(lines[10], "Content-Length: 4711");
  EXPECT_EQ(lines[11], "MS-ASProtocolVersion: 2.0");
  EXPECT_EQ(lines[12], "");
}

TEST(Head, EndsWithOneEmptyLine) {
  EXPECT_EQ(Head(TestAccount(), "Sync", ENCODING_WBXML, 27), WbxmlHead("Sync", "27"));
}

TEST(Head, DeclaresXmlInBothContentTypeLines) {
  const std::vector<std::string> lines = Lines(Head(TestAccount(), "Sync", ENCODING_XML));
  ASSERT_EQ(lines.size(), 13U);
  EXPECT_EQ(lines[2], "Accept: application/vnd.syncml+xml");
  EXPECT_EQ(lines[7], "Content-Type: application/vnd.syncml+xml");
}

TEST(Head, DeclaresARawMessageInBothContentTypeLines) {
  const std::vector<std::string> lines =
      Lines(Head(TestAccount(), "SendMail&SaveInSent=T", ENCODING_RAW_MESSAGE));
  ASSERT_EQ(lines.size(), 13U);
  EXPECT_EQ(lines[0],
            "POST /sync?Cmd=SendMail&SaveInSent=T&User=ada&DeviceId=D-0042&DeviceType=Handset HTTP/1.1");
  EXPECT_EQ(lines[2], "Accept: message/rfc822");
  EXPECT_EQ(lines[7], "Content-Type: message/rfc822");
}

TEST(Head, HasNoContentTypeLinesWithoutABody) {
  EXPECT_EQ(Head(TestAccount(), "GetHierarchy", ENCODING_NO_BODY),
            "POST /sync?Cmd=GetHierarchy&User=ada&DeviceId=D-0042&DeviceType=Handset HTTP/1.1\r\n"
            "Host: mail.example.test\r\n"
            "Accept-Charset: utf-8\r\n"
            "Accept-Language: en\r\n"
            "Cache-Control: private\r\n"
            "Authorization: Basic TklHSFQvYWRhOnMzY3JldA==\r\n"
            "User-Agent: Pocket/1.2\r\n"
            "Connection: Keep-Alive\r\n"
            "Content-Length: 0\r\n"
            "MS-ASProtocolVersion: 2.0\r\n"
            "\r\n");
}

TEST(Head, QueryBeginsWithTheUserWhenThereIsNoCommand) {
  const std::vector<std::string> lines = Lines(Head(TestAccount(), nullptr, ENCODING_NO_BODY, 0, "OPTIONS"));
  EXPECT_EQ(lines[0], "OPTIONS /sync?User=ada&DeviceId=D-0042&DeviceType=Handset HTTP/1.1");
}

TEST(Head, KeepsTheCmdParameterOfAnEmptyCommand) {
  EXPECT_EQ(Lines(Head(TestAccount(), "", ENCODING_WBXML))[0],
            "POST /sync?Cmd=&User=ada&DeviceId=D-0042&DeviceType=Handset HTTP/1.1");
}

TEST(Head, WritesTheContentLengthInDecimalWithoutLeadingZeros) {
  EXPECT_NE(Head(TestAccount(), "Sync", ENCODING_WBXML, 0).find("Content-Length: 0\r\n"), std::string::npos);
  EXPECT_NE(Head(TestAccount(), "Sync", ENCODING_WBXML, 65536).find("Content-Length: 65536\r\n"),
            std::string::npos);
  EXPECT_NE(Head(TestAccount(), "Sync", ENCODING_WBXML, 4294967295U).find("Content-Length: 4294967295\r\n"),
            std::string::npos);
}

TEST(Head, NamesTheLibrarysOwnAgentWhenTheAccountNamesNone) {
  SERVER_INFO server = TestAccount();
  Put(server.userAgent, "");
  EXPECT_EQ(Lines(Head(server, "Sync", ENCODING_WBXML))[8], "User-Agent: Tarn-TestClient/0.1");
}

TEST(Head, WritesTheAuthorizationLineAlsoWithoutDomainUserAndPassword) {
  SERVER_INFO server = TestAccount();
  Put(server.domain, "");
  Put(server.user, "");
  Put(server.password, "");
  const std::vector<std::string> lines = Lines(Head(server, "Sync", ENCODING_WBXML));
  EXPECT_EQ(lines[0], "POST /sync?Cmd=Sync&User=&DeviceId=D-0042&DeviceType=Handset HTTP/1.1");
  EXPECT_EQ(lines[6], "Authorization: Basic Lzo=");
}

TEST(Head, EscapesNothing) {
  SERVER_INFO server = TestAccount();
  Put(server.user, "a d&a=\"\xC3\xA9%\x7F");
  EXPECT_EQ(
      Lines(Head(server, "Sync&X=1 2", ENCODING_WBXML))[0],
      "POST /sync?Cmd=Sync&X=1 2&User=a d&a=\"\xC3\xA9%\x7F&DeviceId=D-0042&DeviceType=Handset HTTP/1.1");
}

TEST(Head, ReadsFieldsThatFillTheirWholeCapacityToTheirLastByte) {
  SERVER_INFO server = {};
  Put(server.host, std::string(256, 'h'));
  Put(server.user, std::string(256, 'u'));
  Put(server.password, std::string(256, 'p'));
  Put(server.deviceType, std::string(33, 't'));
  Put(server.deviceId, std::string(65, 'i'));
  Put(server.domain, std::string(256, 'd'));
  Put(server.path, std::string(256, '/'));
  Put(server.userAgent, std::string(70, 'a'));
  const std::vector<std::string> lines = Lines(Head(server, "Sync", ENCODING_WBXML));
  ASSERT_EQ(lines.size(), 13U);
  EXPECT_EQ(lines[0], "POST " + std::string(256, '/') + "?Cmd=Sync&User=" + std::string(256, 'u') +
                          "&DeviceId=" + std::string(65, 'i') + "&DeviceType=" + std::string(33, 't') +
                          " HTTP/1.1");
  EXPECT_EQ(lines[1], "Host: " + std::string(256, 'h'));
  EXPECT_EQ(lines[8], "User-Agent: " + std::string(70, 'a'));
  // 85 groups of "ddd" (ZGRk), then "d/u" (ZC91), 85 of "uuu" (dXV1), ":pp" (OnBw), 84 of "ppp" (cHBw) and
  // "pp" (cHA=): 256 + 1 + 256 + 1 + 256 bytes.
  std::string credentials;
  for (int i = 0; i < 85; ++i) credentials += "ZGRk";
  credentials += "ZC91";
  for (int i = 0; i < 85; ++i) credentials += "dXV1";
  credentials += "OnBw";
  for (int i = 0; i < 84; ++i) credentials += "cHBw";
  credentials += "cHA=";
  EXPECT_EQ(lines[6], "Authorization: Basic " + credentials);
}

// What a control character may be smuggled in by, and whether it would reach the head.
struct Field {
  const char* name;
  void (*put)(SERVER_INFO& server, const std::string& text);
  bool reachesTheHead;
};

const Field kFields[] = {
    {"host", [](SERVER_INFO& server, const std::string& text) { Put(server.host, text); }, true},
    {"user", [](SERVER_INFO& server, const std::string& text) { Put(server.user, text); }, true},
    {"deviceType", [](SERVER_INFO& server, const std::string& text) { Put(server.deviceType, text); }, true},
    {"deviceId", [](SERVER_INFO& server, const std::string& text) { Put(server.deviceId, text); }, true},
    {"path", [](SERVER_INFO& server, const std::string& text) { Put(server.path, text); }, true},
    {"userAgent", [](SERVER_INFO& server, const std::string& text) { Put(server.userAgent, text); }, true},
    // These two go out in base64 only.
    {"password", [](SERVER_INFO& server, const std::string& text) { Put(server.password, text); }, false},
    {"domain", [](SERVER_INFO& server, const std::string& text) { Put(server.domain, text); }, false},
};

// Keeps S5.
TEST(Head, RefusesEachControlCharacterInEachFieldThatReachesIt) {
  for (const Field& field : kFields) {
    for (char control = 1; control < 0x20; ++control) {
      SERVER_INFO server = TestAccount();
      field.put(server, std::string("a") + control + "b");
      EXPECT_EQ(Head(server, "Sync", ENCODING_WBXML) == "refused", field.reachesTheHead)
          << field.name << " with " << static_cast<int>(control);
    }
  }
}

TEST(Head, RefusesAControlCharacterInTheLastByteOfAField) {
  SERVER_INFO server = TestAccount();
  Put(server.path, std::string(255, '/') + "\n");
  EXPECT_EQ(Head(server, "Sync", ENCODING_WBXML), "refused");
}

// Keeps S5.
TEST(Head, RefusesControlCharactersInCommandAndMethod) {
  for (char control = 1; control < 0x20; ++control) {
    const std::string text = std::string("Sync") + control;
    EXPECT_EQ(Head(TestAccount(), text.c_str(), ENCODING_WBXML), "refused") << static_cast<int>(control);
    EXPECT_EQ(Head(TestAccount(), "Sync", ENCODING_WBXML, 0, text.c_str()), "refused");
  }
}

TEST(Head, AcceptsTheFirstCharacterThatIsNotAControlCharacter) {
  EXPECT_EQ(Lines(Head(TestAccount(), "Sync ", ENCODING_WBXML))[0],
            "POST /sync?Cmd=Sync &User=ada&DeviceId=D-0042&DeviceType=Handset HTTP/1.1");
}

TEST(Head, MayHaveEightKibibytesAndNotOneMore) {
  const std::size_t fixed = WbxmlHead("", "0").size();
  const std::string longest(8192 - fixed, 'c');
  EXPECT_EQ(Head(TestAccount(), longest.c_str(), ENCODING_WBXML), WbxmlHead(longest, "0"));
  EXPECT_EQ(WbxmlHead(longest, "0").size(), 8192U);
  EXPECT_EQ(Head(TestAccount(), (longest + "c").c_str(), ENCODING_WBXML), "refused");
}

TEST(Head, RefusesACommandThatIsLongerThanTheWholeHead) {
  EXPECT_EQ(Head(TestAccount(), std::string(100000, 'c').c_str(), ENCODING_WBXML), "refused");
}

TEST(Head, ContentTypesFollowTheEncoding) {
  EXPECT_STREQ(Communications::GetContentTypeString(ENCODING_XML), "application/vnd.syncml+xml");
  EXPECT_STREQ(Communications::GetContentTypeString(ENCODING_WBXML), "application/vnd.ms-sync.wbxml");
  EXPECT_STREQ(Communications::GetContentTypeString(ENCODING_RAW_MESSAGE), "message/rfc822");
  EXPECT_EQ(Communications::GetContentTypeString(ENCODING_NO_BODY), nullptr);
  EXPECT_EQ(Communications::GetContentTypeString(static_cast<ENCODINGTYPE>(4)), nullptr);
}

TEST(Head, AddLineAppendsNameBlankValueAndLineEnd) {
  char buffer[Communications::kHeadCapacity] = "POST / HTTP/1.1\r\n";
  EXPECT_TRUE(Communications::AddLine(buffer, "Host:", "h"));
  EXPECT_TRUE(Communications::AddLine(buffer, "Empty:", ""));
  EXPECT_STREQ(buffer, "POST / HTTP/1.1\r\nHost: h\r\nEmpty: \r\n");
}

}  // namespace
