#pragma once

#include <functional>
#include <string>

#include "buildings/BuildingBase.h"
#include "core/IObjectClickable.h"
#include "platform/storage/Json.h"

namespace sv {

class FeedbackPlayer;
class ParticleSystem;
class WorldLabel;

// A named building the astronaut can make its respawn point. Its name floats over it;
// walking to it opens the beacon mode to rename it or make it the checkpoint. While the main
// quest branch is still in its first quests, every beacon placed becomes the checkpoint.
class BeaconBuilding : public BuildingBase, public IObjectClickable {
 public:
  // Below this main-branch quest a placed beacon is the checkpoint at once.
  static constexpr int kEarlyQuests = 6;

  // The Extras payload: {"Name":"..."}.
  struct Data {
    std::string Name = "Beacon";
  };

  // The current main-branch quest and the player's spawn point setter; the gameplay scene
  // fills them so beacons need not know the quests or the player.
  struct Hooks {
    std::function<int()> currentQuest;
    std::function<void(const Vector3&)> setSpawnpoint;
    std::function<void(BeaconBuilding&)> open;  // the beacon mode, opened on this beacon
  };
  static Hooks& hooks();

  // Authored on the template.
  std::string BeaconName = "Beacon";
  Ref<FeedbackPlayer> beaconAnimation;
  Ref<ParticleSystem> checkpointParticle;
  Ref<WorldLabel> beaconName;

  void SetBeaconName(const std::string& name);
  void SetCheckpoint();
  void OnBeaconReached();

  std::string GetExtraData() const override;
  // An empty or unreadable text keeps the name the beacon has.
  void LoadExtraData(const std::string& data) override;
  void CopyStateTo(BuildingBase& fresh) const override;

  void OnClick() override {}
  bool CanWalk() override { return true; }
  std::function<void()> OnDestinatedEvent() override;

 protected:
  void OnInitialize() override;
};
SV_JSON_RECORD(BeaconBuilding::Data, Name)

}  // namespace sv
