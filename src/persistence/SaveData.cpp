/*
 * Converts vectors and rotations to the world file's three-string form and back, with buildings
 * going through the same static helpers as the player's pose.
 */
#include "persistence/SaveData.h"

#include "platform/loc/VectorText.h"

namespace sv {

VectorStrings SaveData::SetStringVector(const Vector3& vector) {
  return VectorText::ToStrings(vector);
}

Vector3 SaveData::GetVector3FromString(const VectorStrings& pos) {
  return VectorText::FromStrings(pos);
}

VectorStrings SaveData::SetStringRotation(const Quaternion& rotation) {
  return VectorText::ToStrings(Quat::EulerAngles(rotation));
}

Quaternion SaveData::GetRotationFromString(const VectorStrings& rot) {
  // The trip through Euler angles keeps the orientation but not the quaternion's sign, so compare
  // rotations, not components.
  return Quat::Euler(VectorText::FromStrings(rot));
}

void BuildingSaveData::SavePosition(const Vector3& pos) { position = SaveData::SetStringVector(pos); }

void BuildingSaveData::SaveRotation(const Quaternion& rot) {
  rotation = SaveData::SetStringRotation(rot);
}

Vector3 BuildingSaveData::GetPosition() const { return SaveData::GetVector3FromString(position); }

Quaternion BuildingSaveData::GetRotation() const {
  return SaveData::GetRotationFromString(rotation);
}

}  // namespace sv
