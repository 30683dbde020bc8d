#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

#include "support/ApiSession.h"
#include "support/Memory.h"

namespace {

using namespace AIRSYNC_STACK;
using namespace airsync_test;
using testing::ElementsAre;
using testing::IsEmpty;

const unsigned char* Bytes(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

std::string Carrier(const ApiSession& session, int index) {
  return reinterpret_cast<const char*>(session.carriers[index]);
}

TEST(NotifyEnable, TellsStorageAndHandsOutTheCarriers) {
  ApiSession session;
  EXPECT_EQ(Perform(session, "NotifyEnable"), 0U);
  EXPECT_THAT(session.store.Lines(),
              ElementsAre("GetFolderList 0", "SetNotifyFolderStatus 7 result=0x00000000"));
  ASSERT_EQ(session.carrierCount, 2);
  EXPECT_EQ(Carrier(session, 0), "c1");
  EXPECT_EQ(Carrier(session, 1), "c2");
  EXPECT_EQ(FailingMemory::LiveBlocks(), 2U);  // the array and its node
  session.ReleaseLists();
  EXPECT_EQ(FailingMemory::LiveBlocks(), 0U);
}

TEST(NotifyEnable, WithALifetimeOf0SwitchesOff) {
  ApiSession session;
  session.transport.Answer(HexAndText("03 01 6A 00 00 03 45 50 03 '1' 00 01 01"));
  EXPECT_EQ(
      session.airSync->NotifyEnable(Bytes("c"), "Ada", "+49", 0, session.carriers, session.carrierCount), 0U);
  EXPECT_EQ(session.transport.Requests()[0].body, HexAndText("03 01 6A 00 00 03 45 48 03 '0' 00 01 09 01"));
  EXPECT_EQ(session.carriers, nullptr);
  EXPECT_EQ(session.carrierCount, 0);
}

TEST(NotifyEnable, ReturnsTheServersRefusalWithoutAnAbort) {
  ApiSession session;
  void* const kept = AdapterMalloc(8);
  session.transport.Answer(HexAndText("03 01 6A 00 00 03 45 4E 4F 03 'c1' 00 01 01 50 03 '4' 00 01 01"));
  EXPECT_EQ(CommandNamed("NotifyEnable").run(session), 0x80010a04U);
  ASSERT_EQ(session.carrierCount, 1);
  EXPECT_EQ(Carrier(session, 0), "c1");
  EXPECT_EQ(FailingMemory::LiveBlocks(), 4U) << "an abort would have released them";
  session.ReleaseLists();
  AdapterFree(kept);
}

TEST(NotifyEnable, ThatIsBrokenOffAfterTheCarriersHandsOutNone) {
  ApiSession session;
  session.transport.Answer(
      HexAndText("03 01 6A 00 00 03 45 4E 4F 03 'c1' 00 01 01 50 03 '1' 00 01"
                 "  51 4B 4C 03 '9' 00 01 50 03 '1' 00 01 01 01 01"));
  EXPECT_EQ(CommandNamed("NotifyEnable").run(session), 0x80010011U);
  EXPECT_EQ(session.carriers, nullptr);
  EXPECT_EQ(session.carrierCount, 77);
  EXPECT_EQ(FailingMemory::LiveBlocks(), 0U);
}

// 27 bytes around the name: 4 of head, 2 of page, the root's 2, 5 of Lifetime, 2 of DeviceInfo, 4 around the
// name, 7 of DeviceAddress, 1 of Enable.
TEST(NotifyEnable, SendsRequestsOf10000BytesAndNoLongerOnes) {
  ApiSession session;
  session.folder.notifyEnabled = 0;
  const auto enable = [&](std::size_t nameLength) {
    return session.airSync->NotifyEnable(Bytes(""), std::string(nameLength, 'n').c_str(), "a@b", 1,
                                         session.carriers, session.carrierCount);
  };
  EXPECT_EQ(enable(9974), 0x8001000eU);
  EXPECT_THAT(session.transport.Lines(), IsEmpty());
  EXPECT_EQ(FailingMemory::LiveBlocks(), 0U);
  session.transport.Answer(HexAndText("03 01 6A 00 00 03 45 50 03 '1' 00 01 01"));
  EXPECT_EQ(enable(9973), 0U);
  EXPECT_EQ(session.transport.Requests()[0].body.size(), 10000U);
}

TEST(GetCarrierList, HandsOutTheCarriers) {
  ApiSession session;
  EXPECT_EQ(Perform(session, "GetCarrierList"), 0U);
  ASSERT_EQ(session.carrierCount, 1);
  EXPECT_EQ(Carrier(session, 0), "c1");
  EXPECT_THAT(session.store.Calls(), IsEmpty());
  session.ReleaseLists();
  EXPECT_EQ(FailingMemory::LiveBlocks(), 0U);
}

TEST(GetCarrierList, HandsOutAsManyAsThereAre) {
  ApiSession session;
  std::string carriers;
  for (int i = 0; i < 1000; ++i) carriers += "4F 03 'carrier" + std::to_string(i) + "' 00 01";
  session.transport.Answer(HexAndText("03 01 6A 00 00 03 45 50 03 '1' 00 01 4E" + carriers + "01 01"));
  EXPECT_EQ(CommandNamed("GetCarrierList").run(session), 0U);
  ASSERT_EQ(session.carrierCount, 1000);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(Carrier(session, i), "carrier" + std::to_string(i));
  session.ReleaseLists();
}

TEST(GetCarrierList, OutlivesCommandsThatSucceedAndEndsWithTheNextAbort) {
  ApiSession session;
  EXPECT_EQ(Perform(session, "GetCarrierList"), 0U);
  EXPECT_EQ(Perform(session, "FolderSync"), 0U);
  EXPECT_EQ(Carrier(session, 0), "c1");
  session.transport.FailAt(1);
  EXPECT_EQ(session.airSync->FolderSync(session.key), 0x8001000cU);
  EXPECT_EQ(FailingMemory::LiveBlocks(), 0U);
}

TEST(GetCarrierList, NeverHandsOutTheListOfAnEarlierAnswer) {
  ApiSession session;
  EXPECT_EQ(Perform(session, "GetCarrierList"), 0U);
  session.ReleaseLists();
  session.transport.Answer(HexAndText("03 01 6A 00 00 03 45 50 03 '1' 00 01 01"));
  EXPECT_EQ(CommandNamed("GetCarrierList").run(session), 0U);
  EXPECT_EQ(session.carriers, nullptr);
  EXPECT_EQ(session.carrierCount, 0);
}

TEST(GetCarrierList, RefusedLeavesTheCallersValuesAlone) {
  ApiSession session;
  session.transport.Answer(HexAndText("03 01 6A 00 00 03 45 50 03 '2' 00 01 4E 4F 03 'c1' 00 01 01 01"));
  EXPECT_EQ(CommandNamed("GetCarrierList").run(session), 0x80010a02U);
  EXPECT_EQ(session.carriers, nullptr);
  EXPECT_EQ(session.carrierCount, 77);
}

TEST(SetDeviceAddress, EndsInTheWriterBeforeAnythingIsSent) {
  ApiSession session;
  EXPECT_EQ(session.airSync->SetDeviceAddress(Bytes("tel"), "Ada", "a@b"), 0x8001000bU);
  EXPECT_THAT(session.transport.Lines(), IsEmpty());
  EXPECT_EQ(FailingMemory::LiveBlocks(), 0U);
}

TEST(SetDeviceAddress, GoesOutInXmlAtAnySize) {
  for (const std::size_t length : {3U, 10001U, 65000U}) {
    const std::string name(length, 'n');
    ApiSession session(ENCODING_XML);
    session.transport.Answer("");
    EXPECT_EQ(session.airSync->SetDeviceAddress(Bytes("tel"), name.c_str(), "a@b"), 0x8001000bU)
        << "the answer can't be read";
    const std::string body = "<AirNotify xmlns=AirNotify:><DeviceInfo><FriendlyName>" + name +
                             "</FriendlyName><DeviceAddress>a@b</DeviceAddress><Carrier>tel</Carrier>"
                             "</DeviceInfo></AirNotify>";
    ASSERT_EQ(session.transport.Requests().size(), 1U);
    EXPECT_EQ(session.transport.Requests()[0].head, WbxmlHead("Notify", std::to_string(body.size())));
    EXPECT_EQ(session.transport.Requests()[0].body, body);
  }
}

TEST(GetOptions, SendsAHeadWithoutACommandAndABody) {
  ApiSession session;
  ScriptedResponse response;
  response.first = "2.0,2.5";
  response.second = "ab";
  session.transport.Answer(response);
  EXPECT_EQ(CommandNamed("GetOptions").run(session), 0U);
  ASSERT_EQ(session.transport.Requests().size(), 1U);
  EXPECT_EQ(session.transport.Requests()[0].head,
            "OPTIONS /sync?User=ada&DeviceId=D-0042&DeviceType=Handset HTTP/1.1\r\n"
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
  EXPECT_EQ(session.transport.Calls().size(), 2U);
  EXPECT_EQ(session.transport.Calls()[1].line, "ReadResponseHead");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(session.versions), 4), "2.0,");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(session.commands), 4), std::string("ab\0\0", 4));
}

