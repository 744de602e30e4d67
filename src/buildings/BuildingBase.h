#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "inventory/InventoryItemData.h"
#include "persistence/SaveData.h"
#include "persistence/SaveSystem.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"
#include "widgets/Picture.h"

namespace sv {

class Collider;
class Planet;

// What every placeable building is: its catalogue identity (name, cost, icon, placement
// offsets), the preview looks (every material swapped for one and back), the free-room test
// before placing, the grow-in when placed, registration with the save game and the save
// record with the building's own `Extras`.
//
// Kinds derive and replace the virtual hooks; GetSaveData is the same for all.
class BuildingBase : public Component, public ISavableBuilding {
 public:
  using SaveData = BuildingSaveData;
  static constexpr float kBuildAnimationSeconds = 0.5f;

  // Authored on the template.
  std::string Name;  // identity and localization key; quests count "build" + Name
  std::vector<InventoryItemData> Receipt;
  Picture Image;  // texture 0: rendered from the template when the building menu starts
  bool hasImage = false;
  std::shared_ptr<Sprite> imageSprite;
  Event<> OnInitialized;
  std::vector<Ref<Renderer>> renderers;  // what the preview look recolours
  Vector3 rotationOffset{0, 0, 0};       // degrees, in the building's own frame
  Vector3 positionOffset{0, 0, 0};       // in the surface-aligned frame
  Vector3 boundsCenter{0, 0, 0};         // the free-room box, in the building's frame
  Vector3 boundsExtends{0, 0, 0};        // its half sizes
  std::vector<Ref<Collider>> colliders;  // the building's own volumes, never obstacles
  // The child that is drawn: the grow-in scales it, so no collision shape is rebuilt.
  Ref<GameObject> model;

  // Where the astronaut stands (false when there is none); set by the gameplay scene, so
  // buildings need not know the player.
  inline static std::function<bool(Vector3&)> playerPosition;

  // State.
  Ref<Planet> currentPlanet;
  bool isInitialized = false;
  std::vector<std::shared_ptr<Material>> rendererMaterials;
  bool bakedMaterials = false;

  bool IsInitialized() const { return isInitialized; }
  std::string GetLocalizedName() const;
  void SetSprite(const Picture& picture);
  // An icon made at run time: the building keeps its texture alive, as the interface does not.
  void SetSprite(std::shared_ptr<Sprite> sprite);

  // Makes this a live building: ties it to the nearest planet, runs OnInitialize, registers
  // it with the save game and runs the OnInitialized actions.
  void InitializeBuilding() override;
  void SetMaterial(const std::shared_ptr<Material>& material);
  void ResetMaterial();
  // True when the free-room box, turned and placed with the building, holds a solid volume
  // that is neither the planet surface (layer 6) nor one of the building's own.
  bool CheckCollision() const;
  // Authoring step on a template at the origin: collects the volumes and bakes the box.
  void BakeBounds();
  void PlayBuildAnimation();

  SaveData GetSaveData() const final;
  virtual std::string GetExtraData() const { return {}; }
  void LoadExtraData(const std::string& data) override {}

  // Placement turns the preview into the building by copying the preview's state onto a
  // fresh instance of the same template, whose own references point at its own children.
  // Kinds with more state to carry over extend it.
  virtual void CopyStateTo(BuildingBase& fresh) const;

  // Demolition: leaves the save list and the network at once (a building must not be reached
  // again within the frame it goes), then the object is destroyed at the end of the frame.
  void Demolish();
  bool IsRemoved() const { return removed_; }

  virtual void OnPostDestroy() {}
  virtual void OnPreviewed() {}
  virtual void OnEndPreview() {}

  void OnDestroy() override;

 protected:
  virtual void OnInitialize() {}

 private:
  Routine BuildAnimation();
  void Remove();
  bool removed_ = false;
  RoutineHandle growIn_;
};

}  // namespace sv
