#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/ApiSession.h"
#include "support/LogRecorder.h"
#include "support/Memory.h"

namespace {

using namespace AIRSYNC_STACK;
using namespace airsync_test;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(FolderSync, SendsNothingButTheKey) {
  ApiSession session;
  Put(session.key.text, "0");
  EXPECT_EQ(Perform(session, "FolderSync"), 0U);
  EXPECT_EQ(session.transport.Requests()[0].body, HexAndText("03 01 6A 00 00 07 56 52 03 '0' 00 01 01"));
}

TEST(FolderSync, MovesEachByteInItsOrder) {
  ApiSession session;
  Put(session.key.text, "0");
  session.transport.Answer(HexAndText("03 01 6A 00 00 07 56 4C 03 '1' 00 01 01"));
  EXPECT_EQ(session.airSync->FolderSync(session.key), 0U);
  std::vector<std::string> calls = {"SendHeader " + std::to_string(WbxmlHead("FolderSync", "13").size() + 1) +
                                    " 13"};
  for (int i = 0; i < 13; ++i) calls.push_back("Write 1 document");
  calls.push_back("ReadResponseHead");
  for (int i = 0; i < 13; ++i) calls.push_back("Read 1 document");
  EXPECT_EQ(session.transport.Lines(), calls);
}

TEST(FolderSync, LogsItsExchange) {
  LogRecorder log({AS_LOG_SOURCE_AIRSYNC, AS_LOG_SOURCE_COMMUNICATIONS}, AS_LOG_LEVEL_TRACE);
  ApiSession session(ENCODING_WBXML, Log::getInstance());
  log.Clear();
  EXPECT_EQ(Perform(session, "FolderSync"), 0U);
  EXPECT_THAT(log.Lines(),
              ElementsAre("0 Into FolderSync", "1 Communications::Prologue{",
                          "1 Communications::Prologue, http header now is |" + WbxmlHead("FolderSync", "14"),
                          "1 Communications::Prologue, http header now is |<14>",
                          "1 Communications::Prologue}", "1 Communications::BeforeRead{}"));
  session.airSync->Disconnect();
}

TEST(FolderSync, TellsStorageAndRenewsTheKey) {
  ApiSession session;
  EXPECT_EQ(Perform(session, "FolderSync"), 0U);
  EXPECT_STREQ(session.key.text, "h2");
  EXPECT_THAT(session.store.Lines(), ElementsAre("UpdateFolder 21 in 0 type=14 Club operation=0"));
}

TEST(FolderCommand, RaisesTheServersStatusAndKeepsTheKey) {
  const struct {
    const char* command;
    const char* answer;
  } kRefusals[] = {
      {"FolderSync", "03 01 6A 00 00 07 56 4C 03 '9' 00 01 52 03 'h2' 00 01 01"},
      {"FolderCreate", "03 01 6A 00 00 07 53 4C 03 '9' 00 01 52 03 'h2' 00 01 48 03 '22' 00 01 01"},
      {"FolderDelete", "03 01 6A 00 00 07 54 4C 03 '9' 00 01 52 03 'h2' 00 01 01"},
      {"FolderUpdate", "03 01 6A 00 00 07 55 4C 03 '9' 00 01 52 03 'h2' 00 01 01"},
  };
  for (const auto& row : kRefusals) {
    ApiSession session;
    session.transport.Answer(HexAndText(row.answer));
    EXPECT_EQ(CommandNamed(row.command).run(session), 0x80010109U) << row.command;
    EXPECT_STREQ(session.key.text, "h1") << row.command;
    EXPECT_STREQ(session.entry.serverId.text, "9") << row.command;
    EXPECT_THAT(session.store.Calls(), IsEmpty()) << row.command;
    EXPECT_EQ(FailingMemory::LiveBlocks(), 0U) << row.command;
  }
}

TEST(FolderCommand, RenewsTheKey) {
  for (const char* const name : {"FolderCreate", "FolderDelete", "FolderUpdate"}) {
    ApiSession session;
    EXPECT_EQ(Perform(session, name), 0U) << name;
    EXPECT_STREQ(session.key.text, "h2") << name;
    EXPECT_THAT(session.store.Calls(), IsEmpty()) << name;
  }
}

TEST(FolderCreate, GivesTheRecordItsServerId) {
  ApiSession session;
  EXPECT_EQ(Perform(session, "FolderCreate"), 0U);
  EXPECT_STREQ(session.entry.serverId.text, "22");
  EXPECT_STREQ(session.entry.displayName, "New");
}

TEST(FolderCommand, WithoutAFolderSendsNothing) {
  ApiSession session;
  EXPECT_EQ(session.airSync->FolderCreate(session.key, nullptr), 0x800000ffU);
  EXPECT_EQ(session.airSync->FolderUpdate(session.key, nullptr), 0x800000ffU);
  EXPECT_THAT(session.transport.Lines(), IsEmpty());
  EXPECT_EQ(FailingMemory::LiveBlocks(), 0U);
}

TEST(FolderCommand, ReadsFieldsThatFillTheirWholeCapacityToTheirLastByte) {
  ApiSession session;
  Put(session.key.text, std::string(68, 'k'));
  Put(session.entry.displayName, std::string(64, 'n'));
  Put(session.entry.serverId.text, std::string(68, 's'));
  Put(session.entry.parentId.text, std::string(68, 'p'));
  EXPECT_EQ(Perform(session, "FolderUpdate"), 0U);
  EXPECT_EQ(session.transport.Requests()[0].body,
            HexAndText("03 01 6A 00 00 07 55 52 03 '" + std::string(68, 'k') + "' 00 01 48 03 '" +
                       std::string(68, 's') + "' 00 01 49 03 '" + std::string(68, 'p') + "' 00 01 47 03 '" +
                       std::string(64, 'n') + "' 00 01 01"));
}

TEST(GetHierarchy, SendsNoBody) {
  ApiSession session;
  EXPECT_EQ(Perform(session, "GetHierarchy"), 0U);
  const std::string head =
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
      "\r\n";
  ASSERT_EQ(session.transport.Requests().size(), 1U);
  EXPECT_EQ(session.transport.Requests()[0].head, head);
  EXPECT_EQ(session.transport.Calls()[0].line, "SendHeader " + std::to_string(head.size() + 1) + " 0");
  EXPECT_EQ(session.transport.Calls()[1].line, "ReadResponseHead");
}

TEST(GetHierarchy, HandsOutAnArrayOfAllFolders) {
  ApiSession session;
  EXPECT_EQ(Perform(session, "GetHierarchy"), 0U);
  ASSERT_EQ(session.hierarchyCount, 2);
  EXPECT_STREQ(session.hierarchy[0].displayName, "Contacts");
  EXPECT_EQ(session.hierarchy[0].type, 9);
  EXPECT_STREQ(session.hierarchy[0].serverId.text, "5");
  EXPECT_STREQ(session.hierarchy[0].parentId.text, "0");
  EXPECT_STREQ(session.hierarchy[1].displayName, "Club");
  EXPECT_EQ(session.hierarchy[1].type, 14);
  EXPECT_STREQ(session.hierarchy[1].serverId.text, "21");
  EXPECT_STREQ(session.hierarchy[1].parentId.text, "5");
}

TEST(GetHierarchy, ArrayIsTheOnlyMemoryLeftAndAdapterFreeReleasesIt) {
  ApiSession session;
  EXPECT_EQ(Perform(session, "GetHierarchy"), 0U);
  EXPECT_EQ(FailingMemory::LiveBlocks(), 2U);  // the array and its node
  AdapterFree(session.hierarchy);
  EXPECT_EQ(FailingMemory::LiveBlocks(), 0U);
}

TEST(GetHierarchy, ArrayOutlivesCommandsThatSucceed) {
  ApiSession session;
  EXPECT_EQ(Perform(session, "GetHierarchy"), 0U);
  EXPECT_EQ(Perform(session, "FolderSync"), 0U);
  EXPECT_EQ(Perform(session, "Sync"), 0U);
  EXPECT_STREQ(session.hierarchy[1].displayName, "Club");
  EXPECT_EQ(FailingMemory::LiveBlocks(), 2U);
}

TEST(GetHierarchy, ArrayIsReleasedByTheNextAbort) {
  ApiSession session;
  EXPECT_EQ(Perform(session, "GetHierarchy"), 0U);
  session.transport.FailAt(1);
  EXPECT_EQ(session.airSync->FolderSync(session.key), 0x8001000cU);
  EXPECT_EQ(FailingMemory::LiveBlocks(), 0U);
}

TEST(GetHierarchy, ArrayIsReleasedByUninitialize) {
  ApiSession session;
  EXPECT_EQ(Perform(session, "GetHierarchy"), 0U);
  session.airSync->Uninitialize();
  EXPECT_EQ(FailingMemory::LiveBlocks(), 0U);
}

TEST(GetHierarchy, HandsOutABlockAlsoForNoFolders) {
  ApiSession session;
  session.transport.Answer(HexAndText("03 01 6A 00 00 07 05"));
  EXPECT_EQ(session.airSync->GetHierarchy(session.hierarchy, session.hierarchyCount), 0U);
  EXPECT_EQ(session.hierarchyCount, 0);
  AdapterFree(session.hierarchy);
  EXPECT_EQ(FailingMemory::LiveBlocks(), 0U);
}

TEST(GetHierarchy, FailingLeavesTheCallersValuesAlone) {
  ApiSession session;
  session.transport.Answer(HexAndText("03 01 6A 00 00 07 45 46"));
  EXPECT_EQ(session.airSync->GetHierarchy(session.hierarchy, session.hierarchyCount), 0x8001000cU);
  EXPECT_EQ(session.hierarchy, nullptr);
  EXPECT_EQ(session.hierarchyCount, -1);
}

}  // namespace