// What the response's head is asked for with.
class HeadArguments : public testing::Test {
 protected:
  class Listening : public ScriptedTransport {
   public:
    SYNC_RESULT ReadResponseHead(UINT16* status, UINT8** destination, UINT32* length, bool raw, UINT8* first,
                                 INT32 firstLength, UINT8* second, INT32 secondLength) override {
      seen = {*destination, *length, raw, first, firstLength, second, secondLength};
      *status = 200;
      return 0;
    }
    struct {
      UINT8* destination;
      UINT32 length;
      bool raw;
      UINT8* first;
      INT32 firstLength;
      UINT8* second;
      INT32 secondLength;
    } seen = {};
  };

  HeadArguments() {
    airSync_->Initialize(TestAccount(), "", &transport_, &store_, ENCODING_WBXML, nullptr);
    airSync_->Connect();
  }
  ~HeadArguments() override {
    airSync_->Disconnect();
    airSync_->Uninitialize();
    AirSync::destroyInstance();
  }

  void ExpectBuffers(UINT8* first, INT32 firstLength, UINT8* second, INT32 secondLength) {
    EXPECT_EQ(transport_.seen.first, first);
    EXPECT_EQ(transport_.seen.firstLength, firstLength);
    EXPECT_EQ(transport_.seen.second, second);
    EXPECT_EQ(transport_.seen.secondLength, secondLength);
  }

