#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace sv {

// An HTTP GET of a small text document, run on a worker thread and polled once a frame:
//
//   auto request = WebRequest::Get(url);
//   co_await Until{[&] { return request->isDone(); }};
//
// TLS certificates and host names are verified; only http and https are followed. Dropping
// the last reference never waits: the worker is told to give up and lets go of the network
// within 100 ms on its own, so leaving a screen or quitting does not hang on a server that
// does not answer.
class WebRequest {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  static std::shared_ptr<WebRequest> Get(const std::string& url);

  bool isDone() const;
  // Valid once isDone().
  Result result() const;
  long responseCode() const;
  const std::string& text() const;
  const std::string& error() const;

  // Documents larger than this are refused as a data-processing error.
  static constexpr size_t kMaxBodyBytes = 256 * 1024;
  static constexpr long kTimeoutSeconds = 15;

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Workers still running after their request was dropped; each lets go within 100 ms.
  static int abandonedWorkers();
  // At exit: gives those workers up to `limit` to finish, so none is inside the network
  // libraries while the process tears them down. False if some are still running.
  static bool AwaitAbandoned(std::chrono::milliseconds limit);

 private:
  struct State;
  WebRequest() = default;
  static void Run(std::shared_ptr<State> state, std::string url);

  std::shared_ptr<State> state_;
};

// Opens an http or https address with the desktop's opener (xdg-open), without a shell.
// Anything else is refused with a log line.
bool OpenURL(const std::string& url);

}  // namespace sv
