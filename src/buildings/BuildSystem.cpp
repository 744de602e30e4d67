/*
 * Runs building from the unlocked list to the placed object. Unlocked prefabs fill a snapping
 * list, and the selected entry decides the preview's prefab and the receipt rows. A touch release
 * casts a ray and puts the preview on the surface, where collision and resources decide its
 * material. BuildObject tests again, creates the real building from the preview, takes the
 * resources and saves. The current preview, the selected index and the last surface point are
 * shared by these steps.
 */
#include "buildings/BuildSystem.h"

#include <algorithm>

#include "buildings/BuildingBase.h"
#include "buildings/BuildingUISlot.h"
#include "core/QuestActions.h"
#include "core/Sounds.h"
#include "input/BaseInputMode.h"
#include "input/InputTouch.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventorySlot.h"
#include "inventory/ItemIcon.h"
#include "persistence/SaveSystem.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "widgets/IconRenderer.h"
#include "widgets/ScrollSnap.h"

namespace sv {

// Lookups ---------------------------------------------------------------------------------

BuildingBase* BuildSystem::BuildingOf(const Prefab& prefab) {
  return prefab ? prefab.GetComponent<BuildingBase>() : nullptr;
}

// The first match in buildObjects wins. An unknown name, or a call while there is no Instance,
// gives an empty prefab, which callers must test.
Prefab BuildSystem::GetBuildingByName(const std::string& id) {
  if (!Instance) return {};
  for (const Prefab& p : Instance->buildObjects)
    if (BuildingBase* b = BuildingOf(p); b && b->Name == id) return p;
  return {};
}

BuildingBase* BuildSystem::GetBuildingByNameAsBuilding(const std::string& id) {
  return BuildingOf(GetBuildingByName(id));
}

bool BuildSystem::IsAccessedBuilding(const Prefab& building) const {
  return std::find(accessedBuildObjects.begin(), accessedBuildObjects.end(), building) !=
         accessedBuildObjects.end();
}

// Unlocking -------------------------------------------------------------------------------

void BuildSystem::AddAccessedBuildingObject(const Prefab& building, bool notification) {
  if (!building) return;
  accessedBuildObjects.push_back(building);
  if (notification) {
    // Remembered until UpdateList next fills the menu, so a building unlocked while the mode is
    // off still gets its mark later.
    newBuilding = building;
    if (!ModeEnabled()) {
      if (newReceiptNotification) newReceiptNotification->SetActive(true);
      AudioManager::PlaySound(Sounds::notification);
    }
  }
  if (openBuildMenuButton) openBuildMenuButton->SetActive(!accessedBuildObjects.empty());
  UpdateList();
}

// False means only that the name is unknown. A repeated name is skipped but still returns true, so
// the list keeps one entry for it.
bool BuildSystem::RestoreBlueprint(const std::string& id) {
  const Prefab building = GetBuildingByName(id);
  if (!building) return false;
  if (IsAccessedBuilding(building)) {
    Log::Warning("Blueprint listed twice in world file, skipped: " + id);
    return true;
  }
  AddAccessedBuildingObject(building, false);
  return true;
}

BuildingBase* BuildSystem::InstantiateSaved(const std::string& id, const Vector3& position,
                                            const Quaternion& rotation) {
  const Prefab prefab = GetBuildingByName(id);
  if (!prefab) return nullptr;
  GameObject* go = Instantiate(prefab, position, rotation, buildingsParent);
  return go ? go->GetComponent<BuildingBase>() : nullptr;
}

// The menu --------------------------------------------------------------------------------

void BuildSystem::UpdateList() {
  if (!ModeEnabled()) return;
  ScrollSnap* snap = scrollSnap.get();
  RectTransform* content = snap ? snap->content.get() : nullptr;
  if (!content) return;
  for (Transform* child : content->transform().children()) Destroy(&child->gameObject());
  // The slots below copy b->Image, so the icons still missing have to be made first, all in this
  // call.
  MakeMissingIcons();
  int selected = -1;
  for (size_t i = 0; i < accessedBuildObjects.size(); ++i) {
    const Prefab& building = accessedBuildObjects[i];
    GameObject* go = Instantiate(slotTemplate, &content->transform());
    auto* slot = go ? go->GetComponent<BuildingUISlot>() : nullptr;
    if (!slot) continue;
    if (newBuilding && building == newBuilding) {
      slot->ShowNewNotification();
      // Cleared once shown, so the mark appears in one filling of the menu only. The index is kept
      // to scroll to that slot; without a new building it stays -1.
      newBuilding = Prefab();
      selected = static_cast<int>(i);
    } else {
      slot->HideNewNotification();
    }
    BuildingBase* b = BuildingOf(building);
    slot->LoadSlot(b ? b->Image : Picture{}, "");
  }
  snap->SelectItem(selected);
}

void BuildSystem::OnSelectedBuilding(int id) {
  // An index outside the list clears the name but leaves selectedID, the preview and the receipt
  // rows as they were.
  if (id < 0 || id >= static_cast<int>(accessedBuildObjects.size())) {
    if (itemName) itemName->text.clear();
    return;
  }
  selectedID = id;
  AudioManager::PlaySound(Sounds::click);
  Log::Info("Selected building: " + std::to_string(id));
  SelectPreview(accessedBuildObjects[id]);
  if (BuildingBase* b = BuildingOf(accessedBuildObjects[id]); b && itemName)
    itemName->text = b->GetLocalizedName();
  UpdateReceipt(id);
}

// Rebuilds the rows from nothing, so it can be called again after a build to refresh the counts.
// With 3 held of 5 needed, a row reads "name [3/5]"; with no stack or no inventory the held count
// is 0.
void BuildSystem::UpdateReceipt(int id) {
  for (Ref<GameObject>& slot : receiptItems)
    if (slot) Destroy(slot.get());
  receiptItems.clear();
  if (id < 0 || id >= static_cast<int>(accessedBuildObjects.size()) || !receiptListContent) return;
  BuildingBase* building = BuildingOf(accessedBuildObjects[id]);
  if (!building) return;
  for (const InventoryItemData& need : building->Receipt) {
    GameObject* go = Instantiate(receiptSlotTemplate, &receiptListContent->transform());
    auto* slot = go ? go->GetComponent<InventorySlot>() : nullptr;
    if (!slot) continue;
    int have = 0;
    if (InventoryManager* inv = InventoryManager::Instance)
      if (const InventoryItemData* stack = inv->GetItem(need.Data)) have = stack->Count;
    const std::string name = need.Data ? need.Data->GetLocalizedName() : std::string("?");
    slot->LoadSlot(ItemIcon::Of(need.Data),
                   name + " [" + std::to_string(have) + "/" + std::to_string(need.Count) + "]");
    slot->BindItem(need.Data);
    receiptItems.emplace_back(go);
  }
}

// The preview -----------------------------------------------------------------------------

Quaternion BuildSystem::SurfaceRotation(const Vector3& normal, const Vector3& rotationOffset) {
  // The surface turn is applied outside the offset, so rotationOffset is an angle in the surface's
  // own frame, not in world axes.
  return Quat::LookRotation(normal, Vec3::up()) * Quat::Euler(rotationOffset);
}

Vector3 BuildSystem::SurfacePosition(const Vector3& point, const Vector3& normal,
                                     const Vector3& positionOffset) {
  // The offset is turned with the surface but not by rotationOffset. With normal (1,0,0), an
  // offset of (0,0,2) moves the point 2 along the normal.
  return point + Quat::LookRotation(normal, Vec3::up()) * positionOffset;
}

// Overwrites currentBuildObjectTemp without destroying what it held, so callers must have no
// preview at that time: SelectPreview destroys it first, and PlacePreview calls this only when
// there is none. The offsets come from the template because the copy does not exist yet.
BuildingBase* BuildSystem::MakePreview(const Prefab& prefab, const Vector3& point,
                                       const Vector3& normal) {
  BuildingBase* t = BuildingOf(prefab);
  if (!t) return nullptr;
  GameObject* go = Instantiate(prefab, SurfacePosition(point, normal, t->positionOffset),
                               SurfaceRotation(normal, t->rotationOffset), buildingsParent);
  go->name = t->Name + " (preview)";
  auto* preview = go->GetComponent<BuildingBase>();
  currentBuildObjectTemp.Reset(preview);
  preview->SetMaterial(blueprintMaterial);
  return preview;
}

void BuildSystem::DestroyPreview() {
  if (BuildingBase* preview = currentBuildObjectTemp.get()) Destroy(&preview->gameObject());
  currentBuildObjectTemp.Reset();
}

void BuildSystem::SelectPreview(const Prefab& buildObject) {
  currentBuildObject = buildObject;
  // With no preview up, only the choice is stored and the next tap places it. Otherwise the new
  // building takes the old one's place on the surface.
  if (!currentBuildObjectTemp) return;
  DestroyPreview();
  if (BuildingBase* preview = MakePreview(buildObject, lastPosition, lastNormal))
    preview->OnPreviewed();
}

void BuildSystem::ShowPreview() {
  if (!ModeEnabled()) return;
  // A longer drag is not a tap, so letting go after it leaves the preview where it is.
  if (InputTouch* t = touch.get(); t && t->GetDragDistance() >= kTapMaxDrag) return;
  Camera* camera = mainCamera ? mainCamera.get() : Camera::main();
  if (!camera) return;
  const Ray ray = camera->ScreenPointToRay(Input::mousePosition() + Vector2(0, kPointerLift));
  RaycastHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, hit, Physics::kInfinity, buildLayer)) return;
  PlacePreview(hit.point, hit.normal);
}

