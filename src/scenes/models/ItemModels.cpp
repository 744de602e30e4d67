/*
 * Maps an icon name to a function that models the item in a given colour, then turns the result to
 * the shared icon view. The shape functions work upright and untilted in their own axes, and the
 * tilt is applied once, at the end of the build. Calling a shape function directly therefore gives
 * the untilted model. Names with no entry still build, as a gem.
 */
#include "scenes/models/ItemModels.h"

#include <functional>
#include <map>

namespace sv {
namespace {

constexpr int kGlow = 1;
const Color32 kMetal{170, 176, 184};
const Color32 kDarkMetal{70, 76, 84};

using Shape = ModelBuilder (*)(Color32);

// The table is filled on the first call and only read afterwards. Entries are plain function
// pointers, so a new shape must be a static method taking just the colour.
const std::map<std::string, Shape>& Shapes() {
  // Icon names of the crafted items; new items without an entry get a gem until they have a
  // shape of their own.
  static const std::map<std::string, Shape> shapes = {
      {"icon_ironplate", &ItemModels::Plate},    {"icon_copperwire", &ItemModels::WireSpool},
      {"icon_steel", &ItemModels::Ingots},       {"icon_cobaltalloy", &ItemModels::HexBars},
      {"icon_circuit", &ItemModels::Circuit},    {"icon_fuelcell", &ItemModels::FuelCell},
      {"icon_medkit", &ItemModels::MedKit},      {"icon_stimpack", &ItemModels::Injector},
      {"icon_opticlens", &ItemModels::Lens},     {"icon_aethercore", &ItemModels::Core},
  };
  return shapes;
}

}  // namespace

Quaternion ItemModels::IconTilt() {
  // The right-hand factor acts first: the model turns 35 degrees about its own up axis, then the
  // whole is tipped so that its top leans toward -z, where the camera is. Swapping the factors
  // would turn it about the already tipped axis and make upright items lean sideways.
  return Quat::AngleAxis(-28.0f, Vec3::right()) * Quat::AngleAxis(35.0f, Vec3::up());
}

ModelBuilder ItemModels::Tilted(const ModelBuilder& model) {
  ModelBuilder b(2);
  // Appending into a new builder leaves the caller's model as it was. Passing in a model that is
  // already tilted would tilt it twice.
  b.Append(model, Pose({0, 0, 0}, IconTilt(), {1, 1, 1}));
  return b;
}

// False does not mean that building fails, only that the result would be the fallback gem.
bool ItemModels::Has(const std::string& image) { return Shapes().count(image) != 0; }

ModelBuilder ItemModels::Build(const std::string& image, Color32 colour) {
  auto it = Shapes().find(image);
  return Tilted(it != Shapes().end() ? it->second(colour) : Gem(colour));
}

ModelBuilder ItemModels::Plate(Color32 colour) {
  ModelBuilder b(2);
  b.faceVariation = 0.04f;
  // Two pressed sheets, the top one turned a little, with rivet holes' studs at the corners.
  b.Box(Pose({0, -0.06f, 0}, {0, 8, 0}, {1.0f, 0.08f, 0.78f}), Shade(colour, 0.82f));
  b.Box(Pose({0, 0.04f, 0}, {0, -6, 0}, {1.0f, 0.08f, 0.78f}), colour);
  for (int i = 0; i < 4; ++i) {
    // Bit 0 of i picks the side in x and bit 1 the side in z, so i = 2 gives (-0.4, 0.09, 0.29)
    // and the four values cover the four corners.
    const Vector3 at{(i & 1) ? 0.4f : -0.4f, 0.09f, (i & 2) ? 0.29f : -0.29f};
    // The position gets the same -6 degree turn as the top sheet, so the studs stay at its
    // corners; 39 is that turn plus 45, which sets them diagonally to its edges. Their undersides
    // at 0.075 sink just below the sheet's top at 0.08. Change the sheet's angle and both numbers
    // here must follow.
    b.Box(Pose(Quat::AngleAxis(-6, Vec3::up()) * at, {0, 39, 0}, {0.07f, 0.03f, 0.07f}),
          Shade(colour, 0.6f));
  }
  return b;
}

ModelBuilder ItemModels::WireSpool(Color32 colour) {
  ModelBuilder b(2);
  b.faceVariation = 0.05f;
  // A spool lying on its side: two grey flanges, copper windings with ridges between.
  const Quaternion side = Quat::AngleAxis(90, Vec3::forward());
  for (float x : {-0.42f, 0.34f})
    b.Cylinder(Pose({x, 0, 0}, side, {0.5f, 0.08f, 0.5f}), 10, kDarkMetal);
  b.Cylinder(Pose({0.3f, 0, 0}, side, {0.36f, 0.7f, 0.36f}), 10, colour);
  // The quarter turn sends a cylinder's +y to -x, so each x is the right-hand end: the ridges
  // cover 0.1 to 0 and -0.15 to -0.25. Their radius of 0.39 lifts them 0.03 above the winding.
  for (float x : {0.1f, -0.15f})
    b.Cylinder(Pose({x, 0, 0}, side, {0.39f, 0.1f, 0.39f}), 10, Shade(colour, 1.15f));
  // A loose end of wire.
  b.Prism(Pose({0.1f, -0.36f, 0.1f}, {0, 30, 70}, {0.035f, 0.45f, 0.035f}), 4, colour);
  return b;
}

ModelBuilder ItemModels::Ingots(Color32 colour) {
  ModelBuilder b(2);
  b.faceVariation = 0.05f;
  // Trapezoid bars: three stacked in a pyramid.
  const Vector3 at[3] = {{-0.3f, -0.2f, 0}, {0.3f, -0.2f, 0}, {0, 0.12f, 0}};
  // The 0.72 top ratio gives the sloping sides. The lower bars reach y = 0.1 and the third starts
  // at 0.12, lightened to stand out from them.
  for (int i = 0; i < 3; ++i)
    b.Cylinder(Pose(at[i], {0, 45, 0}, {0.32f, 0.3f, 0.62f}), 4, i == 2 ? Shade(colour, 1.15f) : colour,
               0.72f);
  return b;
}

ModelBuilder ItemModels::HexBars(Color32 colour) {
  ModelBuilder b(2);
  b.faceVariation = 0.05f;
  // Turns +y to +z, so a bar runs forward from its position: -0.55 with length 1.1 ends at 0.55.
  // The top bar is shorter and starts at -0.5, which keeps it centred over the others.
  const Quaternion lying = Quat::AngleAxis(90, Vec3::right());
  b.Prism(Pose({-0.2f, -0.12f, -0.55f}, lying, {0.22f, 1.1f, 0.22f}), 6, colour);
  b.Prism(Pose({0.22f, -0.12f, -0.55f}, lying, {0.22f, 1.1f, 0.22f}), 6, Shade(colour, 0.85f));
  b.Prism(Pose({0.01f, 0.24f, -0.5f}, lying, {0.22f, 1.0f, 0.22f}), 6, Shade(colour, 1.2f));
  return b;
}

ModelBuilder ItemModels::Circuit(Color32 colour) {
  ModelBuilder b(2);
  b.Box(Pose({0, 0, 0}, {0, 0, 0}, {1.0f, 0.07f, 0.75f}), colour);
  // Boxes are placed by their centres. The board's top is at 0.035 and the chips and traces start
  // at 0.03, so they sink in slightly instead of sharing a face with it.
  b.Box(Pose({-0.15f, 0.07f, 0.05f}, {0, 0, 0}, {0.34f, 0.08f, 0.34f}), Color32(35, 35, 40));
  b.Box(Pose({0.3f, 0.06f, -0.18f}, {0, 0, 0}, {0.18f, 0.06f, 0.2f}), Color32(35, 35, 40));
  // Gold traces and a glowing status light.
  const Color32 gold{230, 190, 70};
  b.Box(Pose({0.22f, 0.04f, 0.2f}, {0, 0, 0}, {0.4f, 0.02f, 0.04f}), gold);
  b.Box(Pose({-0.15f, 0.04f, -0.25f}, {0, 0, 0}, {0.04f, 0.02f, 0.2f}), gold);
  b.Box(Pose({-0.4f, 0.04f, 0.05f}, {0, 0, 0}, {0.12f, 0.02f, 0.55f}), gold);
  b.Box(Pose({0.38f, 0.07f, 0.25f}, {0, 0, 0}, Vector3(0.07f)), Color32(255, 80, 60), kGlow);
  return b;
}

ModelBuilder ItemModels::FuelCell(Color32 colour) {
  ModelBuilder b(2);
  b.faceVariation = 0.04f;
  b.Cylinder(Pose({0, -0.5f, 0}, {0, 0, 0}, {0.34f, 1.0f, 0.34f}), 10, colour);
  // Cylinders are placed by their base, so the can spans -0.5 to 0.5 and the two caps overlap its
  // ends by 0.06. The caps and the middle band are a little wider than the can's 0.34, without
  // which they would be hidden inside it.
  b.Cylinder(Pose({0, -0.56f, 0}, {0, 0, 0}, {0.36f, 0.12f, 0.36f}), 10, kMetal);
  b.Cylinder(Pose({0, 0.44f, 0}, {0, 0, 0}, {0.36f, 0.12f, 0.36f}), 10, kMetal);
  b.Cylinder(Pose({0, 0.0f, 0}, {0, 0, 0}, {0.35f, 0.14f, 0.35f}), 10, Color32(40, 40, 44));
  b.Cylinder(Pose({0, 0.56f, 0}, {0, 0, 0}, {0.12f, 0.1f, 0.12f}), 6, kDarkMetal);
  return b;
}

ModelBuilder ItemModels::MedKit(Color32 colour) {
  ModelBuilder b(2);
  b.faceVariation = 0.03f;
  const Color32 red{210, 40, 50};
  b.Box(Pose({0, 0, 0}, {0, 0, 0}, {1.0f, 0.7f, 0.4f}), colour);
  b.Box(Pose({0, 0.42f, 0}, {0, 0, 0}, {0.4f, 0.12f, 0.1f}), Shade(colour, 0.6f));
  // The cross on the front face (toward -z, where the camera is) and on the lid.
  b.Box(Pose({0, 0, -0.2f}, {0, 0, 0}, {0.42f, 0.13f, 0.03f}), red);
  // Both bars are centred on the face at z = -0.2, so half of their 0.03 depth stands out. They
  // overlap in the middle in the same plane, which does not show because they share one colour.
  b.Box(Pose({0, 0, -0.2f}, {0, 0, 0}, {0.13f, 0.42f, 0.03f}), red);
  b.Box(Pose({-0.3f, 0.35f, 0}, {0, 0, 0}, {0.2f, 0.03f, 0.06f}), red);
  return b;
}

ModelBuilder ItemModels::Injector(Color32 colour) {
  ModelBuilder b(2);
  b.faceVariation = 0.03f;
  // Lying along x: plunger, body, glowing dose window, needle.
  const Quaternion side = Quat::AngleAxis(-90, Vec3::forward());
  // This turn sends +y to +x, the opposite way to the wire spool, so each x is the left end. The
  // body runs -0.3 to 0.3, the tapered hub goes on to 0.4 and the needle to 0.7; moving one means
  // moving those after it.
  b.Cylinder(Pose({-0.55f, 0, 0}, side, {0.07f, 0.25f, 0.07f}), 6, kMetal);
  b.Cylinder(Pose({-0.62f, 0, 0}, side, {0.16f, 0.06f, 0.16f}), 6, kDarkMetal);
  b.Cylinder(Pose({-0.3f, 0, 0}, side, {0.18f, 0.6f, 0.18f}), 8, colour);
  // At radius 0.19 against the body's 0.18, the window shows as a raised band.
  b.Cylinder(Pose({-0.1f, 0, 0}, side, {0.19f, 0.2f, 0.19f}), 8, Shade(colour, 1.5f), 1.0f, kGlow);
  b.Cylinder(Pose({0.3f, 0, 0}, side, {0.12f, 0.1f, 0.12f}), 8, kMetal, 0.5f);
  b.Cone(Pose({0.4f, 0, 0}, side, {0.025f, 0.3f, 0.025f}), 4, kMetal);
  return b;
}

ModelBuilder ItemModels::Lens(Color32 colour) {
  ModelBuilder b(2);
  // Standing up facing the camera: a double-convex glass in a metal ring.
  const Quaternion facing = Quat::AngleAxis(90, Vec3::right());
  b.Icosphere(Pose({0, 0, 0}, facing, {0.5f, 0.16f, 0.5f}), 1, colour);
  // The extra half turn points the ring's length toward -z, so it runs from 0.07 back to -0.07,
  // centred on the glass, which bulges to 0.16 on either side.
  b.Cylinder(Pose({0, 0, 0.07f}, facing * Quat::AngleAxis(180, Vec3::right()),
                  {0.54f, 0.14f, 0.54f}),
             12, kMetal);
  b.Box(Pose({0, -0.62f, 0}, {0, 0, 0}, {0.12f, 0.16f, 0.12f}), kDarkMetal);
  return b;
}

ModelBuilder ItemModels::Core(Color32 colour) {
  ModelBuilder b(2);
  // The zeros only fill the arguments that come before the slot.
  b.Icosphere(Pose({0, 0, 0}, {0, 0, 0}, Vector3(0.36f)), 1, colour, 0.0f, 0, kGlow);
  b.Cylinder(Pose({0, -0.62f, 0}, {0, 0, 0}, {0.42f, 0.16f, 0.42f}), 6, kDarkMetal);
  b.Cylinder(Pose({0, 0.46f, 0}, {0, 0, 0}, {0.42f, 0.16f, 0.42f}), 6, kDarkMetal);
  for (int i = 0; i < 4; ++i) {
    // The posts span y -0.48 to 0.48, while the plates' inner faces are at -0.46 and 0.46, so each
    // end is buried by 0.02 and no gap shows.
    const Vector3 at = Quat::AngleAxis(90.0f * i + 45.0f, Vec3::up()) * Vector3(0.38f, -0.48f, 0);
    b.Prism(Pose(at, {0, 0, 0}, {0.04f, 0.96f, 0.04f}), 4, kMetal);
  }
  return b;
}

ModelBuilder ItemModels::Gem(Color32 colour) {
  ModelBuilder b(2);
  b.faceVariation = 0.08f;
  b.Cone(Pose({0, 0, 0}, {0, 0, 0}, {0.5f, 0.35f, 0.5f}), 8, Shade(colour, 1.2f));
  // The half turn about x points this cone down from the same origin and radius as the one above,
  // so the two meet at their widest. The deeper, darker lower half gives the cut-stone outline.
  b.Cone(Pose({0, 0, 0}, {180, 0, 0}, {0.5f, 0.6f, 0.5f}), 8, colour);
  return b;
}

}  // namespace sv
