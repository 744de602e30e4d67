#pragma once

namespace sv {

class ContentDatabase;
class GameObject;
class ParticleSystem;

// Collision layers of what planets place. The tap and placement masks are built from these;
// layer 6 is the planet surface.
namespace ObjectLayers {
constexpr int kResources = 8;  // ore deposits and loot crates: tappable, mined or opened
constexpr int kProps = 9;      // trees, cacti, spires, vents and landmarks
constexpr int kEnemies = 10;   // the worm and the red sphere
constexpr int kPlayer = 11;    // the astronaut's body: blocks placement, never takes a tap
constexpr int kBuildings = 12; // placed buildings and previews
constexpr int kTriggers = 13;  // volumes that only report who comes near (a ship's take-off area)
}  // namespace ObjectLayers

// Registers one object template per spawnable (named by its ID: a Spawnable with the ID and
// SpawnOffset, the model as a child "Model", a collider on the kind's layer, and for ores an
// OreResource set from the content) and one per item icon model (named by the item's
// Image, just the model, for the icon renderer). Registering again replaces the templates.
void RegisterObjectTemplates(const ContentDatabase& content);

// Renders every item's icon model (the graphics device must be set up; headless they are
// colour tiles), registers the textures with the interface and makes ItemIcon use them.
// Releases the icon camera when done. Returns how many icons were made.
int RegisterItemIcons(const ContentDatabase& content);

// A burst of item icons thrown up out of `root` (an opened crate, a collected drill); the
// icons are set on it before each play.
ParticleSystem* AddLootParticle(GameObject& root);

}  // namespace sv