  AirSync* const airSync_ = AirSync::getInstance();
  Listening transport_;
  RecordingStore store_;
};

TEST_F(HeadArguments, OfGetOptionsAreTheCallers) {
  unsigned char first = 0;
  unsigned char second = 0;
  EXPECT_EQ(airSync_->GetOptions(&first, 17, &second, -4), 0U);
  ExpectBuffers(&first, 17, &second, -4);
  EXPECT_EQ(transport_.seen.destination, nullptr);
  EXPECT_EQ(transport_.seen.length, 0U);
  EXPECT_FALSE(transport_.seen.raw);
  EXPECT_EQ(airSync_->GetOptions(nullptr, 0, nullptr, 0), 0U);
  ExpectBuffers(nullptr, 0, nullptr, 0);
}

TEST_F(HeadArguments, OfGetAttachmentAreItsBufferAndPath) {
  unsigned char buffer[3];
  for (const bool raw : {true, false}) {
    EXPECT_EQ(airSync_->GetAttachment("a", buffer, 3, raw), 0x8001000cU) << "there is no body";
    EXPECT_EQ(transport_.seen.destination, buffer);
    EXPECT_EQ(transport_.seen.length, 3U);
    EXPECT_EQ(transport_.seen.raw, raw);
    ExpectBuffers(nullptr, 0, nullptr, 0);
  }
}

TEST_F(HeadArguments, OfAMessageAreEmpty) {
  EXPECT_EQ(airSync_->SendMail(Bytes("m"), 1, false, true), 0U);
  EXPECT_EQ(transport_.seen.destination, nullptr);
  EXPECT_FALSE(transport_.seen.raw);
  ExpectBuffers(nullptr, 0, nullptr, 0);
}

}  // namespace
