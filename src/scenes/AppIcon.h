#pragma once

#include <ostream>
#include <string>

namespace sv {

// The game's desktop icon, drawn from its own models: the astronaut standing on a small
// low-poly planet, rendered through the icon renderer the inventory uses. The package renders
// it at every size it installs (`starvane --render-icon SIZE FILE`), so the icon never drifts
// from the models.
class AppIcon {
 public:
  static constexpr const char* kTemplateName = "AppIcon";
  static constexpr int kMinSize = 16;
  static constexpr int kMaxSize = 1024;

  // The template: planet and astronaut under one root, turned so the astronaut faces the
  // icon camera three-quarters on.
  static void RegisterTemplate();
  // Opens a hidden GL window (offscreen when no video driver is chosen), renders the icon
  // at size x size with a transparent background and writes it as PNG. Returns the process
  // exit code: 0, or 1 with the reason on `err`.
  static int Render(int size, const std::string& file, std::ostream& err);
};

}  // namespace sv
