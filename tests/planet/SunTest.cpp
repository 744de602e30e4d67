#include <gtest/gtest.h>

#include "planet/Sun.h"
#include "platform/scene/GameObject.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

using SunMarker = EngineTest;

TEST_F(SunMarker, NewestSunIsTheInstanceAndItsForwardIsTheLight) {
  GameObject* first = GameObject::Create("Sun A");
  Sun* a = first->AddComponent<Sun>();
  EXPECT_EQ(Sun::Instance, a);
  GameObject* second = GameObject::Create("Sun B");
  second->transform().SetRotation(Quat::LookRotation(Vec3::Normalize({0.3f, -0.25f, 0.92f})));
  Sun* b = second->AddComponent<Sun>();
  EXPECT_EQ(Sun::Instance, b);
  EXPECT_TRUE(Vec3::Approximately(b->Forward(), Vec3::Normalize({0.3f, -0.25f, 0.92f}), 1e-5f));
  // The replaced sun going away leaves the newer one in place; the last one clears it.
  Destroy(first);
  RunFrames(1);
  EXPECT_EQ(Sun::Instance, b);
  Destroy(second);
  RunFrames(1);
  EXPECT_EQ(Sun::Instance, nullptr);
}

}  // namespace
}  // namespace sv
