#pragma once

#include <memory>
#include <vector>

#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Object.h"

namespace sv {

// Colour keys over a particle's life, t in [0, 1]; linear between keys.
struct Gradient {
  struct Key {
    float time;
    Color color;
  };
  std::vector<Key> keys;
  Color Evaluate(float t) const;
  static Gradient Two(const Color& start, const Color& end) { return {{{0, start}, {1, end}}}; }
};

// A point that pulls particles in and, with a kill radius, removes those that reach it:
// the astronaut's field that swallows mined-ore particles.
class ParticleForceField : public Component {
 public:
  float strength = 30.0f;  // acceleration toward the centre, units per second squared
  float range = 0.0f;      // 0: pulls at any distance
  float killRadius = 0.5f;  // particles closer than this vanish; 0 keeps them
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Sphere, Hemisphere, Cone };

// Emits camera-facing quads. It simulates on the game clock in its own Update, so it
// freezes with the time scale, and it draws with the rest of the 3D view.
class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  struct Main {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 2.0f;
    float startSpeed = 3.0f;
    float startSize = 0.3f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;  // times (0, -9.81, 0)
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
  } main;

  struct Burst {
    float time;
    int count;
  };
  struct Emission {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<Burst> bursts;  // in time order, times within one cycle
  } emission;

  struct Shape {
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.2f;
    float angle = 25.0f;  // cone half angle, degrees, around the object's +z
    // Spheres: the outer share of the radius that particles start in; 1 fills the ball,
    // 0 starts them on its surface (rain that falls from a shell round a planet).
    float radiusThickness = 1.0f;
  } shape;

  // Streaks instead of round dots: each quad is drawn `lengthScale` times its size long,
  // along its velocity as seen from the camera (rain, sparks).
  struct Stretch {
    bool enabled = false;
    float lengthScale = 4.0f;
  } stretch;

  struct ColorOverLifetime {
    bool enabled = false;
    Gradient color;
  } colorOverLifetime;

  // A sprite sheet: the texture split into tilesX x tilesY tiles, one picked at random per
  // particle. SetSprites builds the sheet from separate pictures (item icons).
  struct TextureSheet {
    bool enabled = false;
    std::shared_ptr<Texture2D> texture;
    int tilesX = 1;
    int tilesY = 1;
  } textureSheetAnimation;
  void SetSprites(const std::vector<std::shared_ptr<Sprite>>& sprites);

  // The fields that act on this system's particles.
  std::vector<Ref<ParticleForceField>> forceFields;
  void SetForceField(ParticleForceField* field);

  void Play();
  // Stops emitting; particles alive live out their lifetime unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // True from Play until stopped, or (without looping) until the last particle is gone.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age;
    float lifetime;
    float size;
    Color color;
    int tile;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void Awake() override;
  void Update() override;
  // Advances the simulation by `dt` seconds (Update calls it with the game frame time).
  void Simulate(float dt);

  Bounds bounds() const override;
  void Collect(const CameraView& view, CameraPass& pass) override;

 private:
  void EmitOne();
  Vector3 ToWorld(const Vector3& p) const;

  std::vector<Particle> particles_;
  RandomGenerator random_{12345};
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  size_t nextBurst_ = 0;
  int sheetTileCount_ = 0;  // pictures in a sheet built by SetSprites
};

}  // namespace sv