void BuildSystem::PlacePreview(const Vector3& point, const Vector3& normal) {
  BuildingBase* preview = currentBuildObjectTemp.get();
  if (!preview) preview = MakePreview(currentBuildObject, point, normal);
  if (!preview) return;
  preview->transform().SetPositionAndRotation(
      SurfacePosition(point, normal, preview->positionOffset),
      SurfaceRotation(normal, preview->rotationOffset));
  preview->OnPreviewed();
  // These keep the bare surface point, without offsets, because MakePreview adds the offsets of
  // whichever building is selected next.
  lastPosition = point;
  lastNormal = normal;
  if (!TestPlacement()) AudioManager::PlaySound(Sounds::error);
}

// Collision is tested before resources, so the receipt effect plays only where the spot itself is
// free. Each path with a preview goes through SetCanBuild, which keeps canBuild and the material
// in step.
bool BuildSystem::TestPlacement() {
  BuildingBase* preview = currentBuildObjectTemp.get();
  if (!preview) return false;
  if (preview->CheckCollision()) {
    SetCanBuild(false);
    return false;
  }
  InventoryManager* inv = InventoryManager::Instance;
  if (inv && inv->CheckAvailability(preview->Receipt)) {
    SetCanBuild(true);
    return true;
  }
  if (FeedbackPlayer* fx = receiptError.get()) {
    // Stopped and reset first, so failing again while the effect still runs starts it from its
    // initial values.
    fx->Stop();
    fx->RestoreInitialValues();
    fx->Play();
  }
  SetCanBuild(false);
  return false;
}

