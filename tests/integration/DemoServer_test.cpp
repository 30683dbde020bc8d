// The demo server against those who mean it ill.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "integration/Server.h"

namespace airsync::integration {
namespace {

constexpr char kAuthorization[] = "Authorization: Basic REVNTy9kZW1vOmRlbW8=\r\n";  // DEMO/demo:demo
constexpr char kLook[] = "GET /admin/state HTTP/1.1\r\nAuthorization: Basic REVNTy9kZW1vOmRlbW8=\r\n\r\n";

/// A connection to the server that stays open.
class Line {
 public:
  explicit Line(int port) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  }
  ~Line() { ::close(socket_); }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  /// Sends a request, and returns the status line of its answer; empty when there is none.
  std::string ask(const std::string& request) {
    send(request);
    return answer();
  }
  void send(const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
      const ssize_t count = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (count <= 0) return;
      sent += static_cast<std::size_t>(count);
    }
  }
  std::string answer() {
    const std::size_t head = until([&] { return came_.find("\r\n\r\n"); });
    if (head == std::string::npos) return {};
    const std::size_t length = std::stoul(came_.substr(came_.find("Content-Length: ") + 16));
    const std::string status = came_.substr(0, came_.find('\r'));
    until([&] { return came_.size() >= head + 4 + length ? 0 : std::string::npos; });
    came_.erase(0, head + 4 + length);
    return status;
  }

 private:
  // Reads until the place is there; npos when the connection ends before.
  template <typename Place>
  std::size_t until(Place place) {
    std::array<char, 65536> buffer{};
    while (place() == std::string::npos) {
      const ssize_t count = ::recv(socket_, buffer.data(), buffer.size(), 0);
      if (count <= 0) return std::string::npos;
      came_.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return place();
  }

  int socket_;
  std::string came_;
};

class DemoServer : public testing::Test {
 protected:
  DemoServer() {
    std::string name = testing::TempDir() + "demo-server-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("can't make a directory");
    directory_ = name;
    server_ = std::make_unique<Server>(directory_, std::vector<std::string>{"--contacts", "0"});
  }
  ~DemoServer() override {
    server_.reset();
    std::filesystem::remove_all(directory_);
  }

  Server& server() { return *server_; }

  /// How many descriptors the server may have.
  void limitDescriptors(rlim_t limit) {
    rlimit limits = {};
    ASSERT_EQ(::prlimit(server().process().pid(), RLIMIT_NOFILE, nullptr, &limits), 0);
    limits.rlim_cur = limit;
    ASSERT_EQ(::prlimit(server().process().pid(), RLIMIT_NOFILE, &limits, nullptr), 0);
  }
  /// The first number that no descriptor of the server has.
  rlim_t freeDescriptor() {
    const std::string open = "/proc/" + std::to_string(server().process().pid()) + "/fd/";
    rlim_t number = 0;
    while (std::filesystem::exists(std::filesystem::symlink_status(open + std::to_string(number)))) ++number;
    return number;
  }
  /// How often it has said that it can't accept a connection.
  std::size_t complaints() {
    const std::string errors = server().process().errors();
    std::size_t count = 0;
    for (std::size_t at = 0; (at = errors.find("can't accept a connection: ", at)) != std::string::npos; ++at)
      ++count;
    return count;
  }

 private:
  std::filesystem::path directory_;
  std::unique_ptr<Server> server_;
};

// Keeps S23.
TEST_F(DemoServer, TakesNoMemoryForReferencesToItsStringTable) {
  // Version 1.3, UTF-8, a table of 500,001 bytes, and 100,000 references to its one entry: 50 GB of text.
  std::string document("\x03\x01\x6A\x9E\xC2\x21", 6);
  document += std::string(500'000, 'x') + std::string(1, '\0') + "\x45";
  for (int i = 0; i < 100'000; ++i) document += std::string("\x83\0", 2);
  document += '\x01';
  Line line(server().port());
  EXPECT_EQ(line.ask("POST /x?Cmd=Sync&DeviceId=D1 HTTP/1.1\r\nContent-Length: " +
                     std::to_string(document.size()) + "\r\n" + kAuthorization + "\r\n" + document),
            "HTTP/1.1 400 Bad Request");
  EXPECT_EQ(line.ask(kLook), "HTTP/1.1 200 OK");
  server().stop();
  EXPECT_LT(server().process().peakKilobytes(), 200 * 1024);
}

// Keeps S23.
TEST_F(DemoServer, WaitsForADescriptorInPlaceOfTryingOverAndOver) {
  Line served(server().port());
  ASSERT_EQ(served.ask(kLook), "HTTP/1.1 200 OK");
  limitDescriptors(freeDescriptor());
  Line waiting(server().port());
  waiting.send(kLook);
  while (complaints() == 0) ASSERT_EQ(served.ask(kLook), "HTTP/1.1 200 OK");
  // One that tries again at once does so between any two requests of the others.
  for (int i = 0; i < 50; ++i) ASSERT_EQ(served.ask(kLook), "HTTP/1.1 200 OK");
  EXPECT_LT(complaints(), 50U);
  limitDescriptors(1024);
  EXPECT_EQ(waiting.answer(), "HTTP/1.1 200 OK");
}

}  // namespace
}  // namespace airsync::integration
