// Web requests and outside links in the browser: the page's fetch, answered on the main
// thread between frames, and a new tab for a link.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "platform/log/Log.h"
#include "platform/net/WebRequest.h"

namespace sv {
namespace {

int gAbandoned = 0;

bool IsWebAddress(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

struct WebRequest::State {
  bool done = false;
  bool cancelled = false;
  Result result = Result::InProgress;
  long responseCode = 0;
  std::string body;
  std::string error;
};

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
  std::shared_ptr<WebRequest> request(new WebRequest());
  request->state_ = std::make_shared<State>();
  if (!IsWebAddress(url)) {
    request->state_->result = Result::ConnectionError;
    request->state_->error = "not an http or https address";
    request->state_->done = true;
    return request;
  }
  Run(request->state_, url);
  return request;
}

// Starts the fetch; the browser answers between frames. The fetch holds the state until then,
// whether or not the request is still wanted.
void WebRequest::Run(std::shared_ptr<State> state, std::string url) {
  using Holder = std::shared_ptr<State>;
  static constexpr auto finish = [](emscripten_fetch_t* fetch, Result result, std::string error) {
    auto* holder = static_cast<Holder*>(fetch->userData);
    State& s = **holder;
    s.responseCode = fetch->status;
    if (result == Result::Success) {
      if (fetch->numBytes > kMaxBodyBytes) {
        result = Result::DataProcessingError;
        error = "response too large";
      } else {
        s.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
      }
    }
    s.result = result;
    s.error = std::move(error);
    s.done = true;
    if (s.cancelled) --gAbandoned;
    emscripten_fetch_close(fetch);
    delete holder;
  };
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = kTimeoutSeconds * 1000;
  attr.onsuccess = [](emscripten_fetch_t* fetch) {
    if (fetch->status >= 400)
      finish(fetch, Result::ProtocolError, "HTTP " + std::to_string(fetch->status));
    else
      finish(fetch, Result::Success, {});
  };
  // Status 0: no answer at all (offline, refused by the page's origin rules, timed out).
  attr.onerror = [](emscripten_fetch_t* fetch) {
    if (fetch->status >= 400)
      finish(fetch, Result::ProtocolError, "HTTP " + std::to_string(fetch->status));
    else
      finish(fetch, Result::ConnectionError, "the browser could not fetch the address");
  };
  attr.userData = new Holder(std::move(state));
  emscripten_fetch(&attr, url.c_str());
}

WebRequest::~WebRequest() {
  if (!state_->done) {
    state_->cancelled = true;
    ++gAbandoned;
  }
}

int WebRequest::abandonedWorkers() {
  return gAbandoned;
}
bool WebRequest::isDone() const {
  return state_->done;
}
WebRequest::Result WebRequest::result() const {
  return state_->result;
}
long WebRequest::responseCode() const {
  return state_->responseCode;
}
const std::string& WebRequest::text() const {
  return state_->body;
}
const std::string& WebRequest::error() const {
  return state_->error;
}

bool OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Refused to open an address that is not http or https");
    return false;
  }
  // A new tab, cut off from this page (it cannot reach back through window.opener).
  const int opened =
      EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer') ? 1 : 0; },
                 url.c_str());
  // With noopener the browser returns null even when the tab opened; only a blocked popup
  // is worth a line, and it cannot be told apart, so the outcome is logged either way.
  Log::Info(opened ? "Opened an outside link in a new tab"
                   : "Asked the browser to open an outside link in a new tab");
  return true;
}

}  // namespace sv
#endif  // __EMSCRIPTEN__
