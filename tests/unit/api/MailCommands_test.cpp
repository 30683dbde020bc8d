#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/ApiSession.h"

namespace {

using namespace AIRSYNC_STACK;
using namespace airsync_test;
using testing::ElementsAre;
using testing::IsEmpty;

// The head of a request that carries a message.
std::string MessageHead(const std::string& command, const std::string& contentLength) {
  return "POST /sync?Cmd=" + command +
         "&User=ada&DeviceId=D-0042&DeviceType=Handset HTTP/1.1\r\n"
         "Host: mail.example.test\r\n"
         "Accept: message/rfc822\r\n"
         "Accept-Charset: utf-8\r\n"
         "Accept-Language: en\r\n"
         "Cache-Control: private\r\n"
         "Authorization: Basic TklHSFQvYWRhOnMzY3JldA==\r\n"
         "Content-Type: message/rfc822\r\n"
         "User-Agent: Pocket/1.2\r\n"
         "Connection: Keep-Alive\r\n"
         "Content-Length: " +
         contentLength +
         "\r\n"
         "MS-ASProtocolVersion: 2.0\r\n"
         "\r\n";
}

// The head of a request for an attachment.
std::string AttachmentHead(const std::string& name) {
  return "POST /sync?Cmd=GetAttachment&AttachmentName=" + name +
         "&User=ada&DeviceId=D-0042&DeviceType=Handset HTTP/1.1\r\n"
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
}

class MailCommand : public testing::Test {
 protected:
  ~MailCommand() override { EXPECT_EQ(FailingMemory::LiveBlocks(), 0U); }

  SYNC_RESULT SendMail(bool save, bool raw) {
    session_.transport.Answer("");
    return session_.airSync->SendMail(session_.Message(), session_.MessageLength(), save, raw);
  }
  SYNC_RESULT SmartReply(bool save, bool raw) {
    session_.transport.Answer("");
    return session_.airSync->SmartReply(session_.Message(), session_.MessageLength(), save, session_.item,
                                        session_.source, raw);
  }
  SYNC_RESULT SmartForward(bool save, bool raw) {
    session_.transport.Answer("");
    return session_.airSync->SmartForward(session_.Message(), session_.MessageLength(), save, session_.item,
                                          session_.source, raw);
  }

  // Into a buffer of exactly `length` bytes, so that AddressSanitizer sees the first byte too many.
  SYNC_RESULT GetAttachment(const std::string& name, std::size_t length, bool raw) {
    received_.assign(length, '.');
    return session_.airSync->GetAttachment(name.c_str(), received_.data(), static_cast<unsigned int>(length),
                                           raw);
  }
  std::string Received() const { return {received_.begin(), received_.end()}; }

  void ExpectRequest(const std::string& head, const std::string& body) {
    ASSERT_EQ(session_.transport.Requests().size(), 1U);
    EXPECT_EQ(session_.transport.Requests()[0].head, head);
    EXPECT_EQ(session_.transport.Requests()[0].contentLength, body.size());
    EXPECT_EQ(session_.transport.Requests()[0].body, body);
  }

