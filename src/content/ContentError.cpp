/*
 * Formats a content problem as one line, leaving out an empty field.
 */
#include "content/ContentError.h"

namespace sv {

std::string ContentError::ToString() const {
  if (field.empty()) return file + ": " + message;
  return file + ": " + field + ": " + message;
}

}  // namespace sv
