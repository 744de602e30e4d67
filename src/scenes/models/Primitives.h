#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

class Mesh;

// Where a primitive goes: its unit shape is scaled, then turned (Euler degrees, z then x
// then y), then moved.
Matrix4 Pose(const Vector3& position, const Vector3& eulerDegrees = {0, 0, 0},
             const Vector3& scale = {1, 1, 1});
Matrix4 Pose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

// "#RRGGBB" to an opaque colour; mid grey for anything else, so a typo shows but does not
// paint the planet magenta.
Color32 ColorFromHex(const std::string& hex);
// The colour scaled toward black (k < 1) or toward white (k > 1, by k - 1).
Color32 Shade(Color32 c, float k);
Color32 Mix(Color32 a, Color32 b, float t);

// The two colours content gives a model: its body and its accent (veins, tips, straps).
struct ModelColours {
  Color32 primary{128, 128, 128};
  Color32 accent{200, 200, 200};
};

// Direction i of n spread evenly over the sphere (a Fibonacci lattice), for parts of a
// cluster that must look right whichever way up the cluster stands.
Vector3 SpreadDirection(int i, int n);
// A pose whose +y runs along `direction`, turned about it by `spinDegrees`.
Quaternion AlongDirection(const Vector3& direction, float spinDegrees = 0.0f);

// Builds a low-poly model from convex primitives. Every triangle gets its own three
// vertices and a colour, so the normals Mesh recalculates are face normals: flat facets,
// the look of every model in the game. Each primitive is wound so that its faces look away
// from the primitive's own centre, whatever pose (mirroring included) it is put in.
//
// The unit shapes: Box is a cube of side 1 centred on the origin; Cylinder, Cone, Prism and
// Crystal stand on the origin and are 1 high with radius 1; Icosphere has radius 1 around
// the origin.
class ModelBuilder {
 public:
  // `submeshes` material slots; slot 0 is the lit body, the game uses slot 1 for glow.
  explicit ModelBuilder(int submeshes = 1);

  // Face colours vary by up to this fraction (deterministically, per face) so that large
  // flat-coloured parts read as faceted stone rather than plastic.
  float faceVariation = 0.0f;

  void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& centre,
                Color32 colour, int slot = 0);
  void Box(const Matrix4& pose, Color32 colour, int slot = 0);
  // A frustum: `topRadius` 0 makes a cone. Closed at both ends.
  void Cylinder(const Matrix4& pose, int sides, Color32 colour, float topRadius = 1.0f,
                int slot = 0);
  void Cone(const Matrix4& pose, int sides, Color32 colour, int slot = 0) {
    Cylinder(pose, sides, colour, 0.0f, slot);
  }
  // A prism is a cylinder with few sides; the same shape, named for what it is used for.
  void Prism(const Matrix4& pose, int sides, Color32 colour, int slot = 0) {
    Cylinder(pose, sides, colour, 1.0f, slot);
  }
  // A prism whose top `tip` of the height is a pyramid: a crystal.
  void Crystal(const Matrix4& pose, int sides, float tip, Color32 body, Color32 tipColour,
               int bodySlot = 0, int tipSlot = 0);
  // Subdivision 0 is 20 faces, 1 is 80. `jitter` moves each corner in or out by up to that
  // fraction of the radius, the same for every face that shares it, so the lump stays
  // closed; `seed` picks the lump.
  void Icosphere(const Matrix4& pose, int subdivisions, Color32 colour, float jitter = 0.0f,
                 uint32_t seed = 0, int slot = 0);
  // Copies another model's triangles in, posed.
  void Append(const ModelBuilder& other, const Matrix4& pose = Matrix4(1.0f));

  int triangleCount() const;
  int submeshCount() const { return static_cast<int>(triangles_.size()); }
  // A mesh with normals and bounds computed; the builder can go on and make another.
  std::shared_ptr<Mesh> Finish(const std::string& name) const;

 private:
  Color32 FaceColour(Color32 c);

  std::vector<Vector3> positions_;
  std::vector<Color32> colours_;
  std::vector<std::vector<uint32_t>> triangles_;
  uint32_t faces_ = 0;
};

// A value in [0, 1) from a seed and an index: models must not draw from the shared random
// generator, because they are built while planets generate from their seed.
float ModelHash(uint32_t seed, uint32_t index);

}  // namespace sv
