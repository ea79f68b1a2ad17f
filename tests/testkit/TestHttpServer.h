#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

// A tiny HTTP/1.1 server on 127.0.0.1 for the tests, one thread per connection, stopped by its
// destructor. Paths: "/hello" (200 "hello world"), "/missing" (404), "/echo" (200, the raw
// request as body), "/big" (200, 300000 bytes), "/redirect" (302 to /hello), "/slow" (reads
// the request and never answers). A test adds its own answers with `route`; `received` lists the
// raw requests in arrival order.
class TestHttpServer {
 public:
  static constexpr size_t kBigSize = 300000;

  struct Response {
    std::string status = "200 OK";
    std::string body;
    std::string headers;    // extra header lines, each ending in "\r\n"
    bool truncate = false;  // announce the whole body, send half of it, hang up
    bool hang = false;      // read the request and never answer

    static Response ok(std::string body) { return with("200 OK", std::move(body)); }
    static Response with(std::string status, std::string body) {
      Response r;
      r.status = std::move(status);
      r.body = std::move(body);
      return r;
    }
    static Response hanging() {
      Response r;
      r.hang = true;
      return r;
    }
  };

  TestHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  ~TestHttpServer() {
    stop_ = true;
    acceptor_.join();
    for (std::thread& t : workers_) t.join();
    ::close(listener_);
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int requests() const { return requests_; }

  // Answers `path` with `response` from now on, in place of any built-in answer.
  void route(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
  }
  std::vector<std::string> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  // The requests whose path (before any query) is `path`.
  std::vector<std::string> receivedAt(const std::string& path) const {
    std::vector<std::string> out;
    for (const std::string& r : received())
      if (pathOf(r) == path) out.push_back(r);
    return out;
  }

  // A loopback port nobody listens on.
  static int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
  }

 private:
  bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
  }

  void acceptLoop() {
    while (!stop_) {
      if (!readable(listener_, 20)) continue;
      int fd = ::accept(listener_, nullptr, nullptr);
      if (fd >= 0) workers_.emplace_back([this, fd] { serve(fd); });
    }
  }

  // The request's head and body, or "" when the peer went away or the server stops.
  std::string readRequest(int fd) {
    std::string data;
    char buffer[4096];
    size_t headEnd = std::string::npos, want = 0;
    while (!stop_) {
      if (headEnd != std::string::npos && data.size() >= want) return data;
      if (!readable(fd, 20)) continue;
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return "";
      data.append(buffer, static_cast<size_t>(n));
      if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
        size_t at = data.find("Content-Length: ");
        size_t length = at < headEnd ? std::stoul(data.substr(at + 16)) : 0;
        want = headEnd + 4 + length;
      }
    }
    return "";
  }

  static std::string pathOf(const std::string& request) {
    std::string path = request.substr(request.find(' ') + 1);
    return path.substr(0, path.find_first_of(" ?"));
  }

  void send(int fd, const std::string& status, const std::string& body,
            const std::string& extra = "", bool truncate = false) {
    std::string response = "HTTP/1.1 " + status +
                           "\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\nX-Test: yes\r\n" + extra + "Connection: close\r\n\r\n" +
                           (truncate ? body.substr(0, body.size() / 2) : body);
    size_t sent = 0;
    while (sent < response.size()) {
      ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  void serve(int fd) {
    std::string request = readRequest(fd);
    if (!request.empty()) {
      ++requests_;
      std::string path = pathOf(request);
      std::optional<Response> custom;
      {
        std::lock_guard lock(mutex_);
        received_.push_back(request);
        if (routes_.count(path)) custom = routes_[path];
      }
      if (custom && custom->hang)
        while (!stop_) ::usleep(10000);
      else if (custom)
        send(fd, custom->status, custom->body, custom->headers, custom->truncate);
      else if (path == "/hello")
        send(fd, "200 OK", "hello world");
      else if (path == "/echo")
        send(fd, "200 OK", request);
      else if (path == "/big")
        send(fd, "200 OK", std::string(kBigSize, 'b'));
      else if (path == "/redirect")
        send(fd, "302 Found", "", "Location: /hello\r\n");
      else if (path == "/slow")
        while (!stop_) ::usleep(10000);
      else
        send(fd, "404 Not Found", "nope");
    }
    ::close(fd);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread acceptor_;
  std::vector<std::thread> workers_;
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::vector<std::string> received_;  // touched by the acceptor thread only, until it ends
};

}  // namespace testkit
