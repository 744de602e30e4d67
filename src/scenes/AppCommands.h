#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace sv {

// The command-line actions on worlds, run before the game loop starts.
struct AppCommandOptions {
  bool listWorlds = false;     // --list-worlds
  std::string newWorld;        // --new-world NAME
  bool newWorldGiven = false;
  std::string seed;            // --seed N (with --new-world; empty: a random seed)
  bool seedGiven = false;
  std::string play;            // --play FOLDERID
};

class AppCommands {
 public:
  static constexpr int kUsageError = 2;

  // Runs the requested action. Returns the process exit code when the process should end
  // now (listing, creating, or a refused request), or nothing when the game should start:
  // with --play, the menu then enters that world through the loading sequence.
  static std::optional<int> Run(const AppCommandOptions& options, std::ostream& out,
                                std::ostream& err);

  // One line per world: <FolderId> TAB <Seed> TAB <Playtime> TAB <WorldName>.
  static void ListWorlds(std::ostream& out);
};

}  // namespace sv
