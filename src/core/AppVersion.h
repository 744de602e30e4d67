#pragma once

namespace sv {

// The version this build reports: `--version`, the menu's corner, the what's-new test and the
// version check all read it. It comes from the project's one version number (the top-level
// CMakeLists.txt), which also names the package.
const char* AppVersion();

}  // namespace sv
