#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sv {

// A list of callbacks. Subscribing returns a token; unsubscribing by token is safe at any
// time, also from inside a callback while the event is being raised. Scene-wired events
// (a button's onClick, a quest's OnCompleted) are the same type, filled by scene builders.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  int Subscribe(Handler handler) {
    int token = nextToken_++;
    entries_.push_back({token, std::move(handler)});
    return token;
  }
  // Scene-builder spelling of Subscribe.
  int AddListener(Handler handler) { return Subscribe(std::move(handler)); }

  void Unsubscribe(int token) {
    for (auto& e : entries_)
      if (e.token == token) e.handler = nullptr;
    if (raising_ == 0) Compact();
  }

  void Clear() {
    for (auto& e : entries_) e.handler = nullptr;
    if (raising_ == 0) Compact();
  }

  // Calls every handler subscribed before the call started, in subscription order.
  void Invoke(Args... args) {
    ++raising_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (entries_[i].handler) {
        auto handler = entries_[i].handler;  // the entry may be cleared while it runs
        handler(args...);
      }
    }
    if (--raising_ == 0) Compact();
  }

  size_t Count() const {
    size_t n = 0;
    for (auto& e : entries_)
      if (e.handler) ++n;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    int token;
    Handler handler;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
  }

  std::vector<Entry> entries_;
  int nextToken_ = 1;
  int raising_ = 0;
};

}  // namespace sv
