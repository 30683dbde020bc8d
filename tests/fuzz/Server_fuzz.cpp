// Requests to the demo server, whatever they are: it answers, and never with a failure of its own.
//
// The input: a target up to its first line end, and a body.
//
// Keeps S23.
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/Seed.h"
#include "http/Service.h"

namespace {

using namespace demoserver;

constexpr char kAuthorization[] = "Basic REVNTy9kZW1vOmRlbW8=";  // DEMO/demo:demo

HttpRequest RequestOf(std::string_view input, bool& good) {
  const std::size_t end = input.find('\n');
  HttpRequest request;
  request.method = input.starts_with("GET") ? "GET" : "POST";
  good = end != std::string_view::npos && parseTarget(input.substr(0, end), request);
  request.authorization = kAuthorization;
  if (good) request.body = std::string(input.substr(end + 1));
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  // One server for all inputs, as it is in life; each begins with a few items.
  static State& state = *[] {
    auto* const made = new State(":memory:");
    SeedOptions options;
    options.contacts = 3;
    options.events = 6;
    options.mails = 12;
    seed(*made, options);
    return made;
  }();
  static Service& service = *new Service(state, {});
  bool good = false;
  const HttpRequest request = RequestOf({reinterpret_cast<const char*>(data), size}, good);
  if (good && service.answer(request).reply.status == 500) std::abort();
  return 0;
}
