/*
 * Runs particle systems on the game clock and checks how many particles live, where they are and
 * what geometry they hand to a pass. Make supplies a system with a 1 s lifetime and 20 particles
 * per second, which a test then adjusts. Tests of timing go through Play and RunFrames; tests of
 * placement and geometry call Emit, which adds particles at once without the system having been
 * played.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

class ParticleSystemTest : public EngineTest {
 protected:
  // The object is created inactive and switched on last, so playOnAwake and the other settings are
  // in place before the component awakes.
  ParticleSystem* Make(bool playOnAwake = false) {
    GameObject* go = GameObject::Create("ps", nullptr, false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = playOnAwake;
    ps->main.startLifetime = 1.0f;
    ps->emission.rateOverTime = 20.0f;
    go->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndAtBurstsAndParticlesDieOfAge) {
  ParticleSystem* ps = Make();
  ps->emission.bursts = {{0.0f, 7}, {0.5f, 3}};
  ps->Play();
  RunFrames(30);  // 0.5 s at 20 per second, plus both bursts
  // 20 per second for 0.5 s gives 10, and the bursts add 7 and 3, so 20 in all. One either way is
  // allowed for where the frame steps fall.
  EXPECT_NEAR(ps->particleCount(), 10 + 7 + 3, 1);
  ps->Stop();
  EXPECT_TRUE(ps->isPlaying());  // the living ones play out
  RunFrames(62);                 // past the 1 s lifetime
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, NonLoopingSystemEndsAfterItsDuration) {
  ParticleSystem* ps = Make(true);
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  // 20 frames are about 0.33 s, inside the 0.5 s duration; the next 15 bring it to about 0.58 s.
  // The 70 after that outlast the 1 s life of the last particle.
  RunFrames(20);
  EXPECT_TRUE(ps->isEmitting());
  RunFrames(15);
  EXPECT_FALSE(ps->isEmitting());
  RunFrames(70);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StoppedGameClockFreezesTheParticles) {
  ParticleSystem* ps = Make();
  ps->Emit(5);
  RunFrames(1);
  auto before = ps->particles()[0].position;
  Time::SetTimeScale(0.0f);
  // 120 frames would be 2 s on a running clock, twice the lifetime, so particles that still aged
  // would be gone.
  RunFrames(120);
  Time::SetTimeScale(1.0f);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_EQ(ps->particles()[0].position, before);
}

TEST_F(ParticleSystemTest, EmitRespectsTheParticleLimit) {
  ParticleSystem* ps = Make();
  ps->main.maxParticles = 4;
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, ForceFieldPullsParticlesInAndSwallowsThem) {
  ParticleSystem* ps = Make();
  // Without speed or radius the particles start at rest at the origin, so any movement comes from
  // the field. The 100 s lifetime rules out age as the reason they vanish.
  ps->main.startSpeed = 0.0f;
  ps->main.startLifetime = 100.0f;
  ps->shape.radius = 0.0f;
  GameObject* f = GameObject::Create("field");
  f->transform().SetPosition({0, 5, 0});
  auto* field = f->AddComponent<ParticleForceField>();
  field->strength = 40.0f;
  field->killRadius = 0.5f;
  ps->SetForceField(field);
  ps->Emit(3);
  RunFrames(5);
  ASSERT_EQ(ps->particleCount(), 3);
  EXPECT_GT(ps->particles()[0].position.y, 0.0f);  // moving toward the field
  RunFrames(120);
  EXPECT_EQ(ps->particleCount(), 0);
  // A destroyed field no longer acts.
  DestroyImmediate(f);
  // The system was never told to drop its field, so it has to cope with one that has been
  // destroyed: the new particle stays where it was born.
  ps->Emit(1);
  RunFrames(10);
  EXPECT_EQ(ps->particles().at(0).position, Vector3(0));
}

// Rain falls from a thin shell round a planet, as streaks along its fall.
TEST_F(ParticleSystemTest, ShellEmissionAndStreaksAlongTheVelocity) {
  ParticleSystem* ps = Make();
  ps->shape.shape = ParticleShape::Sphere;
  ps->shape.radius = 10.0f;
  // A tenth of the radius of 10 gives a shell from 9 to 10. No frame runs after Emit, so the
  // positions are those at birth.
  ps->shape.radiusThickness = 0.1f;
  ps->main.startSpeed = -5.0f;  // inward
  ps->main.startSize = 0.2f;
  ps->stretch.enabled = true;
  ps->stretch.lengthScale = 10.0f;
  ps->Emit(50);
  for (const auto& p : ps->particles()) {
    const float r = Vec3::Magnitude(p.position);
    EXPECT_GE(r, 9.0f - 1e-4f);
    EXPECT_LE(r, 10.0f + 1e-4f);
    EXPECT_LT(Vec3::Dot(p.velocity, p.position), 0.0f);
  }
  // Seen from the side, each quad is 2 long along the fall and 0.2 wide.
  ps->Clear();
  // With a single particle, the first four vertices and particles()[0] are sure to belong
  // together.
  ps->Emit(1);
  CameraView view{nullptr, {0, 0, -50}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  CameraPass pass;
  ps->Collect(view, pass);
  ASSERT_EQ(pass.dynamic.size(), 1u);
  const auto& v = pass.dynamic[0].vertices;
  const Vector3 along = v[1].position - v[0].position, across = v[3].position - v[0].position;
  // The size of 0.2 times the length scale of 10 gives 2.
  EXPECT_NEAR(Vec3::Magnitude(along), 2.0f, 1e-4f);
  EXPECT_NEAR(Vec3::Magnitude(across), 0.2f, 1e-4f);
  Vector3 fall = ps->particles()[0].velocity;
  // Dropping z leaves the fall as it shows on the screen of a viewer looking along z. The absolute
  // value below accepts a quad built from either end.
  fall.z = 0;
  EXPECT_NEAR(std::abs(Vec3::Dot(Vec3::Normalize(along), Vec3::Normalize(fall))), 1.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, SpriteSheetFromPicturesHasATilePerPicture) {
  ParticleSystem* ps = Make();
  auto tex = std::make_shared<Texture2D>(8, 4);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 4; ++y)
      tex->SetPixel(x, y, x < 4 ? Color32(255, 0, 0) : Color32(0, 0, 255));
  std::vector<std::shared_ptr<Sprite>> sprites = {Sprite::Create(tex, 0, 0, 4, 4),
                                                  Sprite::Create(tex, 4, 0, 4, 4),
                                                  Sprite::Create(tex, 0, 0, 4, 4)};
  ps->SetSprites(sprites);
  const auto& sheet = ps->textureSheetAnimation;
  ASSERT_TRUE(sheet.enabled);
  EXPECT_EQ(sheet.tilesX * sheet.tilesY, 4);  // 3 pictures in a 2 x 2 grid
  // Tile 0 is top-left: red; tile 1 top-right: blue.
  const int tile = sheet.texture->width() / sheet.tilesX;
  // Pixel rows count upward, so height - 2 lies in the top row of tiles; half a tile across keeps
  // the sample away from the edges.
  EXPECT_EQ(sheet.texture->GetPixel(tile / 2, sheet.texture->height() - 2), Color32(255, 0, 0));
  EXPECT_EQ(sheet.texture->GetPixel(tile + tile / 2, sheet.texture->height() - 2),
            Color32(0, 0, 255));
  ps->Emit(50);
  // The grid has 4 tiles but only 3 pictures, so tile 3 must never be picked.
  for (auto& p : ps->particles()) EXPECT_LT(p.tile, 3);  // only tiles with pictures
  ps->SetSprites({});
  EXPECT_FALSE(ps->textureSheetAnimation.enabled);
}

}  // namespace
}  // namespace sv
