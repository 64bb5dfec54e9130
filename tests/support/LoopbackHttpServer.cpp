/*
 * An accept thread hands each connection to a worker thread of its own, which reads one request,
 * answers it and closes. start() opens the socket and a wake pipe before the thread that polls
 * both; stop() sets the flag, wakes that thread, cuts the open connections and joins everything.
 * Files, redirects, the rule and the recorded requests share one mutex, and the flag and numbers
 * are atomic, so a test may change answers while the server runs.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace moa::test {
namespace {

std::string contentTypeOf(const std::string& path) {
  auto ends = [&](const char* s) {
    std::size_t n = std::strlen(s);
    return path.size() >= n && path.compare(path.size() - n, n, s) == 0;
  };
  if (ends(".m3u8")) return "application/vnd.apple.mpegurl";
  if (ends(".ts")) return "video/mp2t";
  if (ends(".png")) return "image/png";
  if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
  if (ends(".html") || ends(".htm")) return "text/html; charset=utf-8";
  return "application/octet-stream";
}

// Polls in 100 ms slices so that a client that reads nothing cannot hide a stop. MSG_NOSIGNAL
// turns a closed peer into an error return; without it SIGPIPE would end the test program.
bool sendAll(int fd, const char* data, std::size_t n, const std::atomic<bool>& stopping) {
  while (n > 0) {
    if (stopping) return false;
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t w = ::send(fd, data, n, MSG_NOSIGNAL);
    if (w <= 0) return false;
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

// Port 0 lets the kernel pick a free port and getsockname reads it back. Returns 0 when a step
// fails.
int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  if (fd >= 0) ::close(fd);
  return port;
}

LoopbackHttpServer::LoopbackHttpServer(std::string root) : root_(std::move(root)) {}
LoopbackHttpServer::~LoopbackHttpServer() {
  stop();
}

bool LoopbackHttpServer::start() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) {
    std::perror("test server: socket");
    return false;
  }
  int one = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 64) != 0) {
    std::perror("test server: bind/listen");
    ::close(listenFd_);
    // -1 marks the server as not running, which makes stop() return at once.
    listenFd_ = -1;
    return false;
  }
  socklen_t len = sizeof addr;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  if (pipe2(wakePipe_, O_CLOEXEC) != 0) {
    std::perror("test server: pipe");
    return false;
  }
  // Cleared before the thread starts, since a flag left over from an earlier stop() would end
  // acceptLoop() immediately.
  stopping_ = false;
  acceptThread_ = std::thread([this] { acceptLoop(); });
  return true;
}

void LoopbackHttpServer::stop() {
  if (listenFd_ < 0) return;
  stopping_ = true;
  // The byte makes the accept thread's poll return now, not at the end of its 200 ms wait.
  if (wakePipe_[1] >= 0) (void)!::write(wakePipe_[1], "x", 1);
  // Joined before the workers are collected, so no new worker can appear after the swap below.
  if (acceptThread_.joinable()) acceptThread_.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Wakes workers blocked on their sockets but leaves the closing to them. handle() removes and
    // closes a descriptor under this same lock, so none listed here has been closed and reused.
    for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    workers.swap(workers_);
  }
  // Joined without the lock: each worker takes the mutex to deregister its socket, and would wait
  // forever if it were held here.
  for (auto& t : workers) t.join();
  ::close(listenFd_);
  listenFd_ = -1;
  for (int& fd : wakePipe_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + (path.empty() || path[0] != '/' ? "/" : "") + path;
}

void LoopbackHttpServer::addFile(const std::string& path, std::string bytes, std::string contentType) {
  std::lock_guard<std::mutex> lock(mutex_);
  files_[path] = File{std::move(bytes), std::move(contentType)};
}

void LoopbackHttpServer::addRedirect(const std::string& path, std::string location) {
  std::lock_guard<std::mutex> lock(mutex_);
  redirects_[path] = std::move(location);
}

// The rule runs on worker threads with the mutex held, so it must not call a method here that
// locks, such as requestedPaths().
void LoopbackHttpServer::setRule(std::function<Mode(const std::string&)> rule) {
  std::lock_guard<std::mutex> lock(mutex_);
  rule_ = std::move(rule);
}

void LoopbackHttpServer::setMode(Mode mode) {
  setRule([mode](const std::string&) { return mode; });
}

std::vector<std::string> LoopbackHttpServer::requestedPaths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paths_;
}

std::vector<std::string> LoopbackHttpServer::requestedTargets() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return targets_;
}

void LoopbackHttpServer::acceptLoop() {
  while (!stopping_) {
    pollfd p[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    if (poll(p, 2, 200) <= 0) continue;
    if (p[1].revents) break;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    // Socket and worker are added under one lock, so stop() sees both or neither. Finished workers
    // stay in the list until stop() joins them.
    openFds_.push_back(fd);
    workers_.emplace_back([this, fd] { handle(fd); });
  }
}

// Added files win over those on disk. The inner block drops the lock before the disk is read, so a
// large file does not hold up other requests.
bool LoopbackHttpServer::findFile(const std::string& path, File& out) const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = files_.find(path); it != files_.end()) {
      out = it->second;
      return true;
    }
  }
  // The path is appended to root_ as it stands, so it must begin with a slash. A ".." anywhere
  // counts as not found, even in "/a..b.png".
  if (root_.empty() || path.find("..") != std::string::npos || path.empty() || path[0] != '/') return false;
  std::ifstream in(root_ + path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = File{s.str(), contentTypeOf(path)};
  return true;
}

void LoopbackHttpServer::handle(int fd) {
  std::string req;
  char buf[4096];
  // Reads up to the blank line that ends the headers, or until 64 KiB have come without one. A
  // request body is not waited for.
  while (!stopping_ && req.find("\r\n\r\n") == std::string::npos && req.size() < 65536) {
    pollfd p{fd, POLLIN, 0};
    int r = poll(&p, 1, 100);
    if (r == 0) continue;
    ssize_t n = r > 0 ? ::recv(fd, buf, sizeof buf, 0) : -1;
    if (n <= 0) break;
    req.append(buf, static_cast<std::size_t>(n));
  }
  std::string method, target;
  {
    std::istringstream line(req.substr(0, req.find("\r\n")));
    line >> method >> target;
  }
  // "GET /a.png?v=2 HTTP/1.1" gives the target "/a.png?v=2" and the path "/a.png"; rules,
  // redirects and files go by the path.
  std::string path = target.substr(0, target.find('?'));
  // A connection that closes without sending a request line is neither counted nor recorded.
  if (!method.empty()) {
    ++requests_;
    Mode mode = Mode::Serve;
    std::string redirect;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      paths_.push_back(path);
      targets_.push_back(target);
      if (rule_) mode = rule_(path);
      if (auto it = redirects_.find(path); it != redirects_.end()) redirect = it->second;
    }
    // Hang outranks a redirect; in the other modes the redirect is the whole answer and no file is
    // looked up.
    bool redirected = !redirect.empty() && mode != Mode::Hang;
    if (redirected) {
      std::string h = "HTTP/1.1 302 Found\r\nConnection: close\r\nLocation: " + redirect +
                      "\r\nContent-Length: 0\r\n\r\n";
      sendAll(fd, h.data(), h.size(), stopping_);
    }
    File file;
    bool found = !redirected && findFile(path, file);
    auto header = [&](int status, const char* reason, const std::string& type, long long length) {
      std::string h = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nConnection: close\r\n";
      if (!type.empty()) h += "Content-Type: " + type + "\r\n";
      // A negative length leaves the header out, so only the closing of the connection marks the
      // end of the body.
      if (length >= 0) h += "Content-Length: " + std::to_string(length) + "\r\n";
      return h + "\r\n";
    };
    bool head = method == "HEAD";
    // Only Serve needs the file; the misbehaving modes also answer for paths that have none.
    if (mode == Mode::Serve && !found) mode = Mode::NotFound;
    if (!redirected) {
      switch (mode) {
        case Mode::Serve: {
          std::string h = header(200, "OK", file.type, static_cast<long long>(file.bytes.size()));
          if (sendAll(fd, h.data(), h.size(), stopping_) && !head)
            sendAll(fd, file.bytes.data(), file.bytes.size(), stopping_);
          break;
        }
        case Mode::NotFound: {
          std::string body = "not found\n";
          std::string h = header(404, "Not Found", "text/plain", static_cast<long long>(body.size())) +
                          (head ? "" : body);
          sendAll(fd, h.data(), h.size(), stopping_);
          break;
        }
        case Mode::Hang:
          // Drains whatever the client sends, so that recv reports its hanging up; the shutdown in
          // stop() ends the wait too.
          while (!stopping_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) > 0) {
              if (::recv(fd, buf, sizeof buf, 0) <= 0) break;  // the client gave up
            }
          }
          break;
        case Mode::Oversize:
        case Mode::OversizeUndeclared: {
          // Read once, so the declared length and the bytes sent agree even if a test changes the
          // setting meanwhile.
          std::size_t total = oversizeBytes_;
          std::string type = found ? file.type : contentTypeOf(path);
          std::string h =
              header(200, "OK", type, mode == Mode::Oversize ? static_cast<long long>(total) : -1);
          if (!sendAll(fd, h.data(), h.size(), stopping_) || head) break;
          // Starts like the real file (so only the size tells it apart), then filler.
          std::string chunk(64 * 1024, '\0');
          if (found) std::memcpy(chunk.data(), file.bytes.data(), std::min(chunk.size(), file.bytes.size()));
          for (std::size_t sent = 0; sent < total;) {
            std::size_t n = std::min(chunk.size(), total - sent);
            if (!sendAll(fd, chunk.data(), n, stopping_)) break;
            sent += n;
            // True after the first chunk only, when sent has just become n; later chunks are then
            // all zeros. 6 MiB goes out as 96 chunks of 64 KiB.
            if (sent == n) std::memset(chunk.data(), 0, chunk.size());
          }
          break;
        }
        case Mode::WrongBytes: {
          std::string body(found ? std::max<std::size_t>(file.bytes.size(), 64) : 4096, '\0');
          // The fixed start value gives the same bytes in every run. An empty or tiny file still
          // yields 64 of them.
          uint32_t x = 12345;
          for (char& c : body) {
            x = x * 1103515245u + 12345u;
            c = static_cast<char>(x >> 24);
          }
          std::string h =
              header(200, "OK", found ? file.type : contentTypeOf(path), static_cast<long long>(body.size()));
          if (sendAll(fd, h.data(), h.size(), stopping_) && !head)
            sendAll(fd, body.data(), body.size(), stopping_);
          break;
        }
      }
    }
  }
  {
    // Deregistering and closing are one step under the lock; otherwise stop() could shut down a
    // number the system had already given to another socket.
    std::lock_guard<std::mutex> lock(mutex_);
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
  }
}

}  // namespace moa::test
