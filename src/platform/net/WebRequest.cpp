/*
 * Fetches small documents with curl, one detached thread per request, and hands web links to the
 * desktop's opener. A request and its worker share one State: the worker fills in the plain fields
 * and stores `done` last, and the polling side reads them only after isDone() has returned true.
 * Dropping a request early raises `cancelled`, which the transfer loop checks between steps, and
 * adds to a process-wide count that AwaitAbandoned watches.
 */
#include "platform/net/WebRequest.h"

// The browser has its own, in WebRequestBrowser.cpp: no curl, no threads, no processes.
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace sv {
namespace {

// The first requests may come from several threads at once; call_once makes the others wait until
// curl's global set-up has finished.
void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What OnData gets through curl's user pointer. `tooLarge` tells its own refusal apart from other
// write errors, which curl reports with the same code.
struct Sink {
  std::string* body;
  bool tooLarge = false;
};

std::atomic<int>& Abandoned() {
  static std::atomic<int> count{0};
  return count;
}

// Called for each chunk as it arrives. The size is checked before appending, so the body never
// passes 262,144 bytes: with 262,000 held, a chunk of 144 is taken and one of 145 ends the
// transfer.
size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  size_t n = size * count;
  if (sink->body->size() + n > WebRequest::kMaxBodyBytes) {
    sink->tooLarge = true;
    return 0;  // aborts the transfer
  }
  sink->body->append(data, n);
  return n;
}

bool IsWebAddress(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

// Shared by the request and its worker, so either may be gone first.
struct WebRequest::State {
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};
  Result result = Result::InProgress;
  long responseCode = 0;
  std::string body;
  std::string error;
};

namespace {

// Runs the transfer in steps of at most 100 ms, so that a dropped request's worker notices
// at once and lets go of the network (a whole blocking transfer would hold it up to the
// time-out). A cancelled transfer ends as aborted.
CURLcode Perform(CURL* curl, const std::atomic<bool>& cancelled) {
  CURLM* multi = curl_multi_init();
  if (!multi) return CURLE_OUT_OF_MEMORY;
  curl_multi_add_handle(multi, curl);
  CURLcode code = CURLE_ABORTED_BY_CALLBACK;
  int running = 1;
  while (!cancelled.load(std::memory_order_relaxed)) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) code = msg->data.result;
      break;
    }
    // Returns sooner when a socket has something to do; the 100 ms bound only limits how long a
    // cancel can go unseen.
    curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  // The easy handle must leave the multi handle before either is cleaned up; Run frees the easy
  // one later.
  curl_multi_remove_handle(multi, curl);
  curl_multi_cleanup(multi);
  return code;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
  GlobalInitOnce();
  std::shared_ptr<WebRequest> request(new WebRequest());
  request->state_ = std::make_shared<State>();
  // The thread holds the state and its own copy of the address, not the request, so holding a
  // request alone decides its lifetime.
  std::thread([state = request->state_, url] { Run(state, url); }).detach();
  return request;
}

WebRequest::~WebRequest() {
  if (!state_->done.load(std::memory_order_acquire)) {
    state_->cancelled.store(true, std::memory_order_relaxed);
    ++Abandoned();
  }
}

int WebRequest::abandonedWorkers() { return Abandoned().load(); }

bool WebRequest::AwaitAbandoned(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  // The count is tested before the clock, so a limit of zero still returns true when nothing is
  // left running.
  while (Abandoned().load() > 0) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The acquire load pairs with the release store in Run. Until it has returned true, the accessors
// below would read fields the worker may still be writing.
bool WebRequest::isDone() const { return state_->done.load(std::memory_order_acquire); }
WebRequest::Result WebRequest::result() const { return state_->result; }
long WebRequest::responseCode() const { return state_->responseCode; }
const std::string& WebRequest::text() const { return state_->body; }
const std::string& WebRequest::error() const { return state_->error; }

void WebRequest::Run(std::shared_ptr<State> state, std::string url) {
  // Body, error and response code must be complete before this is called, as storing `done`
  // publishes them.
  auto finish = [&state](Result result) {
    state->result = result;
    const bool abandoned = state->cancelled.load(std::memory_order_relaxed);
    state->done.store(true, std::memory_order_release);
    if (abandoned) --Abandoned();
  };
  Result result = Result::ConnectionError;
  if (!IsWebAddress(url)) {
    state->error = "not an http or https address";
    finish(result);
    return;
  }
  CURL* curl = curl_easy_init();
  Sink sink{&state->body};
  std::string& error_ = state->error;
  if (curl) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // curl_easy_setopt is variadic and reads a long here, so numeric options need the L suffix or
    // a long constant.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    // Keeps curl from using signals for time-outs, which does not work in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Starvane");
    CURLcode code = Perform(curl, state->cancelled);
    // Stays 0 when no response arrived at all.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    state->responseCode = status;
    // Tested first: a refused chunk also leaves `code` as a write error, which the next branch
    // would report as a connection error.
    if (sink.tooLarge) {
      result = Result::DataProcessingError;
      error_ = "response too large";
    } else if (code != CURLE_OK) {
      result = Result::ConnectionError;
      error_ = curl_easy_strerror(code);
    } else if (status >= 400) {
      // curl counts an answered 404 as a completed transfer, so the status is checked here; the
      // body received stays readable.
      result = Result::ProtocolError;
      error_ = "HTTP " + std::to_string(status);
    } else {
      result = Result::Success;
    }
    curl_easy_cleanup(curl);
  } else {
    error_ = "curl could not start";
  }
  finish(result);
}

// True means the opener was started, not that it managed to show the page; its exit status is
// ignored.
bool OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Refused to open an address that is not http or https");
    return false;
  }
  // Handed to the opener as one argument: no shell ever sees it.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    Log::Warning("Could not start the desktop's opener for an outside link");
    return false;
  }
  // Reap it in the background so no zombie is left behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace sv

#endif  // __EMSCRIPTEN__
