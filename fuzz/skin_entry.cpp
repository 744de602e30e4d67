// The skin entry ("skinData" in the stored settings). Whatever text is stored: the astronaut
// wears a colour of the list in each slot (a stored colour outside it leaves the slot as it
// was), slot 0 is never touched, and saving the worn colours reads back the same.
#include <memory>

#include "FuzzTarget.h"
#include "menu/SkinCostumization.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/time/FrameLoop.h"

using namespace sv;

namespace {

struct Character {
  GameObject* object = nullptr;
  SkinCostumization* skin = nullptr;
  std::vector<std::shared_ptr<Material>> initial;
};

Character MakeCharacter(const std::vector<std::shared_ptr<Material>>& colours) {
  Character c;
  c.object = GameObject::Create("Astronaut", nullptr, false);
  auto* renderer = c.object->AddComponent<MeshRenderer>();
  for (int i = 0; i < 3; ++i) c.initial.push_back(std::make_shared<Material>());
  renderer->SetSharedMaterials(c.initial);
  c.skin = c.object->AddComponent<SkinCostumization>();
  c.skin->characterRenderer = renderer;
  c.skin->colorMaterials = colours;
  c.object->SetActive(true);  // Awake: LoadData
  return c;
}

void CheckSlot(const Character& c, int slot, int stored, const std::vector<std::shared_ptr<Material>>& colours) {
  const auto& worn = c.skin->characterRenderer->sharedMaterials;
  SV_FUZZ_CHECK(worn.size() == 3);
  if (stored >= 0 && stored < static_cast<int>(colours.size()))
    SV_FUZZ_CHECK(worn[slot] == colours[stored]);
  else
    SV_FUZZ_CHECK(worn[slot] == c.initial[slot]);
}

}  // namespace

SV_FUZZ_TARGET(skin_entry) {
  fuzz::ClearScratchFolder();
  FrameLoop::Reset();
  Prefs::UseFile(fuzz::ScratchFolder() / "prefs.json");
  Prefs::SetString(SkinCostumization::kPrefsKey, fuzz::AsText(data, size));

  std::vector<std::shared_ptr<Material>> colours;
  for (int i = 0; i < SkinCostumization::kColorCount; ++i) colours.push_back(std::make_shared<Material>());

  const Character first = MakeCharacter(colours);
  const SkinCostumization::CharacterSkinData stored = first.skin->SkinData();
  SV_FUZZ_CHECK(first.skin->characterRenderer->sharedMaterials[0] == first.initial[0]);
  CheckSlot(first, SkinCostumization::kBodySlot, stored.bodyColor, colours);
  CheckSlot(first, SkinCostumization::kMaskSlot, stored.maskColor, colours);

  first.skin->SaveData();
  const Character second = MakeCharacter(colours);
  SV_FUZZ_CHECK(ToJson(second.skin->SkinData()) == ToJson(stored));

  FrameLoop::Reset();
  Prefs::UseFile({});
  return 0;
}
