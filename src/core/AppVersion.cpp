#include "core/AppVersion.h"

// The build passes the project's version in; a build that does not says so plainly.
#ifndef SV_VERSION
#define SV_VERSION "unversioned"
#endif

namespace sv {

const char* AppVersion() {
  return SV_VERSION;
}

}  // namespace sv