  ApiSession session_;
  std::vector<unsigned char> received_;
};

TEST_F(MailCommand, SendMailSendsTheMessageAsItStands) {
  EXPECT_EQ(SendMail(false, false), 0U);
  ExpectRequest(MessageHead("SendMail", "22"), "Subject: Hi\r\n\r\nHello\r\n");
}

TEST_F(MailCommand, SendMailAsksForACopyInTheQuery) {
  EXPECT_EQ(SendMail(true, false), 0U);
  ExpectRequest(MessageHead("SendMail&SaveInSent=T", "22"), "Subject: Hi\r\n\r\nHello\r\n");
}

TEST_F(MailCommand, SmartReplyNamesTheMessageAndItsFolder) {
  EXPECT_EQ(SmartReply(false, true), 0U);
  ExpectRequest(MessageHead("SmartReply&ItemId=5:1&CollectionId=5", "22"), session_.message);
}

TEST_F(MailCommand, SmartReplyAsksForACopyInTheQuery) {
  EXPECT_EQ(SmartReply(true, true), 0U);
  ExpectRequest(MessageHead("SmartReply&ItemId=5:1&CollectionId=5&SaveInSent=T", "22"), session_.message);
}

TEST_F(MailCommand, SmartForwardNamesTheMessageAndItsFolder) {
  EXPECT_EQ(SmartForward(false, true), 0U);
  ExpectRequest(MessageHead("SmartForward&ItemId=5:1&CollectionId=5", "22"), session_.message);
}

TEST_F(MailCommand, SmartForwardAsksForACopyInTheQuery) {
  EXPECT_EQ(SmartForward(true, true), 0U);
  ExpectRequest(MessageHead("SmartForward&ItemId=5:1&CollectionId=5&SaveInSent=T", "22"), session_.message);
}

TEST_F(MailCommand, TheMessageGoesOutInOneCallByTheChosenPath) {
  const std::string head = "SendHeader " + std::to_string(MessageHead("SendMail", "22").size() + 1) + " 22";
  EXPECT_EQ(SendMail(false, true), 0U);
  EXPECT_THAT(session_.transport.Lines(), ElementsAre(head, "Write 22 raw", "ReadResponseHead"));
  session_.transport.ClearCalls();
  EXPECT_EQ(SendMail(false, false), 0U);
  EXPECT_THAT(session_.transport.Lines(), ElementsAre(head, "Write 22 document", "ReadResponseHead"));
}

TEST_F(MailCommand, TheAnswersBodyIsNotRead) {
  for (const bool raw : {false, true}) {
    session_.transport.Answer("Thank you");
    EXPECT_EQ(session_.airSync->SendMail(session_.Message(), session_.MessageLength(), false, raw), 0U);
    EXPECT_EQ(session_.transport.Unread(), 9U);
  }
}

TEST_F(MailCommand, AMessageOfNoBytesIsSentToo) {
  for (const bool raw : {false, true}) {
    session_.transport.Answer("");
    session_.transport.Answer("");
    EXPECT_EQ(session_.airSync->SendMail(session_.Message(), 0, false, raw), 0U);
    EXPECT_EQ(session_.airSync->SendMail(nullptr, 0, false, raw), 0U);
  }
  ASSERT_EQ(session_.transport.Requests().size(), 4U);
  for (const SentRequest& request : session_.transport.Requests()) {
    EXPECT_EQ(request.head, MessageHead("SendMail", "0"));
    EXPECT_EQ(request.body, "");
  }
}

TEST_F(MailCommand, LengthsOfMessagesDoNotWrap) {
  session_.message = std::string(65536 + 20, 'm');
  EXPECT_EQ(SendMail(false, true), 0U);
  ExpectRequest(MessageHead("SendMail", "65556"), session_.message);
  EXPECT_EQ(session_.transport.Calls()[1].line, "Write 65556 raw");
}

TEST_F(MailCommand, AMessageThatIsMissingOrTooLongIsNotSent) {
  EXPECT_EQ(session_.airSync->SendMail(nullptr, 1, false, true), 0x80000001U);
  EXPECT_EQ(session_.airSync->SendMail(session_.Message(), 0x80000000U, false, true), 0x80000001U);
  EXPECT_EQ(session_.airSync->SmartReply(nullptr, 1, false, {}, {}, true), 0x80000001U);
  EXPECT_EQ(session_.airSync->SmartForward(nullptr, 1, false, {}, {}, false), 0x80000001U);
  EXPECT_THAT(session_.transport.Lines(), IsEmpty());
}

TEST_F(MailCommand, IdsThatFillTheirFieldsGoOutWhole) {
  Put(session_.item.text, std::string(52, 'i'));
  Put(session_.source.text, std::string(68, 'f'));
  EXPECT_EQ(SmartForward(true, true), 0U);
  // An item's identifier has 48 bytes.
  ExpectRequest(MessageHead("SmartForward&ItemId=" + std::string(48, 'i') +
                                "&CollectionId=" + std::string(68, 'f') + "&SaveInSent=T",
                            "22"),
                session_.message);
}

TEST_F(MailCommand, EmptyIdsHaveTheirTextForm) {
  session_.item = {};
  session_.source = {};
  EXPECT_EQ(SmartReply(false, true), 0U);
  ExpectRequest(MessageHead("SmartReply&ItemId=0&CollectionId=", "22"), session_.message);
}

TEST_F(MailCommand, IdsGoOutUnescaped) {
  Put(session_.item.text, "a/b%2F c&d");
  EXPECT_EQ(SmartReply(false, true), 0U);
  ExpectRequest(MessageHead("SmartReply&ItemId=a/b%2F c&d&CollectionId=5", "22"), session_.message);
}

TEST_F(MailCommand, ControlCharactersInTheQueryAreRefusedBeforeAnythingIsSent) {
  for (const char* const text : {"a\r\nX: y", "a\nb", "\x01", "a\x1F"}) {
    EXPECT_EQ(GetAttachment(text, 5, false), 0x80000001U);
    Put(session_.item.text, text);
    EXPECT_EQ(SmartReply(false, true), 0x80000001U);
    EXPECT_EQ(SmartForward(false, true), 0x80000001U);
    Put(session_.item.text, "5:1");
    Put(session_.source.text, text);
    EXPECT_EQ(SmartReply(false, true), 0x80000001U);
    EXPECT_EQ(SmartForward(false, true), 0x80000001U);
    Put(session_.source.text, "5");
  }
  EXPECT_THAT(session_.transport.Lines(), IsEmpty());
}

TEST_F(MailCommand, GetAttachmentSendsAHeadOnlyAndReadsTheBytes) {
  session_.transport.Answer("attachment, and more");
  EXPECT_EQ(GetAttachment("a:1", 10, false), 0U);
  ExpectRequest(AttachmentHead("a:1"), "");
  EXPECT_EQ(Received(), "attachment");
  EXPECT_EQ(session_.transport.Unread(), 10U);
  EXPECT_THAT(session_.transport.Lines(),
              ElementsAre("SendHeader " + std::to_string(AttachmentHead("a:1").size() + 1) + " 0",
                          "ReadResponseHead 10", "Read 10 document"));
}

TEST_F(MailCommand, GetAttachmentReadsByTheRawPath) {
  session_.transport.Answer("attachment");
  EXPECT_EQ(GetAttachment("a:1", 10, true), 0U);
  EXPECT_EQ(Received(), "attachment");
  EXPECT_EQ(session_.transport.Calls()[1].line, "ReadResponseHead 10 raw");
  EXPECT_EQ(session_.transport.Calls()[2].line, "Read 10 raw");
}

TEST_F(MailCommand, GetAttachmentReadsAnythingAndOfAnyLength) {
  std::string body(65536 + 100, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
  for (const bool raw : {false, true}) {
    for (const std::size_t length : {1U, 69U, 70U, 65535U, 65536U, 65636U}) {
      session_.transport.Answer(body);
      EXPECT_EQ(GetAttachment("a:1", length, raw), 0U);
      EXPECT_TRUE(Received() == body.substr(0, length)) << length;
    }
  }
}

TEST_F(MailCommand, GetAttachmentTakesWhatTheRawPathGives) {
  session_.transport.Answer("att");
  EXPECT_EQ(GetAttachment("a:1", 10, true), 0U);
  EXPECT_EQ(Received(), "att.......");
}

TEST_F(MailCommand, GetAttachmentFailsWhereTheDocumentPathEndsEarly) {
  session_.transport.Answer("att");
  EXPECT_EQ(GetAttachment("a:1", 10, false), 0x8001000cU);
}

TEST_F(MailCommand, GetAttachmentEndsWithTheTransportOnEitherPath) {
  for (const bool raw : {false, true}) {
    session_.transport.Answer("bytes");
    session_.transport.FailAt(3);
    EXPECT_EQ(GetAttachment("a:1", 5, raw), 0x8001000cU);
    session_.transport.Answer("");
    EXPECT_EQ(GetAttachment("a:1", 5, raw), 0x8001000cU) << "a body without a byte";
  }
}

TEST_F(MailCommand, ACancelBetweenHeadAndBytesEndsEitherPath) {
  for (const bool raw : {false, true}) {
    session_.transport.OnCall([&](std::size_t, const std::string& line) {
      if (line.rfind("ReadResponseHead", 0) == 0) session_.airSync->CancelSync();
    });
    session_.transport.ClearCalls();
    session_.transport.Answer("bytes");
    EXPECT_EQ(GetAttachment("a:1", 5, raw), 0x80010010U);
    EXPECT_EQ(session_.transport.Calls().size(), 3U) << "SendHeader, ReadResponseHead, Cancel";
    EXPECT_EQ(Received(), ".....");
    session_.transport.OnCall([&](std::size_t, const std::string& line) {
      if (line.rfind("SendHeader", 0) == 0) session_.airSync->CancelSync();
    });
    session_.transport.ClearCalls();
    EXPECT_EQ(session_.airSync->SendMail(session_.Message(), session_.MessageLength(), false, raw),
              0x80010010U);
    EXPECT_EQ(session_.transport.Calls().size(), 2U) << "SendHeader, Cancel";
  }
}

TEST_F(MailCommand, GetAttachmentOfNoBytesReadsNone) {
  for (const bool raw : {false, true}) {
    session_.transport.Answer("bytes");
    EXPECT_EQ(session_.airSync->GetAttachment("a:1", nullptr, 0, raw), 0U);
    EXPECT_EQ(session_.transport.Unread(), 5U);
    unsigned char untouched = '.';
    session_.transport.Answer("bytes");
    EXPECT_EQ(session_.airSync->GetAttachment("a:1", &untouched, 0, raw), 0U);
    EXPECT_EQ(untouched, '.');
  }
}

TEST_F(MailCommand, GetAttachmentNeedsANameAndABuffer) {
  unsigned char byte = 0;
  EXPECT_EQ(session_.airSync->GetAttachment(nullptr, &byte, 1, true), 0x80000001U);
  EXPECT_EQ(session_.airSync->GetAttachment("a", nullptr, 1, true), 0x80000001U);
  EXPECT_EQ(session_.airSync->GetAttachment("a", nullptr, 1, false), 0x80000001U);
  EXPECT_EQ(session_.airSync->GetAttachment("a", &byte, 0x80000000U, true), 0x80000001U);
  EXPECT_THAT(session_.transport.Lines(), IsEmpty());
}

TEST_F(MailCommand, GetAttachmentSendsNamesOf994CharactersAndRefusesLongerOnes) {
  EXPECT_EQ(GetAttachment(std::string(995, 'n'), 5, true), 0x80000001U);
  EXPECT_EQ(GetAttachment(std::string(100000, 'n'), 5, true), 0x80000001U);
  EXPECT_THAT(session_.transport.Lines(), IsEmpty());
  session_.transport.Answer("bytes");
  EXPECT_EQ(GetAttachment(std::string(994, 'n'), 5, true), 0U);
  ExpectRequest(AttachmentHead(std::string(994, 'n')), "");
}

// By the command's own limit: a head that is begun would look for the cancel before anything else.
TEST_F(MailCommand, GetAttachmentRefusesANameOf995CharactersBeforeItBeginsAHead) {
  session_.airSync->CancelSync();
  EXPECT_EQ(GetAttachment(std::string(995, 'n'), 5, true), 0x80000001U);
  session_.airSync->CancelSync();
  EXPECT_EQ(GetAttachment(std::string(994, 'n'), 5, true), 0x80010010U);
}

TEST_F(MailCommand, GetAttachmentSendsAnEmptyNameAndOneWithBlanks) {
  session_.transport.Answer("bytes");
  EXPECT_EQ(GetAttachment("", 5, true), 0U);
  session_.transport.Answer("bytes");
  EXPECT_EQ(GetAttachment("Fern & Weh.pdf", 5, true), 0U);
  EXPECT_EQ(session_.transport.Requests()[0].head, AttachmentHead(""));
  EXPECT_EQ(session_.transport.Requests()[1].head, AttachmentHead("Fern & Weh.pdf"));
}

TEST_F(MailCommand, NothingOfOneAttachmentIsLeftForTheNext) {
  session_.transport.Answer("first");
  EXPECT_EQ(GetAttachment("a:1", 5, false), 0U);
  session_.transport.Answer("other");
  EXPECT_EQ(GetAttachment("a:2", 5, false), 0U);
  EXPECT_EQ(Received(), "other");
}

}  // namespace
