#pragma once

#include <string>
#include <vector>

namespace sv {

// One problem found in the shipped content. The text always names the file and the field
// so that whoever tunes a number can find it without reading the loader.
struct ContentError {
  std::string file;     // as shown to people, e.g. "assets/planets.json"
  std::string field;    // path inside the file, e.g. "planets[2].IcosphereSubdivisions"
  std::string message;  // e.g. "7 is above 6 for planet 'p_ice'"

  // "assets/planets.json: planets[2].IcosphereSubdivisions: 7 is above 6 for planet 'p_ice'"
  std::string ToString() const;
};

using ContentErrors = std::vector<ContentError>;

}  // namespace sv
