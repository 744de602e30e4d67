#pragma once

#include <set>
#include <string>
#include <vector>

namespace sv {

class ContentDatabase;
struct QuestDef;

// One quest that a play-through cannot complete when it gets there, or a planet where a
// player can be left with no way on.
struct ProgressionIssue {
  int branch = -1;   // -1 for a planet-wide problem
  int quest = -1;
  std::string text;  // "q0u27 'on p_dune': planet 'p_dune' cannot be reached yet"
};

// What a player can have at some point of a play-through: the planets they can reach, the
// buildings unlocked, and every item they could gather or make from there. Counts do not
// matter: ores grow back, crates refill and stations craft again, so anything obtainable
// once is obtainable as often as needed.
struct ProgressState {
  std::set<std::string> planets;
  std::set<std::string> unlocked;
  std::set<std::string> items;
  std::set<std::string> buildable;
  bool powered = false;      // a source and a battery can be built
  int batteryCapacity = 0;   // largest buildable battery
  bool canFly = false;       // a ship can be built and fuelled
};

// Walks the quest branches in order, growing what the player can have, and reports every
// quest whose action cannot be performed at that point.
class ProgressionWalker {
 public:
  explicit ProgressionWalker(const ContentDatabase& db) : db_(db) {}

  std::vector<ProgressionIssue> Walk();

  // Grows `state` until nothing more can be had. `fly`: whether reaching other planets by
  // ship counts (off for the stranding check, which asks what one planet offers alone).
  void Close(ProgressState& state, bool fly) const;
  // Empty when the quest can be completed in `state`, otherwise the reason.
  std::string CheckQuest(const QuestDef& quest, const ProgressState& state) const;

 private:
  void Apply(const QuestDef& quest, bool loaded, ProgressState& state) const;
  bool RecipeCraftable(const struct RecipeDef& recipe, const ProgressState& state) const;
  void CheckStranding(std::vector<ProgressionIssue>& issues, const std::set<std::string>& unlocked) const;

  const ContentDatabase& db_;
};

}  // namespace sv
