#pragma once

#include <cstddef>
#include <string>

namespace sv {

// Types a dialog text out in about a second whatever its length: one character per
// 1/length seconds, counted from the start, so every character that is due by the time a
// frame comes is shown at once (a slow frame never makes the text crawl). A markup tag
// ("<color=#f80>", "</b>") is added whole with the character after it, never half-typed.
class QuestTyping {
 public:
  explicit QuestTyping(std::string text);

  // Seconds between two characters: 1 / length in characters, tags included.
  double delay() const { return delay_; }
  // The text due `elapsed` seconds after the start.
  const std::string& Advance(double elapsed);
  bool Done() const { return position_ >= text_.size(); }
  const std::string& shown() const { return shown_; }

 private:
  bool AppendTag();
  std::string text_;
  std::string shown_;
  size_t position_ = 0;
  size_t typed_ = 0;  // characters (not tags) added so far
  double delay_ = 0;
};

}  // namespace sv
