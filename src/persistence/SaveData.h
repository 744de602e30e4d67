#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/storage/Json.h"

namespace sv {

// A vector as "worlddata.txt" keeps it: three number texts, x, y, z (see VectorText).
using VectorStrings = std::array<std::string, 3>;

// The saved form of one building (BuildingBase::SaveData). `Extras` is the building's own
// payload, opaque here; it is usually JSON itself and so stands in the file as an escaped
// string.
struct BuildingSaveData {
  std::string id;  // the building's Name, the key of its catalogue template
  VectorStrings position;
  VectorStrings rotation;  // Euler angles in degrees, each in [0, 360)
  std::string Extras;

  void SavePosition(const Vector3& pos);
  void SaveRotation(const Quaternion& rot);
  Vector3 GetPosition() const;
  Quaternion GetRotation() const;
};
SV_JSON_RECORD(BuildingSaveData, id, position, rotation, Extras)

// The saved form of one inventory stack (InventoryItemData::SaveData).
struct StackSaveData {
  std::string itemID;
  int32_t count = 0;
};
SV_JSON_RECORD(StackSaveData, itemID, count)

// One unlocked building blueprint (SaveSystem::BlueprintData).
struct BlueprintData {
  std::string id;
};
SV_JSON_RECORD(BlueprintData, id)

// A side quest branch's place (the main branch's is `currentQuest`).
struct QuestBranchData {
  int32_t id = 0;
  int32_t index = 0;
};
SV_JSON_RECORD(QuestBranchData, id, index)

// The whole of "worlddata.txt", members in file order. A fresh record has no vectors at all,
// so a reader can tell a file that never had one (old saves without a spawn point).
struct SaveData {
  std::vector<BuildingSaveData> buildingsData;
  std::vector<StackSaveData> inventoryData;
  std::vector<BlueprintData> blueprintData;
  int32_t currentQuest = 0;
  float playerHealth = 100.0f;
  std::optional<VectorStrings> playerSpawnpoint;
  std::optional<VectorStrings> playerPosition;
  std::optional<VectorStrings> playerRotation;
  // The side branches under way; left out while none is (and in files from before it: the
  // side branches start over then, as they always did).
  std::optional<std::vector<QuestBranchData>> questBranches;

  static SaveData GetNewData() { return {}; }
  static VectorStrings SetStringVector(const Vector3& vector);
  static Vector3 GetVector3FromString(const VectorStrings& pos);
  // Euler angles as saved: degrees, each brought into [0, 360).
  static VectorStrings SetStringRotation(const Quaternion& rotation);
  static Quaternion GetRotationFromString(const VectorStrings& rot);
};
SV_JSON_RECORD(SaveData, buildingsData, inventoryData, blueprintData, currentQuest, playerHealth,
               playerSpawnpoint, playerPosition, playerRotation, questBranches)

}  // namespace sv