void BuildSystem::SetCanBuild(bool state) {
  canBuild = state;
  if (BuildingBase* preview = currentBuildObjectTemp.get())
    preview->SetMaterial(state ? blueprintMaterial : cantBuildMaterial);
}

BuildingBase* BuildSystem::BuildObject() {
  BuildingBase* preview = currentBuildObjectTemp.get();
  if (!preview) return nullptr;
  // Tested again because the resources or surroundings may have changed since the preview was
  // placed.
  if (!TestPlacement()) {
    AudioManager::PlaySound(Sounds::error);
    return nullptr;
  }
  // The preview stays on the spot after the build, now in the cantBuild material, until it is
  // moved, replaced or the mode is left.
  SetCanBuild(false);
  preview->OnEndPreview();

  GameObject* go = Instantiate(currentBuildObject, preview->transform().position(),
                               preview->transform().rotation(), buildingsParent);
  auto* building = go ? go->GetComponent<BuildingBase>() : nullptr;
  if (!building) return nullptr;
  // Copied before InitializeBuilding so that initialisation works with the preview's state rather
  // than the template's defaults.
  preview->CopyStateTo(*building);
  building->InitializeBuilding();
  building->ResetMaterial();
  building->PlayBuildAnimation();

  if (ParticleSystem* fx = buildParticle.get()) {
    fx->transform().SetPosition(building->transform().position());
    fx->Play();
  }
  // Takes the same Receipt that TestPlacement checked, and does so before UpdateReceipt, so the
  // rows show the reduced counts.
  if (InventoryManager* inv = InventoryManager::Instance) inv->SubResources(preview->Receipt);
  AudioManager::PlaySound(Sounds::buildSound);
  UpdateReceipt(selectedID);
  QuestActions::AddActions(1, "build" + building->Name);
  // Saving comes last, after the building, the payment and the quest action.
  SaveSystem::SaveGame();
  return building;
}

