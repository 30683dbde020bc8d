// The account that the tests of requests use.
#ifndef TESTS_SUPPORT_ACCOUNT_H
#define TESTS_SUPPORT_ACCOUNT_H

#include <cstring>
#include <string>

#include "api/Records.h"

namespace airsync_test {

/// Writes a text into an inline field, which it may fill to its last byte; the rest is cleared.
template <std::size_t kCapacity>
void Put(char (&field)[kCapacity], const std::string& text) {
  std::memset(field, 0, kCapacity);
  std::memcpy(field, text.data(), text.size() < kCapacity ? text.size() : kCapacity);
}

inline AIRSYNC_STACK::SERVER_INFO TestAccount() {
  AIRSYNC_STACK::SERVER_INFO server = {};
  Put(server.host, "mail.example.test");
  Put(server.user, "ada");
  Put(server.password, "s3cret");
  Put(server.deviceType, "Handset");
  Put(server.deviceId, "D-0042");
  Put(server.domain, "NIGHT");
  Put(server.path, "/sync");
  Put(server.userAgent, "Pocket/1.2");
  return server;
}

/// The head of a request of TestAccount's with a WBXML document, as it goes out.
inline std::string WbxmlHead(const std::string& command, const std::string& contentLength) {
  return "POST /sync?Cmd=" + command +
         "&User=ada&DeviceId=D-0042&DeviceType=Handset HTTP/1.1\r\n"
         "Host: mail.example.test\r\n"
         "Accept: application/vnd.ms-sync.wbxml\r\n"
         "Accept-Charset: utf-8\r\n"
         "Accept-Language: en\r\n"
         "Cache-Control: private\r\n"
         "Authorization: Basic TklHSFQvYWRhOnMzY3JldA==\r\n"
         "Content-Type: application/vnd.ms-sync.wbxml\r\n"
         "User-Agent: Pocket/1.2\r\n"
         "Connection: Keep-Alive\r\n"
         "Content-Length: " +
         contentLength +
         "\r\n"
         "MS-ASProtocolVersion: 2.0\r\n"
         "\r\n";
}

}  // namespace airsync_test

#endif
