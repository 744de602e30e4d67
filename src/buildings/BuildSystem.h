#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/InputMode.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/scene/Object.h"
#include "platform/scene/Templates.h"

namespace sv {

class BuildingBase;
class Camera;
class FeedbackPlayer;
class GameObject;
class InputTouch;
class ParticleSystem;
class RectTransform;
class ScrollSnap;
class Text;

// Building placement: the menu of unlocked buildings (a carousel with the chosen one's name
// and cost), the preview that jumps to each tap on the ground, stands along the surface
// normal and turns red while it overlaps something or cannot be paid, and the confirm that
// pays, places the building, reports "build" + Name and saves at once.
class BuildSystem : public InputMode {
 public:
  static constexpr float kTapMaxDrag = 0.1f;
  static constexpr float kPointerLift = 10.0f;  // pixels: the finger hides what it taps

  inline static BuildSystem* Instance = nullptr;

  // Scene values.
  Ref<InputTouch> touch;
  Ref<Text> itemName;
  int buildLayer = 0;      // what a placement tap may hit: the ground
  Ref<Camera> mainCamera;  // Camera::main() when unset
  std::shared_ptr<Material> blueprintMaterial;
  Ref<ParticleSystem> buildParticle;
  std::shared_ptr<Material> cantBuildMaterial;
  Ref<FeedbackPlayer> receiptError;
  Ref<ScrollSnap> scrollSnap;
  Ref<RectTransform> receiptListContent;
  Prefab slotTemplate;         // a BuildingUISlot
  Prefab receiptSlotTemplate;  // an InventorySlot
  Ref<GameObject> newReceiptNotification;
  Ref<GameObject> openBuildMenuButton;
  Transform* buildingsParent = nullptr;  // where placed buildings go (the scene root if null)
  std::vector<Prefab> buildObjects;      // every building template; Name is the identity

  // State.
  std::vector<Prefab> accessedBuildObjects;  // unlocked, in order of unlocking
  Prefab newBuilding;
  int32_t selectedID = 0;
  std::vector<Ref<GameObject>> receiptItems;
  Prefab currentBuildObject;
  Ref<BuildingBase> currentBuildObjectTemp;  // the preview
  Vector3 lastPosition{0, 0, 0};
  Vector3 lastNormal{0, 1, 0};
  bool canBuild = false;

  void AddAccessedBuildingObject(const Prefab& building, bool notification);
  bool IsAccessedBuilding(const Prefab& building) const;
  const std::vector<Prefab>& GetAccessedBuildings() const { return accessedBuildObjects; }
  const std::vector<Prefab>& GetBuildings() const { return buildObjects; }
  // The first template whose Name is `id` exactly; an empty prefab when there is none.
  static Prefab GetBuildingByName(const std::string& id);
  static BuildingBase* GetBuildingByNameAsBuilding(const std::string& id);
  static BuildingBase* BuildingOf(const Prefab& prefab);

  // Save game: a building made from its record (not yet initialized), or null.
  BuildingBase* InstantiateSaved(const std::string& id, const Vector3& position,
                                 const Quaternion& rotation);
  // Save game: unlocks a saved blueprint. False for an unknown name; a name already unlocked
  // is skipped with a log line (the save writes the list back, so it would grow each load).
  bool RestoreBlueprint(const std::string& id);

  void OnSelectedBuilding(int id);
  // Touch-up: a tap on the ground moves (or makes) the preview there.
  void ShowPreview();
  // Places the preview at a surface point (what a tap does after its ray).
  void PlacePreview(const Vector3& point, const Vector3& normal);
  // Confirms: the placed building, or null when it could not be built.
  BuildingBase* BuildObject();
  void UpdateList();
  void UpdateReceipt(int id);
  void SelectPreview(const Prefab& buildObject);
  void SetCanBuild(bool state);
  // The placement test where the preview stands; plays the cost feedback when it cannot
  // be paid.
  bool TestPlacement();

  // Where a building stands for a surface point and normal.
  static Quaternion SurfaceRotation(const Vector3& normal, const Vector3& rotationOffset);
  static Vector3 SurfacePosition(const Vector3& point, const Vector3& normal,
                                 const Vector3& positionOffset);

  // Renders the menu icon of every building whose catalogue entry has none yet. The icons
  // are made one a frame once the game clock runs (not under the loading screen: each costs a
  // render and a read-back, and the first frame of play needs none of them); whoever shows
  // one first (the menu, the new-blueprint panel) makes the rest at once.
  void MakeMissingIcons();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void OnSelectMode() override;
  void OnDeselectMode() override;

 private:
  BuildingBase* MakePreview(const Prefab& prefab, const Vector3& point, const Vector3& normal);
  void DestroyPreview();
  // Renders the next missing icon; false once none is left (the icon camera is then released).
  bool MakeNextIcon();
  Routine MakeIconsOncePlaying();
  size_t nextIcon_ = 0;
  bool iconCameraUsed_ = false;
  int touchToken_ = -1;
  int snapToken_ = -1;
  Ref<InputTouch> subscribedTouch_;
  Ref<ScrollSnap> subscribedSnap_;
};

}  // namespace sv
