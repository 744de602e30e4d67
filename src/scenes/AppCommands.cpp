/*
 * Carries out the world commands given on the command line before the game starts. Run first
 * refuses conflicting options, then handles one action and returns an exit code, or returns
 * nothing when the game should go on. Results go to out and complaints to err, so a script can
 * read the output by itself. World storage is reached through WorldSelector.
 */
#include "scenes/AppCommands.h"

#include <ostream>

#include "persistence/WorldSelector.h"
#include "platform/ui/Utf8.h"
#include "platform/random/Random.h"
#include "platform/storage/Guid.h"
#include "platform/storage/Json.h"
#include "scenes/MenuScene.h"

namespace sv {
namespace {

// A world name goes to the terminal: tabs and line breaks inside it would break the
// one-line-per-world format that scripts read.
std::string OneLine(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

}  // namespace

void AppCommands::ListWorlds(std::ostream& out) {
  for (const WorldSelector::Config& world : WorldSelector::GetWorldList()) {
    // A damaged record has no readable seed or name: listed so it can be found, marked so
    // it is not taken for a world of seed 0.
    if (world.damaged) {
      // Three tabs keep the four columns of a normal line: ID, empty seed, empty playtime, and the
      // mark in place of the name.
      out << world.FolderId << "\t\t\t(damaged)\n";
      continue;
    }
    out << world.FolderId << '\t' << world.Seed << '\t' << world.Playtime << '\t'
        << OneLine(world.WorldName) << '\n';
  }
}

std::optional<int> AppCommands::Run(const AppCommandOptions& o, std::ostream& out,
                                    std::ostream& err) {
  // An empty --new-world still counts through its flag and goes on to the name check, while an
  // empty --play counts as not given.
  const int actions = (o.listWorlds ? 1 : 0) + (o.newWorldGiven ? 1 : 0) + (!o.play.empty() ? 1 : 0);
  if (actions > 1) {
    err << "Choose one of --list-worlds, --new-world and --play\n";
    return kUsageError;
  }
  if (o.seedGiven && !o.newWorldGiven) {
    err << "--seed goes with --new-world\n";
    return kUsageError;
  }
  if (o.listWorlds) {
    ListWorlds(out);
    return 0;
  }
  if (o.newWorldGiven) {
    const std::string name = WorldSelector::CleanName(o.newWorld);
    if (name.empty()) {
      err << "A world needs a name\n";
      return kUsageError;
    }
    // The limit applies to the cleaned name and is counted by Utf8::Length, not in bytes, so
    // accented letters do not use it up faster.
    if (Utf8::Length(name) > static_cast<size_t>(WorldSelector::kMaxNameLength)) {
      err << "A world name has at most " << WorldSelector::kMaxNameLength << " characters\n";
      return kUsageError;
    }
    int32_t seed = 0;
    if (o.seedGiven) {
      std::optional<int32_t> parsed = WorldSelector::ParseSeed(o.seed);
      if (!parsed) {
        err << "Not a seed: " << json::Dump(Json(o.seed))
            << " (a whole number from -2147483648 to 2147483647)\n";
        return kUsageError;
      }
      seed = *parsed;
    } else {
      seed = Random::Entropy().Range(100000, 999999);  // as the world screen's random seed
    }
    std::optional<WorldSelector::Config> world = WorldSelector::CreateWorld(name, seed);
    if (!world) {
      err << "The world could not be created (see the log)\n";
      return 1;
    }
    out << world->FolderId << '\n';
    return 0;
  }
  if (!o.play.empty()) {
    // The form is checked before the lookup, so a mistyped ID gets a different message from a
    // well-formed one that has no readable world.
    if (!Guid::IsGuid(o.play)) {
      err << "Not a world folder ID: " << json::Dump(Json(o.play))
          << " (--list-worlds shows the IDs)\n";
      return kUsageError;
    }
    std::optional<WorldSelector::Config> world = WorldSelector::GetConfigByFolderId(o.play);
    if (!world) {
      err << "No readable world with folder ID " << o.play << " (--list-worlds shows the IDs)\n";
      return kUsageError;
    }
    PlayWorldOnStart(*world);
  }
  return std::nullopt;
}

}  // namespace sv
