#pragma once

#include <string>
#include <vector>

namespace sv {

// One shot of the opening cutscene's timeline.
struct CutsceneShotDef {
  float Start = 0;
  float Duration = 0;
  std::string Camera;  // name of a camera move the timeline builder knows
  std::string Focus;   // "player", "sun" or one of cutsceneObjects
  float Shake = 0;     // camera shake power at the shot's start; 0 for none
  std::string Sound;   // a Sounds name played at the shot's start, or empty
  std::string Action;  // what the shot shows, for whoever builds it
};

// The opening of a new world, played by the cutscene mode on its own camera.
struct CutsceneDef {
  float Duration = 0;
  float SkipAfter = 0;  // seconds before the skip control shows
  std::vector<std::string> cutsceneObjects;
  std::vector<CutsceneShotDef> shots;
};

}  // namespace sv
