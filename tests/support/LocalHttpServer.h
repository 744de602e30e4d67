#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace sv {

// A one-route HTTP server on 127.0.0.1 for tests: every request gets the same status and body.
// A status of kNeverAnswer takes connections and never answers them.
class LocalHttpServer {
 public:
  static constexpr int kNeverAnswer = -1;
  LocalHttpServer(int status, std::string body);
  ~LocalHttpServer();
  int port() const { return port_; }
  std::string Url(const std::string& path = "/gamedata.json") const;
  int requests() const { return requests_.load(); }
  // A port on which nothing listens (bound, then closed).
  static int UnusedPort();
  // While held, a request is read but its answer waits: a test can see the state of a check
  // in flight without racing the worker thread.
  void Hold() { held_ = true; }
  void Release() { held_ = false; }

 private:
  void Serve();
  int status_;
  std::string body_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> held_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
  std::vector<int> silent_;  // connections held open unanswered
};

}  // namespace sv
