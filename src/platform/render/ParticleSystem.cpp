/*
 * Simulates particles on the CPU and turns them into camera-facing quads. Update passes the frame
 * time to Simulate, which spawns from bursts and a steady rate, applies gravity and force fields,
 * moves the particles and drops the expired ones. Collect later builds one batch per camera from
 * those still alive. Positions and velocities are stored in the space main.simulationSpace names,
 * so code that needs world positions goes through ToWorld. Emitting and playing are separate
 * states: after emission ends, the system still plays until its last particle dies.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sv {
namespace {
// One instance serves all systems that keep the default, so changing a property on it shows in
// each of them.
std::shared_ptr<Material> DefaultParticleMaterial() {
  static auto m = [] {
    auto mat = Material::Create(ShaderKind::Unlit, BlendMode::Transparent);
    mat->name = "Default-Particle";
    mat->cullBackFaces = false;
    return mat;
  }();
  return m;
}
// A soft round dot, for systems without a sprite sheet.
std::shared_ptr<Texture2D> DotTexture() {
  static auto t = [] {
    const int n = 32;
    auto tex = std::make_shared<Texture2D>(n, n);
    tex->name = "Default-Particle-Dot";
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        // Alpha falls linearly from the centre to zero at the inscribed circle, and the clamp
        // keeps the corners at zero. Pixel (16, 16) lies about 0.044 from the centre, giving 0.956
        // and an alpha byte of 243.
        float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
        tex->SetPixel(x, y, Color32(255, 255, 255, static_cast<uint8_t>(a * 255)));
      }
    tex->Apply();
    return tex;
  }();
  return t;
}
}  // namespace

// Keys must be in ascending time. Times outside the keys take the nearest end colour; between keys
// the blend is linear, so t = 0.25 between keys at 0 and 0.5 mixes them half and half. Two keys at
// one time make a hard step.
Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color::white();
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      float k = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      return Color::Lerp(keys[i - 1].color, keys[i].color, k);
    }
  }
  return keys.back().color;
}

ParticleSystem::ParticleSystem() { SetSharedMaterial(DefaultParticleMaterial()); }

void ParticleSystem::Awake() {
  if (main.playOnAwake) Play();
}

void ParticleSystem::SetSprites(const std::vector<std::shared_ptr<Sprite>>& sprites) {
  std::vector<std::shared_ptr<Sprite>> valid;
  for (auto& s : sprites)
    if (s && s->texture && s->width >= 1 && s->height >= 1) valid.push_back(s);
  if (valid.empty()) {
    textureSheetAnimation.enabled = false;
    textureSheetAnimation.texture = nullptr;
    return;
  }
  // Pack the pictures into a square-ish grid of equal tiles, each scaled to the tile.
  const int count = static_cast<int>(valid.size());
  // Five sprites give 3 columns and 2 rows, a 192 by 128 atlas whose last tile stays unused.
  const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  const int rows = (count + cols - 1) / cols;
  const int tile = 64;
  auto atlas = std::make_shared<Texture2D>(cols * tile, rows * tile);
  atlas->name = "ParticleSheet";
  for (int i = 0; i < count; ++i) {
    const Sprite& s = *valid[i];
    // Tile 0 is the top-left one, read in rows; texture rows count from the bottom.
    int ox = (i % cols) * tile, oy = (rows - 1 - i / cols) * tile;
    for (int y = 0; y < tile; ++y)
      for (int x = 0; x < tile; ++x) {
        // Samples at the tile pixel's centre and takes the nearest source pixel, so a sprite that
        // is not square is stretched to fill its tile.
        int sx = static_cast<int>(s.x + (x + 0.5f) / tile * s.width);
        int sy = static_cast<int>(s.y + (y + 0.5f) / tile * s.height);
        atlas->SetPixel(ox + x, oy + y, s.texture->GetPixel(sx, sy));
      }
  }
  atlas->Apply();
  textureSheetAnimation = {true, atlas, cols, rows};
  // Kept apart from cols * rows so that EmitOne does not count the unused tiles at the end of the
  // grid.
  sheetTileCount_ = count;
}

void ParticleSystem::SetForceField(ParticleForceField* field) {
  forceFields.clear();
  if (field) forceFields.emplace_back(field);
}

void ParticleSystem::Play() {
  // The clock, the fractional spawn and the burst position restart only if emission had ended;
  // calling Play while emitting does not fire the bursts again.
  if (!emitting_) {
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
  }
  playing_ = true;
  emitting_ = true;
}

// Without clear, live particles finish their lives and Simulate resets playing_ once the last is
// gone.
void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  if (particles_.empty()) playing_ = false;
}

Vector3 ParticleSystem::ToWorld(const Vector3& p) const {
  return main.simulationSpace == ParticleSimulationSpace::Local ? transform().TransformPoint(p)
                                                                : p;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the limit a spawn is dropped, not queued, so a burst may come out short.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Vector3 dir, offset;
  switch (shape.shape) {
    case ParticleShape::Sphere:
      dir = random_.OnUnitSphere();
      // Thickness is the share of the radius, measured inward from the surface, in which particles
      // start: radius 5 with thickness 0.2 gives distances from 4 to 5, and 0 gives the surface
      // itself.
      offset = shape.radiusThickness >= 1.0f
                   ? dir * shape.radius * random_.Value()
                   : dir * shape.radius *
                         (1.0f - Mathf::Clamp01(shape.radiusThickness) * random_.Value());
      break;
    case ParticleShape::Hemisphere:
      dir = random_.OnUnitSphere();
      if (dir.z < 0) dir.z = -dir.z;
      offset = dir * shape.radius * random_.Value();
      break;
    case ParticleShape::Cone: {
      // The cone opens along local +z, with shape.angle measured from that axis to its side. The
      // start point on the disc is drawn independently of the direction.
      float a = random_.Range(0.0f, shape.angle) * kDeg2Rad;
      float spin = random_.Range(0.0f, 360.0f) * kDeg2Rad;
      dir = {std::sin(a) * std::cos(spin), std::sin(a) * std::sin(spin), std::cos(a)};
      Vector2 disc = random_.InsideUnitCircle() * shape.radius;
      offset = {disc.x, disc.y, 0};
      break;
    }
  }
  Particle p;
  // World-space particles take the transform once, at birth, and do not follow the object
  // afterwards. Local ones stay untransformed and move with it.
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    const Transform& t = transform();
    p.position = t.TransformPoint(offset);
    p.velocity = t.TransformDirection(dir) * main.startSpeed;
  } else {
    p.position = offset;
    p.velocity = dir * main.startSpeed;
  }
  p.age = 0;
  // The floor keeps the age / lifetime division in Collect away from zero.
  p.lifetime = std::max(0.001f, main.startLifetime);
  p.size = main.startSize;
  p.color = main.startColor;
  int tiles = textureSheetAnimation.enabled
                  ? (sheetTileCount_ > 0 ? sheetTileCount_
                                         : textureSheetAnimation.tilesX * textureSheetAnimation.tilesY)
                  : 1;
  p.tile = tiles > 1 ? random_.Range(0, tiles) : 0;
  particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// Spawning comes before the movement loop, so new particles also age and move by the full dt in
// their first step.
void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  if (emitting_) {
    time_ += dt;
    if (emission.enabled) {
      // Bursts must be sorted by time, as the loop stops at the first one not yet due. All those
      // passed during a long frame fire together, each once per cycle.
      for (; nextBurst_ < emission.bursts.size() && emission.bursts[nextBurst_].time <= time_;
           ++nextBurst_)
        Emit(emission.bursts[nextBurst_].count);
      // Carries the fraction of a particle over between frames. At 10 per second and dt 0.016 the
      // debt grows by 0.16, so the seventh frame reaches 1.12, emits one and keeps 0.12.
      emitDebt_ += emission.rateOverTime * dt;
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      Emit(n);
    }
    if (time_ >= main.duration) {
      if (main.loop) {
        // Keeps the overshoot so that loops do not drift: a duration of 5 and a time of 5.01
        // continue at 0.01. The minimum avoids a modulo by zero.
        time_ = std::fmod(time_, std::max(main.duration, 1e-3f));
        nextBurst_ = 0;
      } else {
        emitting_ = false;
      }
    }
  }

  const Vector3 gravity(0, -9.81f * main.gravityModifier, 0);
  struct Field {
    Vector3 centre;
    float strength, range2, kill2;
  };
  // Gathered once per step, with vanished or inactive fields left out. Radii are squared to
  // compare with squared distances.
  std::vector<Field> fields;
  for (auto& f : forceFields)
    if (ParticleForceField* ff = f.get(); ff && ff->isActiveAndEnabled())
      fields.push_back({ff->transform().position(), ff->strength, ff->range * ff->range,
                        ff->killRadius * ff->killRadius});

  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    Vector3 world = ToWorld(p.position);
    for (auto& f : fields) {
      Vector3 to = f.centre - world;
      float d2 = glm::dot(to, to);
      if (f.kill2 > 0 && d2 <= f.kill2) {
        p.age = p.lifetime;  // swallowed
        break;
      }
      // A range of 0 means no limit.
      if (f.range2 > 0 && d2 > f.range2) continue;
      // The pull has the same strength at any distance within range; a negative strength pushes
      // away.
      Vector3 pull = Vec3::Normalize(to) * f.strength * dt;
      p.velocity += main.simulationSpace == ParticleSimulationSpace::Local
                        ? transform().InverseTransformDirection(pull)
                        : pull;
    }
    // Uses the velocity already updated in this step, so forces act on the position at once.
    p.position += p.velocity * dt;
    if (!fields.empty() && p.age < p.lifetime) {
      // A fast particle can step over the kill sphere in one frame; test the new point too.
      Vector3 w = ToWorld(p.position);
      for (auto& f : fields)
        if (f.kill2 > 0 && Vec3::SqrMagnitude(f.centre - w) <= f.kill2) p.age = p.lifetime;
    }
  }
  // Runs after all movement, so Collect sees only particles with an age below their lifetime.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
  // Starting from the object's position gives a valid box even with no particles.
  Bounds b(transform().position(), Vector3(0));
  for (auto& p : particles_) b.Encapsulate(ToWorld(p.position));
  b.extents += Vector3(main.startSize);
  return b;
}

void ParticleSystem::Collect(const CameraView& view, CameraPass& pass) {
  if (particles_.empty() || !sharedMaterial()) return;
  DynamicBatch batch;
  batch.material = sharedMaterial().get();
  const auto& sheet = textureSheetAnimation;
  // The sprite sheet wins over the material's texture, and the built-in dot is the last resort.
  const Texture2D* tex = sheet.enabled && sheet.texture ? sheet.texture.get()
                         : batch.material->mainTexture ? batch.material->mainTexture.get()
                                                       : DotTexture().get();
  batch.texture = tex;
  const int tx = sheet.enabled ? std::max(1, sheet.tilesX) : 1;
  const int ty = sheet.enabled ? std::max(1, sheet.tilesY) : 1;
  batch.vertices.reserve(particles_.size() * 4);
  batch.indices.reserve(particles_.size() * 6);
  Vector3 centre(0);
  for (auto& p : particles_) {
    float t = p.age / p.lifetime;
    Color c = p.color;
    if (colorOverLifetime.enabled) {
      Color k = colorOverLifetime.color.Evaluate(t);
      c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    Color32 c32 = Color32::From(c);
    Vector3 w = ToWorld(p.position);
    Vector3 r = view.right * (p.size * 0.5f), u = view.up * (p.size * 0.5f);
    if (stretch.enabled) {
      // Along the velocity on screen, the dot's width across it.
      Vector3 v = main.simulationSpace == ParticleSimulationSpace::Local
                      ? transform().TransformDirection(p.velocity)
                      : p.velocity;
      // Removes the part of the velocity along the view direction. If almost nothing is left, the
      // particle flies towards or away from the camera and keeps its plain square quad.
      v -= view.forward * Vec3::Dot(v, view.forward);
      if (Vec3::SqrMagnitude(v) > 1e-8f) {
        const Vector3 along = Vec3::Normalize(v);
        u = along * (p.size * stretch.lengthScale * 0.5f);
        r = Vec3::Normalize(Vec3::Cross(along, view.forward)) * (p.size * 0.5f);
      }
    }
    // Rows count from the top while v counts from the bottom, hence the flip. Tile 4 in a 3 by 2
    // sheet is column 1, row 1: u from 1/3 to 2/3, v from 0 to 0.5.
    int col = p.tile % tx, row = p.tile / tx;
    float u0 = static_cast<float>(col) / tx, u1 = static_cast<float>(col + 1) / tx;
    float v1 = 1.0f - static_cast<float>(row) / ty, v0 = 1.0f - static_cast<float>(row + 1) / ty;
    uint32_t base = static_cast<uint32_t>(batch.vertices.size());
    batch.vertices.push_back({w - r - u, c32, {u0, v0}});
    batch.vertices.push_back({w - r + u, c32, {u0, v1}});
    batch.vertices.push_back({w + r + u, c32, {u1, v1}});
    batch.vertices.push_back({w + r - u, c32, {u1, v0}});
    batch.indices.insert(batch.indices.end(),
                         {base, base + 1, base + 2, base, base + 2, base + 3});
    centre += w;
  }
  // The whole batch gets one distance, to the average particle position. The early return on an
  // empty list keeps the divisor above zero.
  batch.distance = Vec3::Distance(view.position, centre / static_cast<float>(particles_.size()));
  pass.dynamic.push_back(std::move(batch));
}

}  // namespace sv
