#pragma once

#include <gtest/gtest.h>

#include "content/ContentDatabase.h"
#include "inventory/InventoryItem.h"
#include "planet/PlanetGenerator.h"
#include "platform/nav/NavGraphs.h"
#include "platform/scene/Templates.h"
#include "platform/time/FrameLoop.h"
#include "scenes/ObjectTemplates.h"

namespace sv {

// The game's content loaded, its object templates registered, and a clean engine, for tests
// that generate the content planets headless.
class ContentPlanetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(content.Load(SV_ASSET_DIR).empty());
    FrameLoop::Reset();
    NavGraphs::Clear();
    Templates::Clear();
    ItemCatalogue::Load(content.Items());
    RegisterObjectTemplates(content);
  }
  void TearDown() override {
    PlanetGenerator::hooks() = {};
    Templates::Clear();
    NavGraphs::Clear();
    FrameLoop::Reset();
  }

  ContentDatabase content;
};

}  // namespace sv
