#pragma once

#include <memory>
#include <vector>

namespace sv {

class GameObject;
class Material;
class Mesh;
struct SpawnableDef;

// The worm's part meshes, head first, made once per template (not per copy).
std::vector<std::shared_ptr<Mesh>> WormPartMeshes(const SpawnableDef& def);

// What the enemy templates put on their root (which already has its Spawnable and layer):
// the worm's chain of parts with their bite volumes, dirt spray and burst; the red sphere's
// raised body, path agent, lightning bolt, strike flash and burst.
void BuildWormTemplate(GameObject& root, const SpawnableDef& def,
                       const std::vector<std::shared_ptr<Mesh>>& parts,
                       const std::shared_ptr<Material>& body,
                       const std::shared_ptr<Material>& glow);
void BuildRedSphereTemplate(GameObject& root, const SpawnableDef& def,
                            const std::shared_ptr<Mesh>& mesh,
                            const std::shared_ptr<Material>& body,
                            const std::shared_ptr<Material>& glow);

}  // namespace sv
