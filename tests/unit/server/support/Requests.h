// HTTP requests as the service takes them.
#pragma once

#include <string>

#include "http/Message.h"
#include "support/Device.h"
#include "wbxml/Codec.h"

namespace demoserver {

inline constexpr char kDemoAuthorization[] = "Basic REVNTy9kZW1vOmRlbW8=";  // DEMO/demo:demo

inline HttpRequest requestFor(const std::string& method, const std::string& target,
                              const std::string& body = "") {
  HttpRequest request;
  request.method = method;
  EXPECT_TRUE(parseTarget(target, request)) << target;
  request.authorization = kDemoAuthorization;
  request.body = body;
  return request;
}

inline HttpRequest commandRequest(const std::string& command, const std::string& body) {
  return requestFor("POST", "/sync?Cmd=" + command + "&User=demo&DeviceId=D1&DeviceType=PC", body);
}

inline HttpRequest syncRequest(const SyncRequest& request) {
  return commandRequest("Sync", encode(documentOf(request)));
}

}  // namespace demoserver
