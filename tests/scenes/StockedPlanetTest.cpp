#include <gtest/gtest.h>

#include "content/ContentDatabase.h"
#include "inventory/InventoryItem.h"
#include "planet/PlanetContent.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetHash.h"
#include "planet/PlanetObject.h"
#include "planet/PlanetSpawner.h"
#include "planet/Spawnable.h"
#include "platform/nav/NavGraphs.h"
#include "platform/scene/Templates.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/ContentPlanetsTest.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// The shipped planets with the game's own templates: what generation places and what the
// spawner tops up are the content's kinds, and building the templates draws nothing from
// the planet's random sequence (the surface is the same as without any objects' code).
class StockedPlanet : public ContentPlanetsTest {};

TEST_F(StockedPlanet, ShippedPlanetsArePlacedAndToppedUpWithTheirContentKinds) {
  const int32_t seed = 1234;
  PlanetGenerator::hooks().selectedWorldSeed = [seed] { return seed; };

  for (const PlanetDef& def : content.Planets()) {
    SCOPED_TRACE(def.planetName);
    GameObject* go = CreatePlanetObject(def);
    PlanetSpawner* spawner = AddPlanetSpawner(*go, def);
    auto* generator = go->GetComponent<PlanetGenerator>();
    generator->StartGeneration();
    for (int i = 0; i < 8; ++i) FrameLoop::RunFrame(1.0 / 60.0);
    ASSERT_EQ(generator->LoadingValue, 1.0f);
    EXPECT_EQ(HashPlanetSurface(*generator), PlanetHash(def, seed));

    for (const Ref<GameObject>& placed : generator->placedObjects) {
      ASSERT_TRUE(placed);
      auto* spawnable = placed->GetComponent<Spawnable>();
      ASSERT_NE(spawnable, nullptr);
      EXPECT_NE(content.FindSpawnable(spawnable->ID), nullptr);
      EXPECT_EQ(placed->name, spawnable->ID);
    }
    for (int i = 0; i < 41; ++i) FrameLoop::RunFrame(0.25);
    ASSERT_EQ(spawner->settings.size(), def.settings.size());
    for (size_t k = 0; k < def.settings.size(); ++k) {
      const SpawnableSettings& s = spawner->settings[k];
      EXPECT_EQ(static_cast<int>(s.Spawned.size()), def.settings[k].MaxCount);
      for (const Ref<Spawnable>& copy : s.Spawned) EXPECT_EQ(copy->ID, def.settings[k].Spawnable);
    }
    // The copies have no parent: they go with their planet here, or the enemies among them
    // would roam (and draw from the shared sequence) while the next planet generates.
    for (const SpawnableSettings& s : spawner->settings)
      for (const Ref<Spawnable>& copy : s.Spawned)
        if (copy) DestroyImmediate(&copy->gameObject());
    DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace sv
