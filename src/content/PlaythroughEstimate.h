#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace sv {

class ContentDatabase;
struct QuestDef;
struct RecipeDef;

// The estimated time of one quest for a player who knows what to do.
struct QuestTime {
  std::string key;     // "q0u21"
  std::string action;  // "build Ship", or "" for a dialog
  float seconds = 0;
  std::string planet;  // where the player is when the quest is done
};

// A rough model of a play-through of the main branch, from the content's own numbers: how
// far apart deposits are (count and walkable area), how long each hit takes, how much a
// deposit yields, the 30-second crafts and the energy they wait for, the stations and
// power each new planet needs, flights and walks to landmarks, and reading the dialogs.
// It counts what the player holds, spends and has left over, so a cost raised in one place
// shows up in the quest that pays it. It is a model, not a simulation: no deaths, no detours,
// no parallel work; a first play-through takes longer (see the design document).
class PlaythroughEstimate {
 public:
  explicit PlaythroughEstimate(const ContentDatabase& db);

  std::vector<QuestTime> MainBranch();

  // Model constants, in one place so the design document can quote them.
  static constexpr float kWalkableShare = 0.7f;   // measured 65-89 %
  static constexpr float kPathFactor = 1.3f;      // paths around plateaus vs the straight line
  static constexpr float kConnectSeconds = 1.0f;  // the first hit comes a second after arriving
  static constexpr float kPlaceSeconds = 10.0f;   // choose, tap, confirm a building
  static constexpr float kReadCharsPerSecond = 15.0f;
  static constexpr float kCrateOpenSeconds = 3.0f;

 private:
  float Acquire(const std::string& item, int count, int depth);
  float Mine(const std::string& item, int count, const std::string& planet);
  float Loot(const std::string& item, int count);
  float Craft(const std::string& item, int count, int depth);
  float Build(const std::string& building, int depth);
  float EnsureStation(const std::string& station, int depth);
  float EnsurePower(int depth);
  float Fly(const std::string& planet);
  float WalkTo(float distance) const;
  float NearestDistance(const std::string& planet, int deposits) const;
  float QuestSeconds(const QuestDef& quest, size_t index);

  const ContentDatabase& db_;
  std::map<std::string, int> held_;
  std::set<std::pair<std::string, std::string>> built_;  // (planet, building)
  std::string planet_;
  bool inOrbit_ = false;
};

}  // namespace sv
