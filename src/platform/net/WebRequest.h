#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace sv {

// An HTTP GET of a small text document, run on a worker thread and polled once a frame:
//
//   auto request = WebRequest::Get(url);
//   co_await Until{[&] { return request->isDone(); }};
//
// TLS certificates and host names are verified; only http and https are followed.
class WebRequest {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  static std::shared_ptr<WebRequest> Get(const std::string& url);

  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // Valid once isDone().
  Result result() const { return result_; }
  long responseCode() const { return responseCode_; }
  const std::string& text() const { return body_; }
  const std::string& error() const { return error_; }

  // Documents larger than this are refused as a data-processing error.
  static constexpr size_t kMaxBodyBytes = 256 * 1024;
  static constexpr long kTimeoutSeconds = 15;

  ~WebRequest();

 private:
  WebRequest() = default;
  void Run(std::string url);

  std::atomic<bool> done_{false};
  Result result_ = Result::InProgress;
  long responseCode_ = 0;
  std::string body_;
  std::string error_;
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

// Opens an http or https address with the desktop's opener (xdg-open), without a shell.
// Anything else is refused with a log line.
bool OpenURL(const std::string& url);

}  // namespace sv
