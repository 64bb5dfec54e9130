// A small HTTP/1.1 server on 127.0.0.1 for integration tests: serves files and misbehaves on request.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace moa::test {

// A port on 127.0.0.1 that nothing listens on (bound, then closed): connections are refused.
int closedPort();

class LoopbackHttpServer {
 public:
  enum class Mode {
    Serve,               // the file, 200 (404 when there is none)
    NotFound,            // 404
    Hang,                // reads the request and never answers (until stop)
    Oversize,            // 200 with a declared length of `oversizeBytes`, then that many bytes
    OversizeUndeclared,  // 200 without a length, `oversizeBytes` bytes, then close
    WrongBytes,          // 200 with the file's content type and bytes that are no such file
  };

  // Serves files below `root` (may be empty: only added files).
  explicit LoopbackHttpServer(std::string root = "");
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Binds 127.0.0.1 on a free port and starts answering; false (with a message on stderr) on failure.
  bool start();
  // Closes every connection, hanging ones included, and joins the threads.
  void stop();
  int port() const { return port_; }
  std::string url(const std::string& path) const;

  void addFile(const std::string& path, std::string bytes, std::string contentType);
  // Answers `path` with a 302 to `location` (served in every mode but Hang).
  void addRedirect(const std::string& path, std::string location);
  // The mode for each request path (without the query); Serve when unset.
  void setRule(std::function<Mode(const std::string& path)> rule);
  void setMode(Mode mode);
  void setOversizeBytes(std::size_t n) { oversizeBytes_ = n; }

  int requestCount() const { return requests_; }
  std::vector<std::string> requestedPaths() const;
  // The same with their query strings, as the requests named them.
  std::vector<std::string> requestedTargets() const;

 private:
  struct File {
    std::string bytes;
    std::string type;
  };
  void acceptLoop();
  void handle(int fd);
  bool findFile(const std::string& path, File& out) const;

  std::string root_;
  int listenFd_ = -1;
  int wakePipe_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::atomic<std::size_t> oversizeBytes_{6 * 1024 * 1024};
  std::thread acceptThread_;
  mutable std::mutex mutex_;
  std::vector<std::thread> workers_;
  std::vector<int> openFds_;
  std::map<std::string, File> files_;
  std::map<std::string, std::string> redirects_;
  std::function<Mode(const std::string&)> rule_;
  std::vector<std::string> paths_;
  std::vector<std::string> targets_;
};

}  // namespace moa::test
