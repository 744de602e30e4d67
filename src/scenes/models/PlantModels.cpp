/*
 * Builds a tree and a cactus from simple solids at a small size, then appends each into a second
 * builder at a larger scale, so the numbers inside are all before scaling.
 */
#include "scenes/models/PlantModels.h"

namespace sv {

ModelBuilder PlantModels::Tree(const ModelColours& c) {
  ModelBuilder b;
  b.faceVariation = 0.08f;
  // Starts 0.05 below the ground so no gap shows on uneven terrain, and ends at 0.75, inside the
  // lowest cone.
  b.Cylinder(Pose({0, -0.05f, 0}, {0, 0, 0}, {0.13f, 0.8f, 0.13f}), 6, c.accent, 0.7f);
  b.Cone(Pose({0, 0.5f, 0}, {0, 0, 0}, {0.78f, 0.9f, 0.78f}), 7, Shade(c.primary, 0.85f));
  b.Cone(Pose({0, 0.9f, 0}, {0, 25, 0}, {0.6f, 0.8f, 0.6f}), 7, c.primary);
  b.Cone(Pose({0, 1.28f, 0}, {0, 50, 0}, {0.42f, 0.7f, 0.42f}), 7, Shade(c.primary, 1.15f));
  // Built at astronaut height, grown to stand over the astronaut.
  ModelBuilder grown;
  grown.Append(b, Pose({0, 0, 0}, {0, 0, 0}, Vector3(1.45f)));
  return grown;
}

ModelBuilder PlantModels::Cactus(const ModelColours& c) {
  ModelBuilder b;
  b.faceVariation = 0.06f;
  const Color32 green = c.primary;
  b.Prism(Pose({0, -0.05f, 0}, {0, 0, 0}, {0.2f, 1.3f, 0.2f}), 7, green);
  b.Icosphere(Pose({0, 1.25f, 0}, {0, 0, 0}, {0.2f, 0.16f, 0.2f}), 0, green);
  // Two arms: out sideways, then up, with rounded ends.
  struct Arm { float side, height, reach, up; };
  for (const Arm& a : {Arm{1, 0.5f, 0.32f, 0.45f}, Arm{-1, 0.75f, 0.26f, 0.3f}}) {
    b.Prism(Pose({0.1f * a.side, a.height, 0}, {0, 0, -90 * a.side}, {0.1f, a.reach, 0.1f}), 5,
            Shade(green, 0.95f));
    // Pulled back by 0.05 both ways so the upright part overlaps the sideways one. For the first
    // arm that is x 0.37 and y 0.45, with its top at 0.9.
    const Vector3 elbow{(0.1f + a.reach - 0.05f) * a.side, a.height - 0.05f, 0};
    b.Prism(Pose(elbow, {0, 0, 0}, {0.1f, a.up, 0.1f}), 5, green);
    b.Icosphere(Pose(elbow + Vector3(0, a.up, 0), {0, 0, 0}, {0.1f, 0.08f, 0.1f}), 0, green);
  }
  // The stem's cap tops out at 1.41, so the flower sits partly sunk in it.
  b.Icosphere(Pose({0, 1.42f, 0}, {0, 0, 0}, Vector3(0.08f)), 0, c.accent);
  ModelBuilder grown;
  grown.Append(b, Pose({0, 0, 0}, {0, 0, 0}, Vector3(1.25f)));
  return grown;
}

}  // namespace sv