// Lifecycle -------------------------------------------------------------------------------

void BuildSystem::Awake() {
  Instance = this;
  BaseInputMode::InitializeInputMode(this);
}

void BuildSystem::Start() { StartCoroutine(MakeIconsOncePlaying()); }

// Makes at most one icon per frame, which spreads the rendering out instead of stalling a single
// frame.
Routine BuildSystem::MakeIconsOncePlaying() {
  co_await Seconds{1e-3f};  // game time: stands still while the world loads
  while (MakeNextIcon()) co_await NextFrame{};
}

// Returns true after trying one icon and false when none are left. nextIcon_ only moves forward,
// so a prefab whose icon fails is not tried again. The coroutine and MakeMissingIcons share this
// position: if the menu opens early it finishes the rest, and the coroutine then ends at its next
// step.
bool BuildSystem::MakeNextIcon() {
  while (nextIcon_ < buildObjects.size()) {
    const Prefab& p = buildObjects[nextIcon_++];
    BuildingBase* b = BuildingOf(p);
    if (!b || b->hasImage) continue;
    if (auto sprite = IconRenderer::GetSpriteFromTemplate(p); sprite && sprite->texture)
      b->SetSprite(sprite);
    iconCameraUsed_ = true;
    return true;
  }
  // The flag lets the camera be destroyed once after the last icon, not on each later call that
  // finds nothing to do.
  if (iconCameraUsed_) IconRenderer::DestroyCamera();
  iconCameraUsed_ = false;
  return false;
}

void BuildSystem::MakeMissingIcons() {
  while (MakeNextIcon()) {
  }
}

void BuildSystem::OnEnable() {
  Instance = this;
  if (InputTouch* t = touch.get()) {
    // The object subscribed to is remembered with its token, so OnDisable unsubscribes from that
    // same object even if touch or scrollSnap has been reassigned.
    subscribedTouch_.Reset(t);
    touchToken_ = t->OnTouchUp.Subscribe([this] { ShowPreview(); });
  }
  if (ScrollSnap* s = scrollSnap.get()) {
    subscribedSnap_.Reset(s);
    snapToken_ = s->OnSelectedID.Subscribe([this](int id) { OnSelectedBuilding(id); });
  }
}

void BuildSystem::OnDisable() {
  if (InputTouch* t = subscribedTouch_.get()) t->OnTouchUp.Unsubscribe(touchToken_);
  if (ScrollSnap* s = subscribedSnap_.get()) s->OnSelectedID.Unsubscribe(snapToken_);
  subscribedTouch_.Reset();
  subscribedSnap_.Reset();
}

void BuildSystem::OnDestroy() {
  // Another instance may have taken over by now, and its pointer must stay.
  if (Instance == this) Instance = nullptr;
}

void BuildSystem::OnSelectMode() {
  UpdateList();
  if (newReceiptNotification) newReceiptNotification->SetActive(false);
}

void BuildSystem::OnDeselectMode() {
  // Without this the preview would remain in the world after the mode is left.
  DestroyPreview();
}

}  // namespace sv
