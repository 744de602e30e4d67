/*
 * Reveals a text by elapsed time: the constructor turns the character count into a delay, and
 * Advance copies from text_ to shown_ until enough characters are typed for the time given.
 * Progress stays in the object and moves only forward, so a smaller elapsed later takes nothing
 * back.
 */
#include "quests/QuestTyping.h"

#include <cmath>
#include <utility>

namespace sv {
namespace {

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

}  // namespace

QuestTyping::QuestTyping(std::string text) : text_(std::move(text)) {
  const size_t length = CharacterCount(text_);
  delay_ = length > 0 ? 1.0 / static_cast<double>(length) : 0.0;
}

// "<[^>]+>" starting at the position.
bool QuestTyping::AppendTag() {
  if (text_[position_] != '<') return false;
  const size_t close = text_.find('>', position_ + 1);
  if (close == std::string::npos || close == position_ + 1) return false;
  shown_.append(text_, position_, close + 1 - position_);
  position_ = close + 1;
  return true;
}

const std::string& QuestTyping::Advance(double elapsed) {
  // The first character is shown at once, the next one delay later, and so on.
  const double due = delay_ > 0 ? std::floor(elapsed / delay_ + 1e-6) + 1.0 : 0.0;
  // The 1e-6 in due keeps rounding from losing a character at an exact multiple of the delay: four
  // characters give 0.25, so 0.5 seconds gives 2 + 1 = 3.
  while (position_ < text_.size() && static_cast<double>(typed_) < due) {
    if (AppendTag()) continue;
    size_t end = position_ + 1;
    while (end < text_.size() && IsContinuation(static_cast<unsigned char>(text_[end]))) ++end;
    shown_.append(text_, position_, end - position_);
    position_ = end;
    ++typed_;
  }
  return shown_;
}

}  // namespace sv
