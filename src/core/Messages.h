#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log/Log.h"

namespace sv {

// The one-line message for the player, callable from any subsystem without a reference to
// the toast on screen. The toast component binds itself here when it becomes the live
// instance; until then (menu-less tests, headless tools) a toast is a log line, so nothing
// the player should have seen disappears silently.
//
// Header-only on purpose: the lower game modules (persistence, loading) can show toasts
// without linking the whole core library.
class Messages {
 public:
  using ToastHandler = std::function<void(const std::string& text, float seconds)>;

  // `text` is already localized; callers look their key up first.
  static void ShowToast(std::string_view text, float seconds) {
    if (auto& handler = Handler()) {
      handler(std::string(text), seconds);
      return;
    }
    Log::Info(std::string("Toast: ") + std::string(text));
  }

  // An empty handler returns to the log line.
  static void SetToastHandler(ToastHandler handler) { Handler() = std::move(handler); }

  // Takes the message on screen away at once: what play said has no place over the loading
  // screen or in the next scene.
  static void ClearToast() {
    if (auto& clear = ClearHandler()) clear();
  }
  static void SetClearHandler(std::function<void()> clear) { ClearHandler() = std::move(clear); }

 private:
  static ToastHandler& Handler() {
    static ToastHandler handler;
    return handler;
  }
  static std::function<void()>& ClearHandler() {
    static std::function<void()> clear;
    return clear;
  }
};

}  // namespace sv
