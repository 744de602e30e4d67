#pragma once

#include <string>
#include <string_view>

namespace sv {

// Random identifiers for world folders.
class Guid {
 public:
  // A fresh version-4 GUID as 36 lowercase characters, 8-4-4-4-12. Drawn from the system's
  // random device, so making a world never disturbs the seeded game sequence.
  static std::string NewText();
  // True only for exactly that 36-character lowercase form; folder ids from outside are
  // checked with this before they become part of a path.
  static bool IsGuid(std::string_view text);
};

}  // namespace sv
